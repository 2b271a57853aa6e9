// How a dialog paints on a display of 256 colours, where the button face is dithered. tests/commands runs these
// on such a display; elsewhere they are skipped.

#include "platform/ui/gdi.h"
#include "resources/dialogs/one_value_ids.h"
#include "resources/framework_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PaletteDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, so no dialog opens on other
        // displays.
        if (!IsPaletteDisplay())
            GTEST_SKIP() << "the display has more than 256 colours";
        host.Share(MakePicture());
        host->put_UIFlags(BRIGHTNESS_SHOW_PREVIEW);
    }

    Host host;
};

TEST_F(PaletteDisplay, LabelsLeaveNoBoxBehindTheirText)
{
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // GDI fills the background of text with a solid colour, so a label that paints its own
    // background on a dithered face leaves a box in this nearest colour.
    const COLORREF box = GetNearestColor(CClientDC(nullptr), face);
    // With an undithered face the box would have the colour of its surroundings, and counting its
    // pixels would prove nothing.
    if (box == face)
        GTEST_SKIP() << "the button face is one of the display's colours";
    EXPECT_EQ(Drive(host, &IMERORasterDlgClr::ShowBrightnessDlg,
                    [&](Driver& dialog) {
                        for (const int label : {IDC_BRIGHTNESS_BEFORE, IDC_BRIGHTNESS_AFTER})
                        {
                            const Picture shown = dialog.Capture(label);
                            EXPECT_EQ(std::ranges::count(shown.pixels, box), 0) << label;
                        }
                        dialog.Cancel();
                    }),
              0);
}

TEST_F(PaletteDisplay, TheStatusBarShowsItsText)
{
    EXPECT_EQ(Drive(host, &IMERORasterDlgClr::ShowBrightnessDlg,
                    [&](Driver& dialog) {
                        // Wait first, so that the bar is captured at rest and not in the middle of
                        // a preview.
                        dialog.WaitForPreview();
                        const Picture shown = dialog.Capture(IDC_STATUS_BAR);
                        const auto black = std::ranges::count(shown.pixels, RGB(0, 0, 0));
                        // Text covers only a small part of the bar, so a quarter or more in black
                        // means that the background was painted black too.
                        EXPECT_LT(black, std::ssize(shown.pixels) / 4);
                        dialog.Cancel();
                    }),
              0);
}

} // namespace
