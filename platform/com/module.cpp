/*
 * Backs the COM entry points of a DLL: class factories from the class list, the unload test,
 * registration and type information. Init must come first, since it supplies the classes and the
 * instance handle that the rest reads. Living objects, factories included, share one lock count
 * with LockServer, and unloading is refused until it is zero.
 */
#include "platform/com/module.h"

#include "platform/com/object.h"

#include <algorithm>

namespace {

class ClassFactory : public ComObjectRoot, public IClassFactory
{
public:
    explicit ClassFactory(const ComClass& served) : m_class(served) {}

    IUnknown* FindInterface(REFIID iid) { return FindAmong<IClassFactory>(this, iid); }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        return m_class.create(outer, iid, object);
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            ThisModule().Lock();
        else
            ThisModule().Unlock();
        return S_OK;
    }

private:
    const ComClass& m_class;
};

} // namespace

ComModule& ThisModule()
{
    // Constant initialization makes the module ready before any constructor of a static object can
    // use it.
    static constinit ComModule module;
    return module;
}

void ComModule::Init(std::span<const ComClass> classes, HINSTANCE instance)
{
    // Only the span is stored, so the array must outlive its use here and in the factories, which
    // refer to its entries.
    m_classes = classes;
    m_instance = instance;
}

void ComModule::Term(bool processEnds)
{
    // From here on GetClassObject finds no class.
    m_classes = {};
    if (!processEnds)
        m_typeDescriptions.ReleaseAtUnload();
}

HRESULT ComModule::CanUnloadNow()
{
    return m_typeDescriptions.ReleaseIf([this] { return m_locks == 0; }) ? S_OK : S_FALSE;
}

std::wstring ComModule::Path() const
{
    for (DWORD capacity = MAX_PATH;; capacity *= 2)
    {
        std::wstring path(capacity, L'\0');
        // A full buffer means that the path was cut: 300 characters fill the first 260, and the
        // next round has room for 520. A failed call returns 0 and gives an empty path.
        path.resize(GetModuleFileNameW(m_instance, path.data(), capacity));
        if (path.size() < capacity)
            return path;
    }
}

HRESULT ComModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) const
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const auto served = std::ranges::find_if(m_classes, [&](const ComClass& entry) { return entry.clsid == clsid; });
    if (served == m_classes.end())
        return CLASS_E_CLASSNOTAVAILABLE;
    return ComObject<ClassFactory>::Create(nullptr, iid, object, *served);
}

HRESULT ComModule::UpdateRegistry(bool install) const
{
    for (const ComClass& entry : m_classes)
    {
        if (const HRESULT result = entry.updateRegistry(install); FAILED(result))
            return result;
    }
    return S_OK;
}

HRESULT ComModule::GetTypeInfo(REFGUID guid, ITypeInfo** info)
{
    return m_typeDescriptions.Get([this] { return Path(); }, guid, info);
}
