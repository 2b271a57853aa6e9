/*
 * Registers component categories, and the classes that belong to them, through COM's standard
 * category manager, which is created for each call and released before it returns, so COM must
 * already be initialized on the calling thread.
 */
#include "platform/com/categories.h"

#include "platform/com/com_ptr.h"

#include <iterator>

namespace {

template <class Action>
HRESULT WithCategoryManager(Action action)
{
    ComPtr<ICatRegister> manager;
    const HRESULT result = manager.Create(CLSID_StdComponentCategoriesMgr, CLSCTX_INPROC_SERVER);
    return FAILED(result) ? result : action(*manager.Get());
}

} // namespace

HRESULT CreateComponentCategory(REFCATID category, std::wstring_view description)
{
    CATEGORYINFO info{category, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), {}};
    // The braces above zero the array and the copy leaves its last element alone, so the text ends
    // in a null at any length: 200 characters become 127.
    description.copy(info.szDescription, std::size(info.szDescription) - 1);
    return WithCategoryManager([&](ICatRegister& manager) { return manager.RegisterCategories(1, &info); });
}

HRESULT RegisterCLSIDInCategory(REFCLSID clsid, CATID category)
{
    return WithCategoryManager(
        [&](ICatRegister& manager) { return manager.RegisterClassImplCategories(clsid, 1, &category); });
}

HRESULT UnRegisterCLSIDInCategory(REFCLSID clsid, CATID category)
{
    return WithCategoryManager(
        [&](ICatRegister& manager) { return manager.UnRegisterClassImplCategories(clsid, 1, &category); });
}
