#include "automation/launch/module_start.h"

#include "automation/launch/thread_registry.h"
#include "platform/slim_lock.h"
#include "platform/ui/application.h"

#include <atomic>
#include <mutex>

namespace {

constexpr DWORD kThreadMark = 1;

// Guards the framework's start and the module key. Releasing a thread's mark takes no lock: it runs at the thread's
// detach, under the loader lock, and a thread that holds this lock may be waiting for the loader lock to start the
// framework.
constinit SlimLock g_startLock;
// The marked threads, and those whose mark has gone but has not yet been counted off.
constinit std::atomic<int> g_useCount = 0;
// The registry removes a key with its last mark; the name stays here until the next start makes a new key. Only
// this file makes keys, under the start lock, so no other key can come to carry the old name meanwhile.
constinit std::atomic<ThreadKey> g_moduleKey = kNoThreadKey;

void ReleaseModuleUse(DWORD)
{
    --g_useCount;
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
    // A count of 0 means that no thread carries a mark, and so that the last key has gone.
    const bool firstUse = g_useCount == 0;
    if (firstUse && !StartFramework())
        return false;
    if (firstUse || !SetThreadValue(g_moduleKey, kThreadMark))
    {
        const ThreadKey key = CreateThreadKey(&ReleaseModuleUse);
        if (key == kNoThreadKey || !SetThreadValue(key, kThreadMark))
            return false;
        g_moduleKey = key;
    }
    ++g_useCount;
    return true;
}
