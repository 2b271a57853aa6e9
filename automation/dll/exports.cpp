#include "automation/launch/thread_registry.h"
#include "automation/raster_dlg_clr.h"
#include "platform/com/categories.h"
#include "toolkit/include/type_library.h"

#include <objsafe.h>

namespace {

const CLSID& kClassId = __uuidof(MERORasterDlgClr);
const ComClass kClasses[] = {DescribeClass<CMERORasterDlgClr>(kClassId)};

// Runs the steps in order, up to the first that fails.
template <class... Steps>
HRESULT RunSteps(Steps... steps)
{
    HRESULT result = S_OK;
    (void)(... && SUCCEEDED(result = Guard(E_OUTOFMEMORY, steps)));
    return result;
}

HRESULT JoinCategory(REFCATID category, std::wstring_view description)
{
    const HRESULT result = CreateComponentCategory(category, description);
    return FAILED(result) ? result : RegisterCLSIDInCategory(kClassId, category);
}

} // namespace

// Runs under the loader lock, so it waits for no lock that a thread may hold while it waits for the loader lock: the
// module handle is atomic, and the registry holds its lock across nothing but its own lists.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved)
{
    switch (reason)
    {
    case DLL_PROCESS_ATTACH:
        ThisModule().Init(kClasses, instance);
        // This fails for a module with static thread-local storage, and then the thread cases do come.
        DisableThreadLibraryCalls(instance);
        [[fallthrough]];
    case DLL_THREAD_ATTACH: SetModuleInstance(instance); break;
    case DLL_THREAD_DETACH: ReleaseThreadData(false); break;
    case DLL_PROCESS_DETACH:
        // When the process ends, its other threads have been stopped wherever they were, perhaps inside one of our
        // locks, and its memory goes with it: only an unload cleans up.
        if (!reserved)
            ReleaseThreadData(true);
        ThisModule().Term(reserved != nullptr);
        break;
    }
    return TRUE;
}

// COM also asks at a thread's end, under the loader lock; the answer waits for nothing.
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
    return RunSteps(
        [] { return ThisModule().UpdateRegistry(true); }, //
        [] { return RegisterTypeLibrary(ThisModule().Path()); },
        [] { return JoinCategory(CATID_SafeForInitializing, L"Controls safely initializable from persistent data!"); },
        [] { return JoinCategory(CATID_SafeForScripting, L"Controls safely scriptable!"); });
}

STDAPI DllUnregisterServer()
{
    return RunSteps([] { return UnregisterTypeLibrary(ThisModule().Path()); },
                    [] { return UnRegisterCLSIDInCategory(kClassId, CATID_SafeForInitializing); },
                    [] { return UnRegisterCLSIDInCategory(kClassId, CATID_SafeForScripting); },
                    [] { return ThisModule().UpdateRegistry(false); });
}
