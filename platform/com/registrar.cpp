/*
 * Parses a registrar script into a tree of keys, then walks the tree to install or remove it.
 * Parsing ends before the registry is touched, so a malformed script changes nothing. InstallKey
 * and InstallContents call each other down the tree and create parents first, while RemoveKey and
 * RemoveContents deal with subkeys before their parent, except where a whole subtree goes at once.
 * Both walks stop at the first error.
 */
#include "platform/com/registrar.h"

#include "platform/com/module.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

enum class Removal
{
    WhenEmpty,
    Never,
    Whole,
};

struct NamedValue
{
    std::wstring name;
    std::wstring text;
};

struct Key
{
    Removal removal = Removal::WhenEmpty;
    std::wstring name;
    std::vector<NamedValue> values; // the default value has an empty name
    std::vector<Key> subkeys;
};

struct Hive
{
    HKEY root;
    Key contents;
};

// A recursive descent parser with one sticky flag: m_failed is never reset, the loops stop on it,
// and Parse then gives up the whole tree. The script and the replacements are only referred to, so
// both must outlive the parser.
class ScriptParser
{
public:
    ScriptParser(std::wstring_view script, const std::vector<Replacement>& replacements)
        : m_rest(script), m_replacements(replacements)
    {
    }

    std::optional<std::vector<Hive>> Parse()
    {
        std::vector<Hive> hives;
        while (!m_failed && !Peek().empty())
        {
            Hive& hive = hives.emplace_back(TakeRoot());
            Expect(L"{");
            ParseBlock(hive.contents);
        }
        return m_failed ? std::nullopt : std::optional(hives);
    }

private:
    static constexpr std::wstring_view kWhiteSpace = L" \t\r\n";

    // The next word with its quotes; empty at the end and where a quote is never closed.
    std::wstring_view Peek()
    {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kWhiteSpace), m_rest.size()));
        if (!m_rest.starts_with(L'\''))
            return m_rest.substr(0, m_rest.find_first_of(kWhiteSpace));
        const std::size_t close = m_rest.find(L'\'', 1);
        m_failed |= close == m_rest.npos;
        return m_failed ? std::wstring_view() : m_rest.substr(0, close + 1);
    }

    // The quotes are part of the compared word, so 'val' in quotes is read as the name of a key,
    // while a bare val starts a value.
    bool Accept(std::wstring_view word)
    {
        if (Peek() != word)
            return false;
        m_rest.remove_prefix(word.size());
        return true;
    }

    void Expect(std::wstring_view word) { m_failed |= !Accept(word); }

    HKEY TakeRoot()
    {
        if (Accept(L"HKCR"))
            return HKEY_CLASSES_ROOT;
        if (Accept(L"HKCU"))
            return HKEY_CURRENT_USER;
        // An unknown root sets m_failed, so the HKLM returned for it never reaches the registry.
        Expect(L"HKLM");
        return HKEY_LOCAL_MACHINE;
    }

    // Replacing after the words are split keeps a quote or a brace in a path from being read as syntax.
    std::wstring TakeText()
    {
        std::wstring_view word = Peek();
        m_failed |= word.empty();
        m_rest.remove_prefix(word.size());
        if (word.starts_with(L'\''))
            word = word.substr(1, word.size() - 2);

        std::wstring text;
        // With C:\a.dll for MODULE, the word %MODULE%,1 gives open 0 and close 7. The path is
        // appended, ",1" remains, and the append after the loop makes C:\a.dll,1. Replaced text is
        // not searched again, so a percent sign in a value stays as it is.
        for (std::size_t open; (open = word.find(L'%')) != word.npos;)
        {
            const std::size_t close = word.find(L'%', open + 1);
            const auto found =
                std::ranges::find(m_replacements, word.substr(open + 1, close - open - 1), &Replacement::name);
            m_failed |= close == word.npos || found == m_replacements.end();
            if (m_failed)
                break;
            text.append(word.substr(0, open)).append(found->value);
            word.remove_prefix(close + 1);
        }
        return text.append(word);
    }

    void ParseValue(Key& key, const std::wstring& name)
    {
        Expect(L"=");
        Expect(L"s");
        key.values.push_back({name, TakeText()});
    }

    void ParseKey(Key& key)
    {
        if (Accept(L"NoRemove"))
            key.removal = Removal::Never;
        else if (Accept(L"ForceRemove"))
            key.removal = Removal::Whole;
        key.name = TakeText();
        // An empty name would stand for the parent, and removal would take that.
        m_failed |= key.name.empty();
        if (Peek() == L"=")
            ParseValue(key, L"");
        if (Accept(L"{"))
            ParseBlock(key);
    }

    void ParseBlock(Key& key)
    {
        // If the script ends before the closing brace, ParseKey finds no name and sets m_failed,
        // which ends the loop.
        while (!m_failed && !Accept(L"}"))
        {
            if (Accept(L"val"))
                ParseValue(key, TakeText());
            else
                ParseKey(key.subkeys.emplace_back());
        }
    }

    std::wstring_view m_rest;
    const std::vector<Replacement>& m_replacements;
    bool m_failed = false;
};

