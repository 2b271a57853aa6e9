#include "toolkit/companion/companion.h"
#include "toolkit/include/type_library.h"

#include <atomic>

using companion::Answer;

// The linker's name for the start of this DLL's image, which is its module handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

std::atomic<long> g_locks = 0;
constinit TypeDescriptions g_typeDescriptions;

// The one class object. It lives as long as the DLL, and a reference to it keeps the DLL loaded as a lock does.
class ClassFactory final : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return companion::AnswerInterface(object, iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr);
    }

    STDMETHODIMP_(ULONG) AddRef() override
    {
        companion::LockModule();
        return 2;
    }

    STDMETHODIMP_(ULONG) Release() override
    {
        companion::UnlockModule();
        return 1;
    }

    // The companion is no part of an aggregate.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!outer)
            return CMEROCompanion::Create(iid, object);
        return FAILED(Answer(object, nullptr)) ? E_POINTER : CLASS_E_NOAGGREGATION;
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            companion::LockModule();
        else
            companion::UnlockModule();
        return S_OK;
    }
};

constinit ClassFactory g_factory;

} // namespace

void companion::LockModule()
{
    ++g_locks;
}

void companion::UnlockModule()
{
    --g_locks;
}

bool companion::IsModuleLocked()
{
    return g_locks != 0;
}

std::wstring companion::ModulePath()
{
    // With the \\?\ prefix Windows allows no longer path.
    constexpr DWORD kLongestPath = 32767;
    std::wstring path(kLongestPath, L'\0');
    path.resize(GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path.data(), kLongestPath));
    return path;
}

HRESULT companion::GetTypeInfo(REFGUID guid, ITypeInfo** info) noexcept
{
    return g_typeDescriptions.Get(&ModulePath, guid, info);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved)
{
    // When the whole process ends, the library that holds the descriptions may have gone already.
    if (reason == DLL_PROCESS_DETACH && !reserved)
        g_typeDescriptions.ReleaseAtUnload();
    return TRUE;
}

// COM also asks at a thread's end, under the loader lock; the answer waits for nothing.
STDAPI DllCanUnloadNow()
{
    return g_typeDescriptions.ReleaseIf([] { return !companion::IsModuleLocked(); }) ? S_OK : S_FALSE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (FAILED(Answer(object, nullptr)))
        return E_POINTER;
    return clsid == __uuidof(MEROCompanion) ? g_factory.QueryInterface(iid, object) : CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllRegisterServer()
{
    return companion::UpdateRegistration(true);
}

STDAPI DllUnregisterServer()
{
    return companion::UpdateRegistration(false);
}
