// Each thread's status callbacks. They are kept in Windows' own thread slots, which need no memory and no clean-up.

#include "toolkit/common/kernel_access.h"

namespace {

template <class Pointer>
class ThreadSlot
{
public:
    ThreadSlot() = default;
    ThreadSlot(const ThreadSlot&) = delete;
    ~ThreadSlot() { TlsFree(m_index); }

    Pointer Get() const { return reinterpret_cast<Pointer>(TlsGetValue(m_index)); }
    bool Set(Pointer value) { return TlsSetValue(m_index, reinterpret_cast<void*>(value)); }

private:
    DWORD m_index = TlsAlloc();
};

class CallbackSlot
{
public:
    StatusCallback Get(void** user) const
    {
        if (user)
            *user = m_user.Get();
        return m_callback.Get();
    }

    int Exchange(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser)
    {
        const StatusCallback old = Get(oldUser);
        if (oldCallback)
            *oldCallback = old;
        return m_user.Set(user) && m_callback.Set(callback) ? kSuccess : kErrorNoMemory;
    }

private:
    ThreadSlot<StatusCallback> m_callback;
    ThreadSlot<void*> m_user;
};

CallbackSlot g_status;
CallbackSlot g_copyStatus;

// A callback that has not returned yet.
class RunningCall
{
public:
    RunningCall(StatusCallback callback, void* user) : m_callback(callback), m_user(user) { s_innermost.Set(this); }
    RunningCall(const RunningCall&) = delete;
    ~RunningCall() { s_innermost.Set(m_outer); }

    static bool Exists(StatusCallback callback, void* user)
    {
        for (const RunningCall* call = s_innermost.Get(); call; call = call->m_outer)
            if (call->m_callback == callback && call->m_user == user)
                return true;
        return false;
    }

private:
    static inline ThreadSlot<RunningCall*> s_innermost;

    StatusCallback m_callback;
    void* m_user;
    RunningCall* m_outer = s_innermost.Get();
};

} // namespace

int WINAPI SetStatusCallback(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser)
{
    return g_status.Exchange(callback, user, oldCallback, oldUser);
}

StatusCallback WINAPI GetStatusCallback(void** user)
{
    return g_status.Get(user);
}

int WINAPI SetCopyStatusCallback(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser)
{
    return g_copyStatus.Exchange(callback, user, oldCallback, oldUser);
}

StatusCallback WINAPI GetCopyStatusCallback(void** user)
{
    return g_copyStatus.Get(user);
}

int WINAPI CallStatusCallback(StatusCallback callback, int percent, void* user)
{
    // A callback that pumps messages runs handlers, and they draw swatches and patches with our operations. The 100 of
    // such an operation would pass for the end of the one that the callback is watching.
    if (RunningCall::Exists(callback, user))
        return kSuccess;
    const RunningCall running(callback, user);
    return callback(percent, user);
}