using OpenKey = std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&RegCloseKey)>;

// Counts a key that is already gone as success, so removal can be repeated and a ForceRemove key
// can be installed for the first time.
LSTATUS UnlessMissing(LSTATUS status)
{
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

LSTATUS InstallContents(HKEY handle, const Key& key);
LSTATUS RemoveContents(HKEY handle, const Key& key);

LSTATUS InstallKey(HKEY parent, const Key& key)
{
    // The old tree must go before the key is created, since creating an existing key only opens it
    // and would keep its stale values and subkeys.
    if (key.removal == Removal::Whole)
    {
        if (const LSTATUS status = UnlessMissing(RegDeleteTreeW(parent, key.name.c_str())))
            return status;
    }
    HKEY handle = nullptr;
    if (const LSTATUS status =
            RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &handle, nullptr))
        return status;
    const OpenKey owner(handle, &RegCloseKey);
    return InstallContents(handle, key);
}

LSTATUS InstallContents(HKEY handle, const Key& key)
{
    for (const auto& [name, text] : key.values)
    {
        // The size is in bytes and includes the null: "abc" gives (3 + 1) * 2 = 8. An empty name
        // sets the key's default value.
        if (const LSTATUS status = RegSetKeyValueW(handle, nullptr, name.c_str(), REG_SZ, text.c_str(),
                                                   (text.size() + 1) * sizeof(wchar_t)))
            return status;
    }
    for (const Key& subkey : key.subkeys)
    {
        if (const LSTATUS status = InstallKey(handle, subkey))
            return status;
    }
    return ERROR_SUCCESS;
}

LSTATUS RemoveKey(HKEY parent, const Key& key)
{
    if (key.removal == Removal::Whole)
        return UnlessMissing(RegDeleteTreeW(parent, key.name.c_str()));

    HKEY handle = nullptr;
    if (const LSTATUS status = RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_READ | KEY_WRITE, &handle))
        return UnlessMissing(status);
    const OpenKey owner(handle, &RegCloseKey);
    if (const LSTATUS status = RemoveContents(handle, key))
        return status;

    DWORD subkeys = 0;
    const LSTATUS status = RegQueryInfoKeyW(handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    // The count comes after the script's own subkeys have been handled. A plain key with none left
    // is deleted, while one that still holds a foreign subkey counts 1 and stays, and the answer
    // is still success. Leftover values do not keep a key.
    const bool stays = status != ERROR_SUCCESS || subkeys > 0 || key.removal == Removal::Never;
    return stays ? status : RegDeleteKeyW(parent, key.name.c_str());
}

LSTATUS RemoveContents(HKEY handle, const Key& key)
{
    for (const Key& subkey : key.subkeys)
    {
        if (const LSTATUS status = RemoveKey(handle, subkey))
            return status;
    }
    return ERROR_SUCCESS;
}

} // namespace

HRESULT RunRegistrarScript(std::wstring_view script, const std::vector<Replacement>& replacements, bool install)
{
    const auto hives = ScriptParser(script, replacements).Parse();
    if (!hives)
        return E_INVALIDARG;
    for (const auto& [root, contents] : *hives)
    {
        // The roots are passed as handles and only their contents are walked, so removal never
        // takes a root itself.
        if (const LSTATUS status = install ? InstallContents(root, contents) : RemoveContents(root, contents))
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}

HRESULT RunRegistrarResource(UINT id, std::vector<Replacement> replacements, bool install)
{
    const HINSTANCE instance = ThisModule().Instance();
    const HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(id), L"REGISTRY");
    if (!resource)
        return HRESULT_FROM_WIN32(GetLastError());
    const auto* const ascii = static_cast<const char*>(LockResource(LoadResource(instance, resource)));
    replacements.push_back({L"MODULE", ThisModule().Path()});
    // Each byte becomes one wide character, so the script must be plain ASCII. The temporary
    // string lives until the call returns, which covers the parser's views into it.
    return RunRegistrarScript(std::wstring(ascii, ascii + SizeofResource(instance, resource)), replacements, install);
}

std::wstring GuidWithoutBraces(REFGUID guid)
{
    constexpr int kLength = 36;
    // StringFromGUID2 writes 38 characters with the braces, plus a null, which makes 39. The
    // result skips the opening brace and takes the next 36.
    wchar_t braced[kLength + 3];
    StringFromGUID2(guid, braced, std::size(braced));
    return {braced + 1, kLength};
}
