/*
 * Checks the pure arithmetic behind the spin button, with no window: where the drag zone and
 * arrows lie, which value a drag gives and where a double click jumps.
 */
#include "framework/model/spin_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SpinGeometry, ZoneIsCenteredAndArrowsMirrorEachOther)
{
    EXPECT_EQ(CalcSpinZone(20, true).start, 8);
    EXPECT_EQ(CalcSpinZone(20, true).end, 12);
    EXPECT_EQ(CalcSpinZone(21, true).end, 13);
    EXPECT_EQ(CalcSpinZone(21, false).start, 10);

    using Rows = std::vector<ArrowRow>;
    EXPECT_EQ(CalcArrowRows(0, 8, 15, true), (Rows{{2, 7, 8}, {3, 6, 9}, {4, 5, 10}, {5, 4, 11}}));
    EXPECT_EQ(CalcArrowRows(12, 8, 15, false), (Rows{{14, 4, 11}, {15, 5, 10}, {16, 6, 9}, {17, 7, 8}}));
    EXPECT_TRUE(CalcArrowRows(0, 0, 15, true).empty());
}

TEST(SpinGeometry, DragTakesTheFasterOfTheTwoScales)
{
    // 200 pixels above the press for 800 values, 800 below it for 200.
    SpinDrag drag{SpinDragMode::Scaled, false, 200, 1001, 200, 0, 1000};
    // Ten pixels up at 800 / 200 = 4 values a pixel give 200 + 40.
    EXPECT_EQ(drag.ValueFromDragOffset(drag.OffsetTo(190)), 240);
    // The same 4 a pixel applies downwards and passes 0, while 200 / 800 would stop at 25.
    EXPECT_EQ(drag.ValueFromDragOffset(drag.OffsetTo(900)), 0);
    drag.horizontal = true;
    EXPECT_EQ(drag.ValueFromDragOffset(drag.OffsetTo(190)), 190);
    drag.mode = SpinDragMode::Linear;
    EXPECT_EQ(drag.ValueFromDragOffset(5000), 1000);

    // Pressed on the top row, no pixels are left above to divide by.
    const SpinDrag atTheEdge{SpinDragMode::Scaled, false, 0, 1001, 5, 0, INT_MAX};
    EXPECT_EQ(atTheEdge.ValueFromDragOffset(3), INT_MAX);
}

TEST(SpinGeometry, DoubleClickJumpsToTheNearerEnd)
{
    // An exact middle goes to the maximum.
    for (const auto& [position, target] : {std::pair{0, 100}, {100, 0}, {49, 0}, {50, 100}})
        EXPECT_EQ(SpinJumpTarget(position, 0, 100), target);
}

} // namespace
