/*
 * Types and pastes into an edit control set to numeric input and compares its text with what a
 * number may look like. Run creates the control with or without signs and decimal points and then
 * starts the script. Check walks a table of cases, and the caller decides whether the input
 * arrives by keyboard or by clipboard.
 */
#include "framework/controls/edit_ctrl.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kEdit = 100;

// One edit: the text and selection to start from, what is typed or pasted, and the text expected
// afterwards. Equal selection ends mean a bare caret.
struct EditCase
{
    const wchar_t* before;
    int selectionStart;
    int selectionEnd;
    const wchar_t* input;
    const wchar_t* after;
};

class NumericEdit : public testing::Test
{
protected:
    void Run(bool signsAllowed, const Script& script)
    {
        const auto create = [&] {
            edit.CreateEx(0, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 150, 30}, bench, kEdit);
            edit.SetNumeric(true);
            edit.AllowNegative(signsAllowed);
            edit.AllowDecimalPoint(signsAllowed);
        };
        bench.Run(create, script);
    }

    void Check(std::initializer_list<EditCase> cases, const std::function<void(const wchar_t*)>& give) const
    {
        for (const EditCase& test : cases)
        {
            edit.SetText(test.before);
            // The selection is set after the text because its positions count in the new text.
            edit.Send(EM_SETSEL, test.selectionStart, test.selectionEnd);
            give(test.input);
            EXPECT_EQ(edit.GetText(), test.after) << test.input << " into " << test.before;
        }
    }

    void Paste(const Driver& dialog, const std::wstring& text) const
    {
        dialog.OnUiThread([&] {
            // GHND zeroes the block, which supplies the terminator that copy does not write.
            const HGLOBAL block = GlobalAlloc(GHND, (text.size() + 1) * sizeof(wchar_t));
            text.copy(static_cast<wchar_t*>(GlobalLock(block)), text.size());
            GlobalUnlock(block);
            OpenClipboard(edit);
            EmptyClipboard();
            // The clipboard owns the block from here on, so it is not freed.
            SetClipboardData(CF_UNICODETEXT, block);
            CloseClipboard();
        });
        // The keystroke goes to the window with the focus, so callers must focus the edit first.
        dialog.Press('V', VK_CONTROL);
    }

    ControlBench bench;
    CMVEditCtrl edit;
};

TEST_F(NumericEdit, TypingKeepsItANumber)
{
    Run(true, [&](Driver& dialog) {
        dialog.Click(kEdit);
        // Characters that do not fit are dropped one by one. A minus goes to the front wherever
        // the caret is, so "-3" typed after "12" gives "-312", and a plus removes it. A third
        // decimal is refused.
        Check({{L"", 0, 0, L"-1a2 ,", L"-12"},
               {L"-12", 0, 0, L"78", L"-7812"},
               {L"1.25", 4, 4, L"9", L"1.25"},
               {L"1.25", 1, 1, L"9", L"19.25"},
               {L"12", 2, 2, L"-3", L"-312"},
               {L"0", 1, 1, L"-", L"0"},
               {L"-3", 2, 2, L"-", L"-3"},
               {L"-3", 2, 2, L"+", L"3"},
               {L"123", 1, 2, L"-", L"-13"}},
              [&](const wchar_t* text) { dialog.Type(text); });
    });
}

TEST_F(NumericEdit, PastingIsAllOrNothing)
{
    Run(true, [&](Driver& dialog) {
        dialog.Click(kEdit);
        // The text as it would become decides: "4.5" over the "1" of "12.7" would give "4.52.7",
        // so nothing changes.
        Check({{L"12.7", 0, 4, L"-4.5", L"-4.5"},
               {L"12.7", 0, 1, L"4.5", L"12.7"},
               {L"-12", 1, 3, L"-4", L"-12"},
               {L"1", 1, 1, L"2x", L"1"},
               {L"1", 1, 1, L"2..", L"1"}},
              [&](const wchar_t* text) { Paste(dialog, text); });
    });
}

TEST_F(NumericEdit, RefusesSignsUnlessAllowedAndReportsLosingTheFocus)
{
    int focusLost = 0;
    bench.MapNotify(kEdit, kEditFocusLost, [&] { ++focusLost; });
    Run(false, [&](Driver& dialog) {
        dialog.Enter(kEdit, L"-1.5");
        Paste(dialog, L"-2");
        // Typing loses only the minus and the point, which leaves 15. The paste is refused whole;
        // otherwise its 2 would show up here.
        EXPECT_EQ(edit.GetInt(), 15);
        edit.SetInt(-1);
        // The number is written as unsigned, and reading it back stops at INT_MAX.
        EXPECT_EQ(edit.GetText(), L"4294967295");
        EXPECT_EQ(edit.GetInt(), INT_MAX);

        const int before = focusLost;
        dialog.OnUiThread([&] { SetFocus(bench); });
        EXPECT_EQ(focusLost, before + 1);
    });
}

} // namespace
