#pragma once

// What the companion's object, class factory and exports share: the count that keeps the DLL loaded, the DLL's
// own type library, and the small answers that every COM method gives.

#include <oaidl.h>

#include <memory>
#include <string>

namespace companion {

inline constexpr wchar_t kProgId[] = L"MERO.Companion";

// Every object, every reference to the class factory and every server lock counts.
void LockModule();
void UnlockModule();
bool IsModuleLocked();

// Keeps the DLL loaded for as long as it lives.
class ModuleLock
{
public:
    ModuleLock() { LockModule(); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
    ~ModuleLock() { UnlockModule(); }
};

std::wstring ModulePath();

// From the TYPELIB resource of the DLL itself, so that it works whether or not the DLL is registered. Read once and
// shared by every object and thread until the DLL may unload.
HRESULT GetTypeInfo(REFGUID guid, ITypeInfo** info) noexcept;

// Registers or unregisters the class and the type libraries, and stops at the first failure.
HRESULT UpdateRegistration(bool install) noexcept;

struct InterfaceRelease
{
    void operator()(IUnknown* object) const { object->Release(); }
};

// One counted reference, released when it goes.
template <class Interface>
using Reference = std::unique_ptr<Interface, InterfaceRelease>;

// Answers through an out-parameter.
template <class Out, class Value>
HRESULT Answer(Out* out, const Value& value)
{
    return out ? (*out = static_cast<Out>(value), S_OK) : E_POINTER;
}

// Answers a QueryInterface with a new reference to what was found, or E_NOINTERFACE where that is null.
inline HRESULT AnswerInterface(void** object, IUnknown* found)
{
    if (FAILED(Answer(object, found)))
        return E_POINTER;
    if (!found)
        return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
}

} // namespace companion
