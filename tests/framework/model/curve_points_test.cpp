/*
 * Checks an editable curve kept in plot pixels against the user units in which it is handed in and
 * out. A helper builds a curve from points, and the tests then add, drag, remove and flip its
 * points. The results show that points stay sorted by column with no two in the same one, and that
 * the first and last points hold the ends. The selection is an index, so it has to be adjusted
 * whenever the order changes.
 */
#include "framework/model/curve_points.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Points = std::vector<CurvePoint>;
using MoveResult = CurvePoints::MoveResult;

// With this range, user units are plot units.
constexpr int kExtent = 100;
constexpr int kRange = kExtent + 1;

CurvePoints With(const Points& points, int range = kRange)
{
    CurvePoints curve(kExtent);
    curve.Assign(points, range);
    return curve;
}

TEST(CurvePoints, UserPointsGoToTheNearestPixelAndComeBackRoundedDown)
{
    const CurvePoints curve = With({{0, 255}, {200, 2}, {128, 1}, {255, 0}}, 256);
    // In x, 200 * 100 / 255 = 78.4 gives 78; in y, 2 gives 0.78 and so 1. On the way back 78 * 255
    // / 100 = 198.9 is cut to 198.
    EXPECT_EQ(curve.Points(), (Points{{0, 100}, {50, 0}, {78, 1}, {100, 0}}));
    EXPECT_EQ(curve.InUserUnits(256), (Points{{0, 255}, {127, 0}, {198, 2}, {255, 0}}));
}

TEST(CurvePoints, ACurveDoesNotCreepWhenItIsHandedOutAndBack)
{
    for (const int range : {256, 4096, 65536})
    {
        for (const int extent : {90, 160, 254, 300})
        {
            for (int at = 2; at < extent; ++at)
            {
                CurvePoints curve(extent);
                ASSERT_TRUE(curve.Add({at, extent - at}));
                const Points drawn = curve.InUserUnits(range);
                curve.Assign(drawn, range);
                // Halfway along an extent of 90, pixel 45 is handed out as 127 (from 127.5) for a
                // range of 256; taken back, 127 has to land where it reads 127 again, or every
                // round trip would shift the curve.
                ASSERT_EQ(curve.InUserUnits(range), drawn) << range << ' ' << extent << ' ' << at;
            }
        }
    }
}

TEST(CurvePoints, PointsInOneColumnMoveApart)
{
    // The point given first keeps its column and a later one takes the next free column to the
    // right: (5, 3) finds 5 and 6 held and lands on 7.
    EXPECT_EQ(With({{0, 0}, {6, 1}, {5, 2}, {5, 3}, {0, 4}, {100, 5}}).Points(),
              (Points{{0, 0}, {1, 4}, {5, 2}, {6, 1}, {7, 3}, {100, 5}}));
}

TEST(CurvePoints, PointsThatMakeNoCurveGiveTheDiagonal)
{
    Points tooMany;
    for (int x = 0; x < kMaxCurvePoints; ++x)
        tooMany.push_back({x, 7});
    // One point over the limit, with both ends in place, so that the count alone rules the list
    // out.
    tooMany.push_back({100, 7});

    const Points cases[] = {
        {},
        {{0, 7}},
        tooMany,
        {{1, 7}, {100, 7}},
        {{0, 7}, {99, 7}},
        {{0, 7}, {50, 101}, {100, 7}},
        {{0, 7}, {-1, 7}, {100, 7}},
        {{0, INT_MIN}, {INT_MAX, INT_MAX}, {100, 7}},
        {{0, 7}, {99, 7}, {99, 7}, {100, 7}}, // no room to move apart
    };
    for (const Points& points : cases)
        EXPECT_EQ(With(points).Points(), DiagonalPoints(kExtent)) << &points - cases;
}

TEST(CurvePoints, AddingNeedsRoomAndAFreeColumn)
{
    CurvePoints curve(kExtent);
    EXPECT_FALSE(curve.Add({0, 50}));
    for (int x = 30; x > 0; --x)
        ASSERT_TRUE(curve.Add({x, 50}));
    EXPECT_EQ(curve.Selected(), 1);
    // Column 60 is free, so this refusal comes from the number of points.
    EXPECT_FALSE(curve.Add({60, 50}));
}

TEST(CurvePoints, ADraggedPointPassesOthersButNeverSharesTheirColumn)
{
    CurvePoints curve = With({{0, 0}, {20, 20}, {50, 50}, {99, 99}, {100, 100}});
    curve.Select(1);
    EXPECT_EQ(curve.MoveSelected({50, 5}), MoveResult::Skipped);
    // An inner point is held within columns 1 to 99, so 130 becomes 99, which is taken.
    EXPECT_EQ(curve.MoveSelected({130, 5}), MoveResult::Blocked);
    EXPECT_EQ(curve.MoveSelected({60, -9}), MoveResult::Moved);
    EXPECT_EQ(curve.Points(), (Points{{0, 0}, {50, 50}, {60, 0}, {99, 99}, {100, 100}}));
    EXPECT_EQ(curve.MoveSelected({-9, 130}), MoveResult::Moved);

    curve.Select(4);
    // An end point keeps its column and takes only the new height.
    EXPECT_EQ(curve.MoveSelected({30, 40}), MoveResult::Moved);
    EXPECT_EQ(curve.Points(), (Points{{0, 0}, {1, 100}, {50, 50}, {99, 99}, {100, 40}}));
}

TEST(CurvePoints, TheSelectionFollowsItsPointThroughRemovalsAndFlips)
{
    CurvePoints curve = With({{0, 0}, {10, 5}, {20, 30}, {70, 60}, {100, 90}});
    EXPECT_EQ(curve.HitTest({17, 33}), 2);
    // The hit area is half open: 3 to the left or 3 more in y still hits, 3 to the right or 3 less
    // in y does not.
    EXPECT_EQ(curve.HitTest({23, 30}), std::nullopt);
    EXPECT_EQ(curve.HitTest({20, 27}), std::nullopt);
    curve.Select(2);
    EXPECT_FALSE(curve.Remove(0));
    EXPECT_FALSE(curve.Remove(4));
    EXPECT_TRUE(curve.Remove(1));

    curve.Flip(CurveFlip::UpsideDown);
    EXPECT_EQ(curve.Points(), (Points{{0, 100}, {20, 70}, {70, 40}, {100, 10}}));
    curve.Flip(CurveFlip::LeftToRight);
    EXPECT_EQ(curve.Points(), (Points{{0, 10}, {30, 40}, {80, 70}, {100, 100}}));
    // Removing point 1 took the selection from 2 to 1; the mirroring of four points then turns 1
    // into 3 - 1 = 2.
    EXPECT_EQ(curve.Selected(), 2);
    curve.Flip(CurveFlip::Both);
    EXPECT_EQ(curve.Points(), (Points{{0, 0}, {20, 30}, {70, 60}, {100, 90}}));

    EXPECT_TRUE(curve.Remove(1));
    EXPECT_EQ(curve.Selected(), std::nullopt);
}

} // namespace
