#include "tests/support/host.h"
#include "tests/support/pictures.h"
#include "tests/support/popups.h"
#include "toolkit/include/mvfile.h"

#include <gtest/gtest.h>
#include <mvcompanion.h>

namespace {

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
        m_object.Reset();
        CoUninitialize();
    }

    HRESULT Load(const std::wstring& path) const
    {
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
    damaged.Write({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    EXPECT_TRUE(FAILED(Load(damaged.Path())));
    EXPECT_TRUE(FAILED(Load(L"")));
    EXPECT_EQ(Get(&IMEROCompanion::get_Width), kPictureSize.cx) << "the image stays";
    EXPECT_NE(Get(&IMEROCompanion::get_Bitmap), 0);
    EXPECT_TRUE(FAILED(m_object->get_Pixel(kPictureSize.cx, 0, &pixel)));

    const std::vector<BYTE> before = file.Read();
    EXPECT_TRUE(FAILED(Save(file.Path() + L".unknown")));
    EXPECT_TRUE(FAILED(Save(file.Path() + L"\\in a file.png")));
    EXPECT_EQ(file.Read(), before);
    EXPECT_EQ(Save(file.Path()), S_OK);
}

} // namespace
