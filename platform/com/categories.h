#pragma once

#include <objbase.h>

#include <comcat.h>

#include <string_view>

// The description is registered for U.S. English, cut to the 127 characters that a category holds.
HRESULT CreateComponentCategory(REFCATID category, std::wstring_view description);

HRESULT RegisterCLSIDInCategory(REFCLSID clsid, CATID category);
HRESULT UnRegisterCLSIDInCategory(REFCLSID clsid, CATID category);
