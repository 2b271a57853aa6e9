#include "automation/launch/module_start.h"

#include "automation/launch/spin_lock.h"
#include "automation/launch/thread_registry.h"
#include "platform/ui/application.h"

#include <mutex>

namespace {

constexpr DWORD kThreadMark = 1;

// Taken before the registry's lock, except in ReleaseModuleUse. That runs at process detach, when nothing else does.
constinit SpinLock g_startLock;
constinit int g_useCount = 0;
constinit std::atomic<ThreadKey> g_moduleKey = kNoThreadKey;

void ReleaseModuleUse(DWORD)
{
    const std::lock_guard lock(g_startLock);
    if (--g_useCount == 0)
        g_moduleKey = kNoThreadKey;
}

bool StartApplication()
{
    CWinApp* const application = AfxGetApp();
    if (!application || application->InitInstance())
        return true;
    application->ExitInstance();
    return false;
}

bool StartFramework()
{
    if (!GetModuleInstance())
        SetModuleInstance(GetModuleHandleW(nullptr));

    const HINSTANCE previous = AfxGetInstanceHandle();
    const bool started = AfxWinInit(GetModuleInstance()) && StartApplication();
    if (!started)
        AfxWinTerm();
    AfxSetInstanceHandle(previous);
    return started;
}

} // namespace

bool EnsureModuleInitialised()
{
    if (GetThreadValue(g_moduleKey) == kThreadMark)
        return true;

    const std::lock_guard lock(g_startLock);
    if (g_useCount == 0 && !StartFramework())
        return false;
    if (g_moduleKey == kNoThreadKey)
        g_moduleKey = CreateThreadKey(&ReleaseModuleUse);
    if (!SetThreadValue(g_moduleKey, kThreadMark))
        return false;
    ++g_useCount;
    return true;
}
