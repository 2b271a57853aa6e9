#pragma once

#include "platform/com/com_ptr.h"
#include "toolkit/include/type_library.h"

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
    // At process detach. When the whole process ends, the libraries that we would release may have gone already.
    void Term(bool processEnds);

    HINSTANCE Instance() const { return m_instance; }
    std::wstring Path() const;

    void Lock() { ++m_locks; }
    void Unlock() { --m_locks; }
    // Lets the type descriptions go when it answers S_OK. It waits for no lock, since COM may ask under the loader
    // lock, and answers S_FALSE while another thread reads the descriptions.
    HRESULT CanUnloadNow();

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) const;

    // Runs every class's registrar script, and stops at the first failure.
    HRESULT UpdateRegistry(bool install) const;

    // From the module's own TYPELIB resource, so it works whether or not the module is registered. Read once and
    // shared by every object and thread until the module may unload.
    HRESULT GetTypeInfo(REFGUID guid, ITypeInfo** info);

private:
    std::span<const ComClass> m_classes;
    HINSTANCE m_instance = nullptr;
    std::atomic<long> m_locks = 0;
    TypeDescriptions m_typeDescriptions;
};

// Each DLL that links this layer has its own.
ComModule& ThisModule();
