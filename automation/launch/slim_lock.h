#pragma once

#include <windows.h>

// A slim reader/writer lock taken exclusively, for std::lock_guard. It needs no set-up, so it is constant-initialised
// and can be taken inside DllMain; a thread that waits for it sleeps rather than spins, so that while one thread holds
// it across a long step (starting the framework, which loads libraries) the others leave the processors to it.
class SlimLock
{
public:
    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};
