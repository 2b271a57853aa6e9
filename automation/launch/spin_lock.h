#pragma once

#include <atomic>

// A busy wait on a counter. It needs no set-up and no kernel object, so it can be taken inside DllMain; it is for
// locks that are held for a few steps only.
class SpinLock
{
public:
    void lock()
    {
        while (++m_claims != 1)
            --m_claims;
    }

    void unlock() { --m_claims; }

private:
    std::atomic<int> m_claims = 0;
};
