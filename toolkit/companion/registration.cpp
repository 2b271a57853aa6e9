#include "toolkit/companion/server.h"
#include "toolkit/include/type_library.h"

#include <mvcompanion.h>

#include <array>

namespace {

// What the ProgID and the class call themselves.
constexpr wchar_t kName[] = L"MERO Companion Object (14.0)";

// Missing is as good as removed.
LSTATUS UnlessMissing(LSTATUS status)
{
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

std::wstring BracedClassId()
{
    constexpr int kBracedGuidLength = 38;
    std::wstring text(kBracedGuidLength + 1, L'\0');
    StringFromGUID2(__uuidof(MEROCompanion), text.data(), kBracedGuidLength + 1);
    text.resize(kBracedGuidLength);
    return text;
}

// A key of HKEY_CLASSES_ROOT with a text value, created where it is missing. A null name is the default value.
LSTATUS SetText(const std::wstring& key, const wchar_t* name, const std::wstring& text)
{
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

LSTATUS CreateEmptyKey(const std::wstring& key)
{
    HKEY handle = nullptr;
    const LSTATUS status =
        RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr);
    if (status == ERROR_SUCCESS)
        RegCloseKey(handle);
    return status;
}

// A key that others have put keys into stays theirs; any other failure to delete it is reported.
LSTATUS RemoveIfEmpty(const std::wstring& key)
{
    HKEY handle = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle);
    if (status != ERROR_SUCCESS)
        return UnlessMissing(status);
    DWORD subkeys = 0;
    status = RegQueryInfoKeyW(handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS || subkeys > 0)
        return status;
    return UnlessMissing(RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str()));
}

// The ProgID names the class, and the class key, which starts afresh, names the ProgID and the DLL.
HRESULT WriteKeys()
{
    const std::wstring progId = companion::kProgId;
    const std::wstring classId = BracedClassId();
    const std::wstring classKey = L"CLSID\\" + classId;
    struct Text
    {
        std::wstring key;
        const wchar_t* name;
        std::wstring text;
    };
    const Text texts[] = {
        {progId, nullptr, kName},
        {progId + L"\\CLSID", nullptr, classId},
        {classKey, nullptr, kName},
        {classKey + L"\\ProgID", nullptr, progId},
        {classKey + L"\\InprocServer32", nullptr, companion::ModulePath()},
        {classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
    };

    LSTATUS status = UnlessMissing(RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey.c_str()));
    for (const auto& [key, name, text] : texts)
    {
        if (status == ERROR_SUCCESS)
            status = SetText(key, name, text);
    }
    if (status == ERROR_SUCCESS)
        status = CreateEmptyKey(classKey + L"\\Programmable");
    return HRESULT_FROM_WIN32(status);
}

// The class key goes with all that is in it; the ProgID's keys once they hold nothing else.
HRESULT RemoveKeys()
{
    const std::wstring progId = companion::kProgId;
    LSTATUS status = RemoveIfEmpty(progId + L"\\CLSID");
    if (status == ERROR_SUCCESS)
        status = RemoveIfEmpty(progId);
    if (status == ERROR_SUCCESS)
        status = UnlessMissing(RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + BracedClassId()).c_str()));
    return HRESULT_FROM_WIN32(status);
}

// The DLL's own, and the two of the toolkit's constants that lie beside it.
std::array<std::wstring, 3> TypeLibraries()
{
    const std::wstring module = companion::ModulePath();
    const std::wstring folder = module.substr(0, module.rfind(L'\\') + 1);
    return {module, folder + L"mvrasterproc.tlb", folder + L"mvrasterkrndlg.tlb"};
}

} // namespace

HRESULT companion::UpdateRegistration(bool install) noexcept
{
    try
    {
        HRESULT result = install ? WriteKeys() : RemoveKeys();
        for (const std::wstring& path : TypeLibraries())
        {
            if (SUCCEEDED(result))
                result = install ? RegisterTypeLibrary(path) : UnregisterTypeLibrary(path);
        }
        return result;
    }
    catch (...)
    {
        // Only the keys' names and the paths can throw, for want of memory.
        return E_OUTOFMEMORY;
    }
}
