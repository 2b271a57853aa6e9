/*
 * Sets up on the calling thread what a dialog needs, with classes taken straight from the DLLs'
 * exports: COM, the dialog kernel, a companion factory and one dialog object. A step of that setup
 * that fails throws through Require. Images reach the object as a handle to a shared block, whose
 * callback reports back to the ImageOwner, and help events come back through a connection point
 * into a handler. Teardown runs in the reverse order of setup, and the kernel is freed only when
 * no other host is left.
 */
#include "tests/support/host.h"

#include "platform/com/object.h"

#include <mvcompanion.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The dialog kernel belongs to the process, so it ends with the last host.
std::atomic<int> g_hosts;

void Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(std::string("The test host cannot get ") + what);
}

// Events arrive by DISPID through Invoke alone, so the type-information and name lookups can
// decline.
class HelpSink : public ComObjectRoot, public _MVRasterDlgClrEvents
{
public:
    explicit HelpSink(std::function<void(HelpRequest)> handler) : m_handler(std::move(handler)) {}

    IUnknown* FindInterface(REFIID iid) { return FindAmong<_MVRasterDlgClrEvents, IDispatch>(this, iid); }

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* call, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // Automation stores arguments last first: arguments[1] is the event's first parameter, the
        // dialog, and arguments[0] its second, the control.
        const VARIANTARG* const arguments = call->rgvarg;
        if (id != 1 || kind != DISPATCH_METHOD || call->cArgs != 2 || arguments[0].vt != VT_I4 ||
            arguments[1].vt != VT_I4)
            return DISP_E_MEMBERNOTFOUND;
        m_handler({static_cast<DlgFromId>(arguments[1].lVal), arguments[0].lVal});
        return S_OK;
    }

private:
    std::function<void(HelpRequest)> m_handler;
};

} // namespace

void* FindExport(const wchar_t* dll, const char* name)
{
    const FARPROC function = GetProcAddress(LoadLibraryW(dll), name);
    Require(function, name);
    return reinterpret_cast<void*>(function);
}

ComPtr<IClassFactory> LoadClassFactory(const wchar_t* dll, REFCLSID clsid)
{
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(FindExport(dll, "DllGetClassObject"));
    ComPtr<IClassFactory> factory;
    Require(SUCCEEDED(getClassObject(clsid, IID_PPV_ARGS(factory.Put()))), "a class factory");
    return factory;
}

HRESULT CallByName(IDispatch& object, const wchar_t* name, WORD kind, std::optional<LONG> argument)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (const HRESULT result = object.GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(result))
        return result;
    // Without an argument cArgs is 0 and this value goes unread. A put must name its one argument
    // DISPID_PROPERTYPUT, so it has cNamedArgs 1, and any other call 0.
    VARIANTARG value{};
    value.vt = VT_I4;
    value.lVal = argument.value_or(0);
    DISPID putId = DISPID_PROPERTYPUT;
    const bool put = kind == DISPATCH_PROPERTYPUT;
    DISPPARAMS arguments{&value, &putId, argument.has_value(), put};
    VARIANT answer{};
    const HRESULT called = object.Invoke(id, IID_NULL, 0, kind, &arguments, put ? nullptr : &answer, nullptr, nullptr);
    // Frees whatever a get handed back, such as a string; after a put the variant is still empty
    // and this does nothing.
    VariantClear(&answer);
    return called;
}

ImageOwner::ImageOwner(const BitmapRecord& image)
{
    // The shared block keeps raw pointers to the bitmap and to this owner, so the owner must stay
    // at its address while the handle is in use.
    m_image.Reset(image);
    m_handle->image = m_image.Get();
    m_handle->user = this;
    m_handle->notify = [](int code, SharedBitmapHandle* handle, void* user) CALLBACK -> int {
        // The last code is part of the message: an owner cannot take a change for a release, or the reverse.
        auto* const owner = static_cast<ImageOwner*>(user);
        // A notification with the wrong handle or last code is left out of m_codes but still
        // answered with kSuccess, so a test sees it as a missing count and not as a failed call.
        const int lastCode = code == kSharedChanged ? kLastCodeChanged : 0;
        if (handle == &*owner->m_handle && handle->lastCode == lastCode)
            owner->m_codes.push_back(code);
        return kSuccess;
    };
}

int ImageOwner::Notifications(SharedBitmapCode code) const
{
    return std::ranges::count(m_codes, code);
}

ComPtr<IConnectionPoint> FindHelpPoint(IUnknown* object)
{
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    Require(SUCCEEDED(object->QueryInterface(IID_PPV_ARGS(container.Put()))) &&
                SUCCEEDED(container->FindConnectionPoint(__uuidof(_MVRasterDlgClrEvents), point.Put())),
            "the connection point");
    return point;
}

DWORD ConnectHelpSink(IUnknown* object, std::function<void(HelpRequest)> handler)
{
    // This reference ends with the function. After Advise the connection's own reference keeps the
    // sink, and the handler in it, alive.
    ComPtr<IUnknown> sink;
    DWORD cookie = 0;
    ComObject<HelpSink>::Create(nullptr, IID_PPV_ARGS(sink.Put()), handler);
    Require(SUCCEEDED(FindHelpPoint(object)->Advise(sink.Get(), &cookie)), "a connection");
    return cookie;
}

Host::Host(unsigned colorSpaces)
{
    // S_FALSE, for a thread that already has COM, passes too, and it also needs the matching
    // CoUninitialize.
    Require(SUCCEEDED(CoInitialize(nullptr)), "an apartment");
    Require(InitDlgKernel(colorSpaces) == kSuccess, "the dialog kernel");

    // Otherwise COM would look for the companion in the registry, and then start its service to ask for a server.
    const CLSID& companion = __uuidof(MEROCompanion);
    // The factory's temporary reference ends with this statement; COM holds its own until the
    // cookie is revoked.
    CoRegisterClassObject(companion, LoadClassFactory(L"mvcompanion.dll", companion).Get(), CLSCTX_INPROC_SERVER,
                          REGCLS_MULTIPLEUSE, &m_companionCookie);

    const auto factory = LoadClassFactory(L"mvrasterdlgclr.dll", __uuidof(MERORasterDlgClr));
    Require(SUCCEEDED(factory->CreateInstance(nullptr, IID_PPV_ARGS(m_object.Put()))), "the object");
    // Counted once nothing more can throw, since a constructor that throws gets no destructor call
    // to count down again.
    ++g_hosts;
}

Host::~Host()
{
    // Left to the member's own destructor, the release would come after CoUninitialize.
    m_object.Reset();
    CoRevokeClassObject(m_companionCookie);
    if (--g_hosts == 0)
        FreeDlgKernel();
    CoUninitialize();
}

void Host::Share(const BitmapRecord& image)
{
    // The shared block is not pointed at the image again, so this relies on the bitmap record
    // staying at one address through Reset. The image must be in place before the object attaches.
    m_owner.Image().Reset(image);
    Require(SUCCEEDED(m_object->put_Bitmap(m_owner.Handle())), "the object to take its image");
}

short Host::Show(ShowMethod method, HWND owner) const
{
    // The HRESULT is dropped, so a call that writes no result shows as -1.
    short result = -1;
    (Object()->*method)(HandleToLong(owner), &result);
    return result;
}

void Host::ListenForHelp()
{
    m_object->put_ShowHelpButton(VARIANT_TRUE);
    // The cookie is dropped too, so the sink stays connected while the object lives. A second call
    // would connect a second sink and record each request twice.
    ConnectHelpSink(Object(), [this](HelpRequest request) { m_helpRequests.push_back(request); });
}
