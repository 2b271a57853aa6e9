#pragma once

#include <windows.h>

// Sends a loaded DLL's calls of one imported function to another until the scope ends. This is how a test stands
// between the product and the toolkit without either knowing of tests.
class ImportPatch
{
public:
    // `name` may be an ordinal from MAKEINTRESOURCEA. Nothing is patched when the importer does not call it.
    ImportPatch(const wchar_t* importer, const wchar_t* exporter, const char* name, void* replacement);
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    ~ImportPatch();

private:
    void* m_original;
    void** m_slot = nullptr;
};
