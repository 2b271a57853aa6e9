#pragma once

#include <objbase.h>

#include <utility>

// One counted reference to a COM interface.
template <class Interface>
class ComPtr
{
public:
    ComPtr() = default;
    explicit ComPtr(Interface* pointer) : m_pointer(pointer)
    {
        if (m_pointer)
            m_pointer->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.m_pointer) {}
    ComPtr(ComPtr&& other) noexcept : m_pointer(other.Detach()) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }

    Interface* Get() const { return m_pointer; }
    Interface* operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

    void Reset()
    {
        if (Interface* const pointer = Detach())
            pointer->Release();
    }

    // Hands the reference to the caller.
    Interface* Detach() { return std::exchange(m_pointer, nullptr); }

    // For an out-parameter that fills in a new reference.
    Interface** Put()
    {
        Reset();
        return &m_pointer;
    }

    HRESULT Create(REFCLSID clsid, DWORD context)
    {
        return CoCreateInstance(clsid, nullptr, context, IID_PPV_ARGS(Put()));
    }

private:
    Interface* m_pointer = nullptr;
};

// Answers through an out-parameter.
template <class Out, class Value>
HRESULT ReturnValue(Out* out, const Value& value)
{
    if (!out)
        return E_POINTER;
    *out = static_cast<Out>(value);
    return S_OK;
}

// Answers with a new reference to the interface.
template <class Out, class Interface>
HRESULT ReturnInterface(Out** out, Interface* pointer)
{
    if (!out)
        return E_POINTER;
    *out = ComPtr<Interface>(pointer).Detach();
    return S_OK;
}
