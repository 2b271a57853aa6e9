/*
 * Installs and removes small registrar scripts under one key of the current user and reads back
 * what is left. RunInRoot wraps the keys under test, Read fetches the values, and TearDown deletes
 * the key after each test, even a failed one.
 */
#include "platform/com/registrar.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kRoot[] = L"Software\\RegistrarTest";

// "-" for a missing value.
std::wstring Read(const std::wstring& key, const wchar_t* name = nullptr)
{
    wchar_t text[100] = L"-";
    DWORD size = sizeof(text);
    RegGetValueW(HKEY_CURRENT_USER, (kRoot + key).c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
}

HRESULT RunInRoot(const std::wstring& keys, bool install)
{
    // NoRemove keeps an uninstall from deleting Software itself. The replacement for PATH holds a
    // quote, braces and a percent sign, which must reach the value as text.
    return RunRegistrarScript(L"HKCU { NoRemove Software { NoRemove RegistrarTest { " + keys + L" } } }",
                              {{L"PATH", L"C:\\It's { 100% }"}}, install);
}

class Registrar : public testing::Test
{
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kRoot); }
};

} // namespace

TEST_F(Registrar, RemovesWhatIsItsOwnAndLeavesWhatOthersAdded)
{
    const std::wstring script = L"Plain = s '%PATH%, 1' { Inner { val Name = s 'two words' } } Used = s used "
                                L"ForceRemove Forced = s forced NoRemove Kept = s kept";
    ASSERT_EQ(RunInRoot(script, true), S_OK);
    EXPECT_EQ(Read(L"\\Plain"), L"C:\\It's { 100% }, 1");
    EXPECT_EQ(Read(L"\\Plain\\Inner", L"Name"), L"two words");

    RunInRoot(L"Used { Foreign = s other } Forced { Foreign = s other }", true);
    EXPECT_EQ(RunInRoot(script, false), S_OK);
    // Three dashes are three missing values: ForceRemove takes the foreign subkey along, while
    // Used below stays because of its own.
    EXPECT_EQ(Read(L"\\Plain") + Read(L"\\Forced") + Read(L"\\Forced\\Foreign"), L"---");
    EXPECT_EQ(Read(L"\\Used\\Foreign"), L"other");
    EXPECT_EQ(Read(L"\\Kept"), L"kept");
    EXPECT_EQ(RunInRoot(script, false), S_OK);
}

TEST_F(Registrar, AScriptThatDoesNotParseChangesNothing)
{
    for (const std::wstring fault :
         {L"A {", L"A = s 'open", L"A = x b", L"%UNKNOWN%", L"%PATH", L"ForceRemove ''", L"} }"})
    {
        // First stands before the fault, so finding it would mean that part of a bad script was
        // carried out.
        EXPECT_EQ(RunInRoot(L"First = s one " + fault, true), E_INVALIDARG) << fault;
        EXPECT_EQ(Read(L"\\First"), L"-");
    }
}
