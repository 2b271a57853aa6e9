/*
 * Tests a COM object taken straight from its DLL, through its own interface and through IDispatch,
 * and then the DLL's answer to whether it may unload. The fixture gives each test an apartment and
 * a fresh object without an image, so what one test loads does not reach the next. Failures matter
 * as much as results here: a refused call must leave the image and the file on disk as they were.
 * The module test does without the fixture, because it has to start from a DLL that nothing holds.
 */
#include "platform/unique_handle.h"
#include "tests/support/host.h"
#include "tests/support/pictures.h"
#include "tests/support/popups.h"
#include "toolkit/include/mvfile.h"

#include <gtest/gtest.h>
#include <mvcompanion.h>

namespace {

using Bstr = UniqueHandle<BSTR, SysFreeString>;

// 20013 is 0x4E2D, so the whole is 0x800A4E2D: the failure bit, the facility for controls and the
// error number in the low 16 bits.
constexpr HRESULT kInvalidParameter = 0x800A0000 | 20013;

class Companion : public testing::Test
{
protected:
    Companion()
    {
        CoInitialize(nullptr);
        LoadClassFactory(L"mvcompanion.dll", __uuidof(MEROCompanion))
            ->CreateInstance(nullptr, IID_PPV_ARGS(m_object.Put()));
    }
    ~Companion() override
    {
        // The member would otherwise be released only after this body, when CoUninitialize has
        // already closed its apartment.
        m_object.Reset();
        CoUninitialize();
    }

    HRESULT Load(const std::wstring& path) const
    {
        // The callee only borrows an input string, so it is freed here whether the call succeeded
        // or not.
        BSTR name = SysAllocString(path.c_str());
        const HRESULT result = m_object->Load(name);
        SysFreeString(name);
        return result;
    }

    HRESULT Save(const std::wstring& path) const
    {
        BSTR name = SysAllocString(path.c_str());
        const HRESULT result = m_object->Save(name);
        SysFreeString(name);
        return result;
    }

    long Get(HRESULT (STDMETHODCALLTYPE IMEROCompanion::*property)(LONG*)) const
    {
        // A getter that reports S_OK but writes nothing shows up as -1, which is neither the 0 of
        // an object without an image nor a width.
        LONG value = -1;
        EXPECT_EQ((m_object.Get()->*property)(&value), S_OK);
        return value;
    }

