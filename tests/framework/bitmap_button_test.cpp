#include "framework/controls/bitmap_button.h"
#include "resources/dialogs/remap_ids.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kButton = 100;
constexpr UINT kNoSuchBitmap = 54321;

class BitmapButton : public testing::Test
{
protected:
    void Run(DWORD style, const Script& script)
    {
        bench.MapCommand(kButton, [&] { ++clicks; });
        bench.Run(
            [&] {
                button.CreateEx(0, WC_BUTTONW, L"Menu", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                                {10, 10, 110, 40}, bench, kButton);
                button.SetButtonStyleBits(style);
            },
            script);
    }

    ControlBench bench;
    CMVBitmapButton button;
    int clicks = 0;
};

// The parent may open a menu or a dialog for a click, and until it is done the button takes no other.
TEST_F(BitmapButton, TakesNoClickWhileItsParentHandlesOne)
{
    int dropDowns = 0;
    bool handling = false;
    bool release = false;
    bench.MapNotify(kButton, kButtonNotifyDropDown, [&] {
        ++dropDowns;
        handling = true;
        for (MSG message; !release && GetMessageW(&message, nullptr, 0, 0);)
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        handling = false;
    });

    Run(kButtonDropDown, [&](Driver& dialog) {
        dialog.Click(kButton);
        ASSERT_TRUE(dialog.OnUiThread([&] { return handling; }));
        dialog.Click(kButton);
        dialog.Press(VK_RETURN);
        dialog.Press(VK_SPACE);
        EXPECT_EQ(dropDowns, 1);
        EXPECT_EQ(clicks, 0);

        // The handler's loop looks at the flag only after the next posted message, which Settle sees dispatched
        // before that loop has ended and the click has gone on to the parent.
        dialog.OnUiThread([&] { release = true; });
        dialog.Settle();
        dialog.WaitUntil("the click to reach the parent",
                         [&] { return dialog.OnUiThread([&] { return clicks; }) > 0; });
        EXPECT_EQ(dropDowns, 1);
        EXPECT_EQ(clicks, 1);
        // Pressed while the parent was at work, the drop-down part is up again afterwards.
        EXPECT_FALSE(dialog.OnUiThread([&] { return button.IsPressed(); }));

        dialog.Press(VK_SPACE);
        EXPECT_EQ(dropDowns, 2);
        EXPECT_EQ(clicks, 2);
        EXPECT_FALSE(dialog.OnUiThread([&] { return button.IsPressed(); }));
    });
}

TEST_F(BitmapButton, LoadsAnImageWithItsPalette)
{
    Run(0, [&](Driver& dialog) {
        dialog.OnUiThread([&] {
            CBitmap bitmap;
            CPalette palette;
            ASSERT_TRUE(CMVBitmapButton::LoadPaletteBitmap(nullptr, IDB_REMAP_INTENSITY_FLIP_BOTH, bitmap, palette));
            EXPECT_FALSE(GetPaletteColors(palette).empty());
            EXPECT_FALSE(CMVBitmapButton::LoadPaletteBitmap(nullptr, kNoSuchBitmap, bitmap, palette));
            EXPECT_FALSE(bitmap);
            EXPECT_FALSE(palette);

            EXPECT_TRUE(button.LoadButtonImages(nullptr, IDB_REMAP_INTENSITY_FLIP_BOTH, true, RGB(192, 192, 192)));
            EXPECT_EQ(button.ClientRect().Size(), CSize(16 + 2 * 5, 16 + 2 * 5));
            EXPECT_FALSE(button.LoadButtonImages(nullptr, kNoSuchBitmap, false, CLR_NONE));
        });
    });
}

// A toggle button stays down after a click until the next one; with three states it is checked on the way up.
TEST_F(BitmapButton, AToggleButtonGoesThroughItsStates)
{
    int toggles = 0;
    bench.MapNotify(kButton, kButtonNotifyToggle, [&] { ++toggles; });
    Run(kButtonToggle, [&](Driver& dialog) {
        const auto state = [&] { return dialog.OnUiThread([&] { return button.GetButtonState(); }); };
        dialog.Click(kButton);
        EXPECT_EQ(state(), DWORD{kButtonPressed});
        dialog.Click(kButton);
        EXPECT_EQ(state(), 0u);

        dialog.OnUiThread([&] { button.SetButtonStyleBits(kButtonToggle | kButtonThreeStates); });
        for (const DWORD expected : {DWORD{kButtonPressed}, DWORD{kButtonPressed | kButtonChecked}, DWORD{0}})
        {
            dialog.Click(kButton);
            EXPECT_EQ(state(), expected);
        }
        EXPECT_EQ(toggles, 5);
        EXPECT_EQ(clicks, 5);
    });
}

TEST_F(BitmapButton, KeepsCaptionAndToolTipApart)
{
    Run(0, [&](Driver& dialog) {
        dialog.OnUiThread([&] {
            button.SetToolTipText(L"Turns it over");
            EXPECT_EQ(button.GetText(), L"Menu\nTurns it over");
            button.SetCaptionText(L"Flip");
            EXPECT_EQ(button.GetText(), L"Flip\nTurns it over");
            button.SetToolTipText(L"");
            EXPECT_EQ(button.GetText(), L"Flip");
        });
        // Disabled, the caption is no longer drawn in the text color.
        const auto textPixels = [&] {
            const Picture picture = dialog.Capture(kButton);
            return std::ranges::count(picture.pixels, GetSysColor(COLOR_BTNTEXT));
        };
        const auto enabledText = textPixels();
        EXPECT_TRUE(dialog.OnUiThread([&] { return button.EnableButton(false); }));
        EXPECT_LT(textPixels(), enabledText - 10);
        EXPECT_FALSE(dialog.OnUiThread([&] { return button.EnableButton(true); }));
    });
}

} // namespace

namespace {

// The visible tool tip of the thread's windows, and the text it shows; null when none shows.
std::pair<HWND, std::wstring> ShownToolTip(DWORD thread)
{
    std::pair<HWND, std::wstring> shown;
    const auto look = [](HWND window, LPARAM found) WINAPI -> BOOL {
        wchar_t name[64]{};
        GetClassNameW(window, name, std::size(name));
        if (std::wstring_view(name) == TOOLTIPS_CLASSW && IsWindowVisible(window))
            reinterpret_cast<std::pair<HWND, std::wstring>*>(found)->first = window;
        return TRUE;
    };
    EnumThreadWindows(thread, look, reinterpret_cast<LPARAM>(&shown));
    if (shown.first)
    {
        wchar_t text[80]{};
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.lpszText = text;
        SendMessageW(shown.first, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        shown.second = text;
    }
    return shown;
}

} // namespace

TEST_F(BitmapButton, ShowsItsToolTipOnceThePointerRestsOnIt)
{
    Run(0, [&](Driver& dialog) {
        dialog.OnUiThread([&] {
            button.SetToolTipText(L"Turns it over");
            button.EnableTooltip(true);
        });
        const DWORD thread = GetWindowThreadProcessId(dialog.Window(), nullptr);
        dialog.MoveTo(dialog.CenterOf(kButton));
        dialog.WaitUntil("the tool tip shows", [&] { return ShownToolTip(thread).first != nullptr; });
        EXPECT_EQ(ShownToolTip(thread).second, L"Turns it over");
    });
}
