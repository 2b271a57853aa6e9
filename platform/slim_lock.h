#pragma once

#include <windows.h>

// A slim reader/writer lock, for std::lock_guard (alone) and std::shared_lock (shared with other readers). It needs no
// set-up, so it is constant-initialised and can be taken inside DllMain; a thread that waits for it sleeps rather than
// spins, so that while one thread holds it across a long step (starting the framework, which loads libraries) the
// others leave the processors to it.
class SlimLock
{
public:
    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }
    void lock_shared() { AcquireSRWLockShared(&m_lock); }
    void unlock_shared() { ReleaseSRWLockShared(&m_lock); }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};
