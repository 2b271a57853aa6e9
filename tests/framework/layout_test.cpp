/*
 * Checks dialog layout on real windows: each test gets its own modeless dialog and fills it with
 * static controls. The layout code is then called on it and positions are read back relative to
 * the dialog. Only the ID gives a control its role, so a static with IDOK serves as a button.
 */
#include "framework/layout.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

class Layout : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dialog.CreateModeless()); }

    void Add(int id, const CRect& rect, bool visible = true)
    {
        CreateWindowW(WC_STATICW, L"", WS_CHILD | (visible ? WS_VISIBLE : 0), rect.left, rect.top, rect.Width(),
                      rect.Height(), dialog, reinterpret_cast<HMENU>(id), nullptr, nullptr);
    }

    CPoint At(int id) const { return dialog.Item(id).RectInParent().TopLeft(); }

    ControlBench dialog;
};

TEST_F(Layout, FitsToTheControlsThatCount)
{
    Add(100, {20, 30, 120, 60});
    Add(101, {150, 100, 220, 130});
    Add(102, {0, 0, 300, 250}, false);
    Add(-1, {0, 0, 300, 250});
    Add(103, {0, 0, 300, 250});
    FitDialogToControls(dialog, {.ignored = {103}});
    // Only 100 and 101 count: they span (20, 30) to (220, 130), which is 200 x 100, plus 5 on
    // every side.
    EXPECT_EQ(dialog.ClientRect().Size(), CSize(210, 110));
    EXPECT_EQ(At(100), CPoint(5, 5));
}

TEST_F(Layout, CentresANarrowRowOfButtonsAndStacksAWideOne)
{
    Add(100, {0, 0, 200, 100});
    Add(IDOK, {0, 110, 50, 130});
    Add(IDCANCEL, {55, 110, 105, 130});
    FitDialogToControls(dialog, {.arrangeButtons = true});
    EXPECT_EQ(At(IDOK), CPoint(53, 115));

    dialog.Item(100).Move({5, 5, 65, 105});
    FitDialogToControls(dialog, {.arrangeButtons = true});
    EXPECT_EQ(At(IDOK), CPoint(70, 10));
    EXPECT_EQ(At(IDCANCEL), CPoint(70, 35));
}

TEST_F(Layout, OkAndCancelTakeThePlaceOfHelpAsFarAsThereIsRoom)
{
    // The client area is 300 high; the buttons are 20 high and 4 apart.
    for (const auto& [top, moved] : {std::pair{200, 224}, {240, 252}, {254, 254}})
    {
        Add(IDOK, {0, top, 50, top + 20});
        Add(IDCANCEL, {0, top + 24, 50, top + 44});
        ArrangeOkCancel(dialog, ButtonLayout::Column);
        // The full shift is 24, a button and its gap, cut to keep 4 free at the bottom: from 240,
        // Cancel ends at 284, so 12 remain up to 296.
        EXPECT_EQ(At(IDOK).y, moved);
        EXPECT_EQ(At(IDCANCEL).y, moved + 24);
        dialog.Item(IDOK).DestroyWindow();
        dialog.Item(IDCANCEL).DestroyWindow();
    }
}

} // namespace
