#include "toolkit/companion/companion.h"

namespace {

const ComClass kClasses[] = {DescribeClass<CMEROCompanion>(__uuidof(MEROCompanion))};

// The module's own type library, and the two of the toolkit's constants that lie beside it.
HRESULT ForEachTypeLibrary(HRESULT (*action)(const std::wstring& path))
{
    const std::wstring module = ThisModule().Path();
    const std::wstring folder = module.substr(0, module.rfind(L'\\') + 1);
    for (const std::wstring& path : {module, folder + L"mvrasterproc.tlb", folder + L"mvrasterkrndlg.tlb"})
    {
        if (const HRESULT result = action(path); FAILED(result))
            return result;
    }
    return S_OK;
}

HRESULT UpdateRegistration(bool install)
{
    return Guard(E_OUTOFMEMORY, [&] {
        const HRESULT result = ThisModule().UpdateRegistry(install);
        return FAILED(result) ? result : ForEachTypeLibrary(install ? &RegisterTypeLibrary : &UnregisterTypeLibrary);
    });
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        ThisModule().Init(kClasses, instance);
    return TRUE;
}

STDAPI DllCanUnloadNow()
{
    return ThisModule().CanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return ThisModule().GetClassObject(clsid, iid, object);
}

STDAPI DllRegisterServer()
{
    return UpdateRegistration(true);
}

STDAPI DllUnregisterServer()
{
    return UpdateRegistration(false);
}
