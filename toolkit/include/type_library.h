#pragma once

// Reading and registering a type library, by the path of a .tlb file or of a module that carries one. The toolkit's
// companion and the product serve and register theirs through here.

#include <windows.h>

#include <oleauto.h>

#include <string>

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

} // namespace type_library_detail

// The description of one interface or class in the library.
inline HRESULT LoadTypeInfo(const std::wstring& path, REFGUID guid, ITypeInfo** info)
{
    *info = nullptr;
    return type_library_detail::WithLibrary(path,
                                            [&](ITypeLib& library) { return library.GetTypeInfoOfGuid(guid, info); });
}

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
