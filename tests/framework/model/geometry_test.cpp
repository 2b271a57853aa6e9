/*
 * Checks the plane geometry helpers with cases small enough to work out by hand. Screen
 * coordinates are used throughout, so y grows downwards. Whether a helper rounds or truncates
 * differs from one to the next, and the expected pixels pin that down.
 */
#include "framework/model/geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, RoundHalfUpGoesByTheFirstDecimalDigit)
{
    // A first decimal digit below 5 goes to the integer below and 5 or more to the one above, so
    // -2.4 gives -3 while -2.5 gives -2. Later digits don't count, and 1e30 is held at the largest
    // int.
    const std::pair<double, int> cases[] = {{2.5, 3}, {2.45, 2}, {-2.5, -2},       {-2.4, -3},
                                            {7, 7},   {-7, -7},  {1e30, INT32_MAX}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfUp(value), rounded) << value;
}

TEST(Geometry, LinesMeetWhicheverComesFirst)
{
    const Line vertical = LineThrough({7, 99}, LineSlope(7, 0, 7, 5));
    const Line level = LineThrough({0, 10}, LineSlope(0, 10, 4, 10));
    const Line falling = LineThrough({2, 3}, LineSlope(2, 3, 6, 5)); // y = x / 2 + 2
    const Line rising = LineThrough({0, 20}, -1);
    // At x = 7 the falling line is at 5.5, which rounds to 6. Parallel lines have no meeting point
    // and give (0, 0).
    const std::tuple<Line, Line, PixelPoint> cases[] = {
        {vertical, falling, {7, 6}},
        {vertical, level, {7, 10}},
        {level, falling, {16, 10}},
        {falling, rising, {12, 8}},
        {rising, LineThrough({5, 5}, -1), {0, 0}},
    };
    for (const auto& [first, second, point] : cases)
    {
        EXPECT_EQ(IntersectLines(first, second), point);
        EXPECT_EQ(IntersectLines(second, first), point);
    }
}

TEST(Geometry, CircleMeetsTheLineBetweenItsEnds)
{
    const std::pair<PixelPoint, PixelPoint> cases[] = {
        {{100, 50}, {100, 89}}, {{100, 150}, {100, 111}}, {{140, 130}, {108, 106}}, {{60, 130}, {91, 106}}};
    // Each end lies 50 from the center. For (140, 130) the point at radius 11 is (108.8, 106.6),
    // and the fractions are cut off.
    for (const auto& [end, point] : cases)
        EXPECT_EQ(IntersectCircleLine(100, 100, end.x, end.y, 11, 50), point) << end.x << ", " << end.y;
}

TEST(Geometry, AnglesRunCounterClockwiseOnTheScreen)
{
    EXPECT_EQ(PolarToPoint(0, 10, 50, 50), (PixelPoint{60, 50}));
    EXPECT_EQ(PolarToPoint(135, 10, 50, 50), (PixelPoint{43, 43}));

    const std::pair<PixelPoint, int> cases[] = {{{50, 50}, 0}, {{50, 40}, 90}, {{40, 50}, 180}, {{60, 60}, -45}};
    for (const auto& [point, degrees] : cases)
        EXPECT_EQ(static_cast<int>(RadToDeg(VectorAngle(point.x, point.y, 50, 50))), degrees);
}

TEST(Geometry, TransformScalesThenTurnsThenMoves)
{
    // (10, 4) from the center is scaled to (20, 2), and a quarter turn makes that (2, -20).
    const RotateScaleTransform transform = InitRotateScaleTransform(90, {200, 50}, {3, 7}, {100, 100});
    // Adding the center and the shift of (3, 7) gives 100 + 2 + 3 and 100 - 20 + 7.
    EXPECT_EQ(TransformPoint(transform, {110, 104}), (PixelPoint{105, 87}));
}
