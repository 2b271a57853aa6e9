/*
 * Redirects a loaded DLL's calls by swapping an address in its import table, and swaps the old one
 * back on destruction. Calls from other modules are unaffected, as each has its own table.
 */
#include "tests/support/import_patch.h"

#include <stdexcept>

namespace {

HMODULE Loaded(const wchar_t* name)
{
    const HMODULE module = GetModuleHandleW(name);
    if (!module)
        throw std::runtime_error("a module to be patched is not loaded");
    return module;
}

void Write(void** slot, void* value)
{
    // Import slots may lie in read-only pages, so the page is opened for this one write and then
    // gets its former protection back.
    DWORD protection;
    VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
}

} // namespace

ImportPatch::ImportPatch(const wchar_t* importer, const wchar_t* exporter, const char* name, void* replacement)
    : m_original(reinterpret_cast<void*>(GetProcAddress(Loaded(exporter), name)))
{
    auto* base = reinterpret_cast<BYTE*>(Loaded(importer));
    const auto& headers =
        *reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); dll->Name; ++dll)
    {
        for (auto* slot = reinterpret_cast<void**>(base + dll->FirstThunk); *slot; ++slot)
        {
            // Comparing resolved addresses instead of names lets imports by name and by ordinal
            // match alike.
            if (*slot == m_original)
                m_slot = slot;
        }
    }
    // The slot stays null when nothing matched, and the destructor then has nothing to restore.
    if (m_slot)
        Write(m_slot, replacement);
}

ImportPatch::~ImportPatch()
{
    if (m_slot)
        Write(m_slot, m_original);
}
