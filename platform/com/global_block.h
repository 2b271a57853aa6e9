#pragma once

#include <windows.h>

#include <new>
#include <utility>

// Owns a block of global memory that holds a T, and keeps it locked.
template <class T>
class GlobalBlock
{
public:
    GlobalBlock() = default;

    // Takes the block over, with what it holds. The handle may be null.
    explicit GlobalBlock(HGLOBAL handle)
        : m_handle(handle), m_data(handle ? static_cast<T*>(GlobalLock(handle)) : nullptr)
    {
    }

    // A new movable block.
    static GlobalBlock Allocate()
    {
        GlobalBlock block(GlobalAlloc(GHND, sizeof(T)));
        if (!block.m_data)
            throw std::bad_alloc();
        new (block.m_data) T;
        return block;
    }

    GlobalBlock(GlobalBlock&& other) noexcept
        : m_handle(std::exchange(other.m_handle, nullptr)), m_data(std::exchange(other.m_data, nullptr))
    {
    }

    GlobalBlock& operator=(GlobalBlock other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        std::swap(m_data, other.m_data);
        return *this;
    }

    ~GlobalBlock()
    {
        if (!m_handle)
            return;
        GlobalUnlock(m_handle);
        GlobalFree(m_handle);
    }

    HGLOBAL Handle() const { return m_handle; }
    T* Get() const { return m_data; }
    T* operator->() const { return m_data; }
    T& operator*() const { return *m_data; }

private:
    HGLOBAL m_handle = nullptr;
    T* m_data = nullptr;
};
