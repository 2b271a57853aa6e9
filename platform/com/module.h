#pragma once

#include "platform/com/com_ptr.h"

#include <oleauto.h>

#include <atomic>
#include <span>
#include <string>

// A creatable class of the server.
struct ComClass
{
    CLSID clsid;
    HRESULT (*create)(IUnknown* outer, REFIID iid, void** object);
    HRESULT (*updateRegistry)(bool install);
};

// The server's side of a DLL: its classes, the count that keeps it loaded, and its type library.
class ComModule
{
public:
    void Init(std::span<const ComClass> classes, HINSTANCE instance);
    void Term();

    HINSTANCE Instance() const { return m_instance; }
    std::wstring Path() const;

    void Lock() { ++m_locks; }
    void Unlock() { --m_locks; }
    HRESULT CanUnloadNow() const { return m_locks == 0 ? S_OK : S_FALSE; }

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) const;

    // Runs every class's registrar script, and stops at the first failure.
    HRESULT UpdateRegistry(bool install) const;

    // Reads the module's own TYPELIB resource, so it works whether or not the module is registered.
    HRESULT LoadTypeInfo(REFGUID guid, ITypeInfo** info) const;

private:
    std::span<const ComClass> m_classes;
    HINSTANCE m_instance = nullptr;
    std::atomic<long> m_locks = 0;
};

// Each DLL that links this layer has its own.
ComModule& ThisModule();
