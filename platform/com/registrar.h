#pragma once

#include <objbase.h>

#include <string>
#include <string_view>
#include <vector>

// A registrar script describes a tree of registry keys, in words that white space separates:
//
//     script  = { ("HKCR" | "HKCU" | "HKLM") block }
//     block   = "{" { key | value } "}"
//     key     = [ "NoRemove" | "ForceRemove" ] text [ "=" "s" text ] [ block ]
//     value   = "val" text "=" "s" text
//
// A text with spaces stands in single quotes, and %NAME% in a text is replaced. Removal takes away a ForceRemove key
// with all that is in it, a plain key once it has no subkeys left, and never a NoRemove key. Installing starts a
// ForceRemove key afresh.

struct Replacement
{
    std::wstring name;
    std::wstring value;
};

// A script that does not parse gives E_INVALIDARG and changes nothing.
HRESULT RunRegistrarScript(std::wstring_view script, const std::vector<Replacement>& replacements, bool install);

// Runs the module's REGISTRY resource of that id, with its path for %MODULE%.
HRESULT RunRegistrarResource(UINT id, std::vector<Replacement> replacements, bool install);

std::wstring GuidWithoutBraces(REFGUID guid);