    ComPtr<IMEROCompanion> m_object;
};

TEST_F(Companion, AFailedLoadKeepsTheImageAndAFailedSaveTheFile)
{
    ASSERT_TRUE(m_object);
    EXPECT_EQ(Get(&IMEROCompanion::get_Bitmap), 0);
    EXPECT_TRUE(FAILED(Save(TempFile(L"nothing.png").Path())));

    BitmapRecord picture = MakePicture(8);
    const TempFile file(L"companion.bmp");
    ASSERT_EQ(SaveFile(file.Path().c_str(), &picture), kSuccess);
    // Read before the picture is freed, to compare with the pixel that comes back through the
    // file.
    const COLORREF corner = GetPixelColor(&picture, 0, 0);
    FreeBitmap(&picture);

    ASSERT_EQ(Load(file.Path()), S_OK);
    EXPECT_EQ(Get(&IMEROCompanion::get_Width), kPictureSize.cx);
    short bits = 0;
    EXPECT_EQ(m_object->get_BitsPerPixel(&bits), S_OK);
    EXPECT_EQ(bits, 8);
    LONG pixel = 0;
    EXPECT_EQ(m_object->get_Pixel(0, 0, &pixel), S_OK);
    EXPECT_EQ(static_cast<COLORREF>(pixel), corner);

    const TempFile damaged(L"companion damaged.png");
    // The eight signature bytes of a PNG and two more, while a chunk's length alone takes four:
    // the start is right, but the file ends before its first chunk.
    damaged.Write({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    EXPECT_TRUE(FAILED(Load(damaged.Path())));
    EXPECT_TRUE(FAILED(Load(L"")));
    EXPECT_EQ(Get(&IMEROCompanion::get_Width), kPictureSize.cx) << "the image stays";
    EXPECT_NE(Get(&IMEROCompanion::get_Bitmap), 0);
    // Columns count from 0, so the width itself is the first one outside.
    EXPECT_TRUE(FAILED(m_object->get_Pixel(kPictureSize.cx, 0, &pixel)));

    // Neither an unknown extension nor a path that treats the file as a folder may touch the bytes
    // already saved.
    const std::vector<BYTE> before = file.Read();
    EXPECT_TRUE(FAILED(Save(file.Path() + L".unknown")));
    EXPECT_TRUE(FAILED(Save(file.Path() + L"\\in a file.png")));
    EXPECT_EQ(file.Read(), before);
    EXPECT_EQ(Save(file.Path()), S_OK);
}

TEST_F(Companion, ServesScriptsFromItsTypeLibrary)
{
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(m_object->QueryInterface(IID_PPV_ARGS(dispatch.Put())), S_OK);
    // The numbers run from 1 in the order of this list, so Load is 2 and BitsPerPixel is 9; the
    // two Invoke calls below use those numbers directly.
    DISPID expected = 1;
    for (const wchar_t* name :
         {L"InitDialogs", L"Load", L"Save", L"Bitmap", L"Width", L"Height", L"Pixel", L"ChangeCount", L"BitsPerPixel"})
    {
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(&name), 1, 0, &id), S_OK) << name;
        EXPECT_EQ(id, expected++) << name;
    }

    DISPPARAMS none{};
    VARIANT value{};
    EXPECT_EQ(dispatch->Invoke(9, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
    EXPECT_EQ(std::tuple(value.vt, value.iVal), std::tuple(VARTYPE{VT_I2}, SHORT{0}));

    const Bstr empty(SysAllocString(L""));
    VARIANTARG path{};
    path.vt = VT_BSTR;
    path.bstrVal = empty;
    DISPPARAMS load{&path, nullptr, 1, 0};
    EXCEPINFO exception{};
    EXPECT_EQ(dispatch->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &load, nullptr, &exception, nullptr), DISP_E_EXCEPTION);
    // The caller of Invoke owns the strings in EXCEPINFO, so these handles free them, also when an
    // expectation below fails.
    const Bstr description(exception.bstrDescription), source(exception.bstrSource), help(exception.bstrHelpFile);
    EXPECT_EQ(exception.scode, kInvalidParameter);
    EXPECT_STREQ(description, L"MERO Error: Invalid parameter passed");
    EXPECT_STREQ(source, L"MERO.Companion");
}

TEST_F(Companion, AnswersNullOutPointersAndUnknownInterfaces)
{
    for (const auto getter : {&IMEROCompanion::get_Bitmap, &IMEROCompanion::get_Width, &IMEROCompanion::get_Height,
                              &IMEROCompanion::get_ChangeCount})
        EXPECT_EQ((m_object.Get()->*getter)(nullptr), E_POINTER);
    EXPECT_EQ(m_object->get_BitsPerPixel(nullptr), E_POINTER);
    EXPECT_EQ(m_object->get_Pixel(0, 0, nullptr), E_POINTER);
    EXPECT_EQ(m_object->GetTypeInfoCount(nullptr), E_POINTER);
    EXPECT_EQ(m_object->GetTypeInfo(0, 0, nullptr), E_POINTER);

    ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(m_object->QueryInterface(IID_PPV_ARGS(errors.Put())), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(__uuidof(IMEROCompanion)), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    // COM identifies an object by its IUnknown, so the query must give the same pointer whichever
    // interface it starts from.
    ComPtr<IUnknown> identity;
    ASSERT_EQ(errors->QueryInterface(IID_PPV_ARGS(identity.Put())), S_OK);
    EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(m_object.Get()));

    ComPtr<IPersist> unsupported;
    EXPECT_EQ(m_object->QueryInterface(IID_PPV_ARGS(unsupported.Put())), E_NOINTERFACE);
    EXPECT_FALSE(unsupported);
}

HRESULT CanUnloadNow()
{
    return reinterpret_cast<LPFNCANUNLOADNOW>(FindExport(L"mvcompanion.dll", "DllCanUnloadNow"))();
}

TEST(CompanionModule, StaysLoadedWhileAnObjectOrAFactoryOrALockLives)
{
    CoInitialize(nullptr);
    // Holds only if the earlier tests in this process have released their objects and factories.
    ASSERT_EQ(CanUnloadNow(), S_OK);
    ComPtr<IUnknown> object;
    {
        const auto factory = LoadClassFactory(L"mvcompanion.dll", __uuidof(MEROCompanion));
        EXPECT_EQ(CanUnloadNow(), S_FALSE);
        // An aggregating caller may ask only for IUnknown, as this call does, so the refusal is
        // about the outer object alone.
        IUnknown* const outer = factory.Get();
        EXPECT_EQ(factory->CreateInstance(outer, IID_PPV_ARGS(object.Put())), CLASS_E_NOAGGREGATION);
        EXPECT_FALSE(object);
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(object.Put())), S_OK);
        // The lock must outlast the factory it was set through: after this block and the reset,
        // nothing else holds the module.
        factory->LockServer(TRUE);
    }
    object.Reset();
    EXPECT_EQ(CanUnloadNow(), S_FALSE) << "locked";
    LoadClassFactory(L"mvcompanion.dll", __uuidof(MEROCompanion))->CreateInstance(nullptr, IID_PPV_ARGS(object.Put()));
    // A different factory takes the lock back, so the lock belongs to the module; from here only
    // the object holds it.
    LoadClassFactory(L"mvcompanion.dll", __uuidof(MEROCompanion))->LockServer(FALSE);
    EXPECT_EQ(CanUnloadNow(), S_FALSE) << "an object lives";
    object.Reset();
    EXPECT_EQ(CanUnloadNow(), S_OK);
    EXPECT_THROW(LoadClassFactory(L"mvcompanion.dll", CLSID_NULL), std::runtime_error);
    CoUninitialize();
}

} // namespace
