// The folder that a user copies to a Windows machine: its DLLs need nothing there but each other and Windows' own.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

// What each DLL may import, by the name that its import directory gives, in lower case.
const std::map<std::wstring, std::set<std::wstring>> kAllowedImports = {
    {L"mvcore.dll", {L"kernel32.dll", L"user32.dll", L"gdi32.dll", L"msvcrt.dll"}},
    {L"mvuikern.dll", {L"kernel32.dll", L"gdi32.dll", L"msvcrt.dll"}},
    {L"mvproc.dll", {L"kernel32.dll", L"msvcrt.dll", L"mvcore.dll"}},
    {L"mvfile.dll", {L"kernel32.dll", L"ole32.dll", L"msvcrt.dll", L"mvcore.dll"}},
    {L"mvcompanion.dll",
     {L"kernel32.dll", L"advapi32.dll", L"ole32.dll", L"oleaut32.dll", L"msvcrt.dll", L"mvcore.dll", L"mvfile.dll",
      L"mvuikern.dll"}},
    {L"mvrasterdlgclr.dll",
     {L"kernel32.dll", L"user32.dll", L"gdi32.dll", L"advapi32.dll", L"comctl32.dll", L"comdlg32.dll", L"ole32.dll",
      L"oleaut32.dll", L"uxtheme.dll", L"msvcrt.dll", L"mvcore.dll", L"mvfile.dll", L"mvproc.dll", L"mvuikern.dll"}},
};

std::wstring Lower(std::wstring text)
{
    std::ranges::transform(text, text.begin(), [](wchar_t letter) { return std::towlower(letter); });
    return text;
}

// The folder of the DLLs, where the tests find the toolkit's libraries.
std::filesystem::path DeliveredFolder()
{
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(GetModuleHandleW(L"mvcore.dll"), path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// The names of the import directory and of the delay-load one, read from the DLL mapped as an image but not started.
std::set<std::wstring> ImportsOf(const std::filesystem::path& dll)
{
    const HMODULE module = LoadLibraryExW(dll.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!module)
        throw std::runtime_error("cannot map " + dll.string());
    const auto* const base = reinterpret_cast<const BYTE*>(module);
    const auto& headers =
        *reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const auto directory = [&](int entry) { return headers.OptionalHeader.DataDirectory[entry].VirtualAddress; };
    const auto name = [&](DWORD address) {
        const std::string text(reinterpret_cast<const char*>(base + address));
        return Lower(std::wstring(text.begin(), text.end()));
    };

    std::set<std::wstring> names;
    if (const DWORD imports = directory(IMAGE_DIRECTORY_ENTRY_IMPORT))
        for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports); entry->Name; ++entry)
            names.insert(name(entry->Name));
    if (const DWORD delayed = directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT))
        for (auto* entry = reinterpret_cast<const IMAGE_DELAYLOAD_DESCRIPTOR*>(base + delayed); entry->DllNameRVA;
             ++entry)
            names.insert(name(entry->DllNameRVA));
    FreeLibrary(module);
    return names;
}

TEST(Deliverable, EachDllImportsOnlyWhatItsRowAllows)
{
    const std::filesystem::path folder = DeliveredFolder();
    std::set<std::wstring> found;
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        const std::wstring dll = Lower(file.path().filename().wstring());
        if (file.path().extension() != L".dll")
            continue;
        found.insert(dll);
        const auto allowed = kAllowedImports.find(dll);
        if (allowed == kAllowedImports.end())
        {
            ADD_FAILURE() << "a DLL that the table does not know: " << file.path();
            continue;
        }
        for (const std::wstring& import : ImportsOf(file.path()))
            EXPECT_TRUE(allowed->second.contains(import)) << file.path() << " imports " << import;
    }
    for (const auto& [dll, allowed] : kAllowedImports)
        EXPECT_TRUE(found.contains(dll)) << "missing from " << folder << ": " << dll;
}

} // namespace
