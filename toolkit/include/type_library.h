#pragma once

// Reading and registering a type library, by the path of a .tlb file or of a module that carries one. The toolkit's
// companion and the product serve and register theirs through here.

#include <windows.h>

#include <oleauto.h>

#include <mutex>
#include <new>
#include <string>
#include <utility>

namespace type_library_detail {

// Runs the action on the library and answers its result. The library is loaded unregistered: having the loader
// register it would write the loader's own form of the path.
template <class Action>
HRESULT WithLibrary(const std::wstring& path, const Action& action)
{
    ITypeLib* library = nullptr;
    HRESULT result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
    if (FAILED(result))
        return result;
    result = action(*library);
    library->Release();
    return result;
}

// Holds a slim lock, which needs no set-up, for as long as it lives; or tries it, and holds it only if it was free.
class ExclusiveLock
{
public:
    explicit ExclusiveLock(SRWLOCK& lock) : m_lock(&lock) { AcquireSRWLockExclusive(m_lock); }
    ExclusiveLock(SRWLOCK& lock, std::try_to_lock_t) : m_lock(TryAcquireSRWLockExclusive(&lock) ? &lock : nullptr) {}
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    ~ExclusiveLock()
    {
        if (m_lock)
            ReleaseSRWLockExclusive(m_lock);
    }

    explicit operator bool() const { return m_lock != nullptr; }

private:
    SRWLOCK* m_lock;
};

} // namespace type_library_detail

// The type descriptions of one module's library, each read once and kept until the module may unload, so that the
// library never dies while an object may ask for it. Loading and releasing it per object lets its count fall to zero
// while another thread loads it again, and Wine's cache of loaded libraries hands out one that is being freed.
// Each DLL has one, constant-initialised; nothing is released by a destructor, since at process exit the library
// that holds the descriptions may be gone already.
class TypeDescriptions
{
public:
    // A new reference to the description of the interface or class. `path` gives the file that holds the library
    // and is called only while the library is not loaded. The path is asked for and the library loaded under the
    // lock, so that it loads once and is never let go while it loads. Either may wait for the loader lock, so nothing
    // that runs under that one may wait for this lock.
    template <class Path>
    HRESULT Get(const Path& path, REFGUID guid, ITypeInfo** info) noexcept
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        const type_library_detail::ExclusiveLock lock(m_lock);
        Description* found = m_first;
        while (found && found->guid != guid)
            found = found->next;
        if (!found)
        {
            if (const HRESULT result = LoadDescription(path, guid); FAILED(result))
                return result;
            found = m_first;
        }
        found->info->AddRef();
        *info = found->info;
        return S_OK;
    }

    // Lets everything go when `unused` tells, asked under the lock, that nothing of the module is alive, and answers
    // whether it did. It waits for nothing. COM asks whether a module may unload when a thread ends, under the loader
    // lock, and the thread that holds this lock may be waiting for the loader lock in the path or in the library's
    // load. A thread holds it only to serve an object or to answer this same question, so a busy lock means that the
    // module is in use or being let go already: "not now" is a true answer. An object that is being created meanwhile
    // waits for the lock and then loads the library again.
    template <class Unused>
    bool ReleaseIf(const Unused& unused) noexcept
    {
        const type_library_detail::ExclusiveLock lock(m_lock, std::try_to_lock);
        if (!lock || !unused())
            return false;
        ReleaseAtUnload();
        return true;
    }

    // Takes no lock: it runs at the module's unload, under the loader lock, when nothing else runs in the module.
    void ReleaseAtUnload() noexcept
    {
        while (Description* const description = m_first)
        {
            m_first = description->next;
            description->info->Release();
            delete description;
        }
        if (ITypeLib* const library = std::exchange(m_library, nullptr))
            library->Release();
    }

private:
    struct Description
    {
        Description* next;
        GUID guid;
        ITypeInfo* info;
    };

    // Puts the description at the front, loading the library first when it is not loaded yet.
    template <class Path>
    HRESULT LoadDescription(const Path& path, REFGUID guid) noexcept
    {
        if (!m_library)
        {
            try
            {
                if (const HRESULT result = LoadTypeLibEx(path().c_str(), REGKIND_NONE, &m_library); FAILED(result))
                    return result;
            }
            catch (...)
            {
                // Only the path can throw, for want of memory.
                return E_OUTOFMEMORY;
            }
        }
        ITypeInfo* info = nullptr;
        if (const HRESULT result = m_library->GetTypeInfoOfGuid(guid, &info); FAILED(result))
            return result;
        auto* const description = new (std::nothrow) Description{m_first, guid, info};
        if (!description)
        {
            info->Release();
            return E_OUTOFMEMORY;
        }
        m_first = description;
        return S_OK;
    }

    SRWLOCK m_lock = SRWLOCK_INIT;
    ITypeLib* m_library = nullptr;
    Description* m_first = nullptr;
};

// Under the path as given.
inline HRESULT RegisterTypeLibrary(const std::wstring& path)
{
    return type_library_detail::WithLibrary(path, [&](ITypeLib& library) {
        return RegisterTypeLib(&library, const_cast<wchar_t*>(path.c_str()), nullptr);
    });
}

inline HRESULT UnregisterTypeLibrary(const std::wstring& path)
{
    return type_library_detail::WithLibrary(path, [](ITypeLib& library) {
        TLIBATTR* attributes = nullptr;
        if (const HRESULT result = library.GetLibAttr(&attributes); FAILED(result))
            return result;
        const TLIBATTR id = *attributes;
        library.ReleaseTLibAttr(attributes);
        return UnRegisterTypeLib(id.guid, id.wMajorVerNum, id.wMinorVerNum, id.lcid, id.syskind);
    });
}
