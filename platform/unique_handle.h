#pragma once

#include <utility>

// The one owner of a handle, which `Close` gives back to Windows. It converts to the handle, so that it can be
// passed wherever the handle can.
template <class Handle, auto Close>
class UniqueHandle
{
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : m_handle(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    ~UniqueHandle() { Reset(); }

    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }

    operator Handle() const { return m_handle; }
    Handle Get() const { return m_handle; }
    [[nodiscard]] Handle Release() { return std::exchange(m_handle, Handle{}); }

    void Reset(Handle handle = {})
    {
        if (const Handle old = std::exchange(m_handle, handle))
            Close(old);
    }

private:
    Handle m_handle{};
};
