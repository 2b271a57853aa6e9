/*
 * Puts an owner-drawn color button into a bench dialog and drives it with a script, reading the
 * results back as screen pixels, through GetColor and as notifications. Calls on the button go
 * through OnUiThread, so that they run on the thread that owns its window. A notify handler
 * gathers the reported colors, which are compared only after the script has ended. One test walks
 * through color, palettes and disabling; the other refuses the drop-down.
 */
#include "color/color_picker_ctrl.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kButton = 100;

class ColorButton : public testing::Test
{
protected:
    void Run(const Script& script)
    {
        // Mapped before the bench creates the button, so that a report sent as early as its
        // creation would be caught too.
        bench.MapNotify(kButton, kColorPickerChanged,
                        [&](NMHDR& header) { reports.push_back(reinterpret_cast<ColorPickerNotify&>(header).color); });
        bench.Run(
            [&] {
                button.CreateEx(0, WC_BUTTONW, L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, {10, 10, 90, 40}, bench,
                                kButton);
            },
            script);
    }

    COLORREF Middle(const Driver& dialog) const
    {
        const Picture picture = dialog.Capture(kButton);
        return picture.At({picture.size.cx / 2, picture.size.cy / 2});
    }

    ControlBench bench;
    CMVColorPickerCtrl button;
    std::vector<COLORREF> reports;
};

TEST_F(ColorButton, SnapsToItsPaletteAndReportsEveryColor)
{
    // In squared RGB distance (200, 10, 10) is 33032 from the middle gray and 40200 from black, so
    // it snaps to the gray; (250, 240, 230) is nearest to white.
    const CPalette grays(std::vector<COLORREF>{RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 255)});
    Run([&](Driver& dialog) {
        EXPECT_EQ(Middle(dialog), GetSysColor(COLOR_BTNFACE)); // no color yet
        EXPECT_TRUE(dialog.Item(kButton).GetStyle() & WS_TABSTOP);

        dialog.OnUiThread([&] { button.SetColor(RGB(200, 10, 10)); });
        EXPECT_EQ(Middle(dialog), RGB(200, 10, 10));

        // Only a preferred palette snaps; it does so at once, and reports the color even when it stays.
        dialog.OnUiThread([&] { button.SetPalette(nullptr, grays); });
        EXPECT_EQ(dialog.OnUiThread([&] { return button.GetColor(); }), RGB(200, 10, 10));
        dialog.OnUiThread([&] { button.SetPalette(grays, nullptr); });
        EXPECT_EQ(dialog.OnUiThread([&] { return button.GetColor(); }), RGB(128, 128, 128));
        dialog.OnUiThread([&] { button.SetColor(RGB(250, 240, 230)); });
        EXPECT_EQ(Middle(dialog), RGB(255, 255, 255));

        dialog.OnUiThread([&] { button.EnableButton(false); });
        EXPECT_EQ(Middle(dialog), GetSysColor(COLOR_BTNFACE));
    });
    // Neither the palette passed second nor the disabling adds an entry, and a snapped color is
    // reported as snapped.
    EXPECT_EQ(reports, (std::vector<COLORREF>{RGB(200, 10, 10), RGB(128, 128, 128), RGB(255, 255, 255)}));
}

// A parent that answers the drop-down code with anything but 0 keeps the chooser from opening.
TEST_F(ColorButton, TheParentMayKeepTheChooserClosed)
{
    int dropDowns = 0;
    bench.MapNotify(kButton, kButtonNotifyDropDown, [&] {
        ++dropDowns;
        return LRESULT{1};
    });
    Run([&](Driver& dialog) {
        dialog.Click(kButton);
        EXPECT_EQ(dropDowns, 1);
        EXPECT_EQ(GetWindow(dialog.Window(), GW_ENABLEDPOPUP), nullptr);
        EXPECT_TRUE(dialog.Window().IsEnabled());
    });
    EXPECT_TRUE(reports.empty());
}

} // namespace
