/*
 * Checks the two ways of filling a curve table, from points and from a formula, by their exact
 * values, their shape and the entries they leave alone. Each test fills a table with a marker
 * value, runs a fill on it and reads the entries back. Some tests refill the same table, so later
 * checks see only the latest curve. Refused calls must throw and leave the marker in every entry.
 */
#include "toolkit/imaging/effects/curves.h"
#include "toolkit/imaging/error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace imaging {
namespace {

// Negative, so it cannot be mistaken for a level that a curve writes here.
constexpr int kUntouched = -777;

// A table with room on both sides, so that a write outside first..last shows.
struct Table
{
    // Parentheses matter: braces would make a vector of two elements, the length and the marker.
    explicit Table(int length) : entries(length, kUntouched) {}
    std::vector<int> entries;
    int* data() { return entries.data(); }
};

TEST(Curves, ASplineGoesThroughItsPointsAndStaysSmooth)
{
    Table table(256);
    FillSpline(table.data(), 256, {{0, 0}, {64, 100}, {128, 128}, {255, 255}});
    EXPECT_EQ(table.entries[0], 0);
    EXPECT_EQ(table.entries[64], 100);
    EXPECT_EQ(table.entries[128], 128);
    EXPECT_EQ(table.entries[255], 255);
    // The second difference is the change of slope from one step to the next; a kink at an inner
    // point would exceed 2.
    for (int x = 1; x < 255; ++x)
        ASSERT_LE(std::abs(table.entries[x + 1] - 2 * table.entries[x] + table.entries[x - 1]), 2) << x;

    // Two points give the straight line; the spline is clamped to the table's levels.
    FillSpline(table.data(), 256, {{0, 0}, {255, 255}});
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(table.entries[x], x);
    FillSpline(table.data(), 256, {{0, 0}, {10, 255}, {20, 0}, {255, 255}});
    EXPECT_EQ(*std::ranges::max_element(table.entries), 255);
    EXPECT_EQ(*std::ranges::min_element(table.entries), 0);
    EXPECT_EQ(table.entries[20], 0);
}

TEST(Curves, OnlyTheEntriesFromTheFirstToTheLastPointAreWritten)
{
    Table table(100);
    // The second argument bounds the levels, not the table: 4096 levels go with 100 entries, as
    // the points reach only x = 60.
    FillSpline(table.data(), 4096, {{10, 10}, {50, 3000}, {30, 2000}, {60, 4000}});
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(table.entries[x] == kUntouched, x < 10 || x > 60) << x;
    EXPECT_EQ(table.entries[30], 2000) << "inner points in any order";

    Table line(100);
    // The line takes its end levels from the table itself: halfway from 5 to 45 gives 25 at entry
    // 30.
    line.entries[20] = 5;
    line.entries[40] = 45;
    FillFunction(line.data(), 65536, 20, 40, 1, kFunctionLine);
    EXPECT_EQ(line.entries[19], kUntouched);
    EXPECT_EQ(line.entries[30], 25);
    EXPECT_EQ(line.entries[41], kUntouched);

    Table curve(100);
    // Unlike the line, this kind ignores what the end entries held, here the marker.
    FillFunction(curve.data(), 4096, 0, 99, 50, kFunctionExponential);
    EXPECT_EQ(curve.entries[0], 0);
    EXPECT_EQ(curve.entries[99], 99);
    EXPECT_LT(curve.entries[50], 50);
}

TEST(Curves, FunctionCurvesBendAsTheFactorSays)
{
    Table table(256);
    FillFunction(table.data(), 256, 0, 255, 0, kFunctionExponential);
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(table.entries[x], x);
    // A negative factor lifts the curve above the diagonal, where the positive one above sagged
    // below it.
    FillFunction(table.data(), 256, 0, 255, -50, kFunctionExponential);
    EXPECT_GT(table.entries[128], 128);
    FillFunction(table.data(), 256, 0, 255, 100, kFunctionLogarithmic);
    EXPECT_GT(table.entries[64], 128);
    EXPECT_TRUE(std::ranges::is_sorted(table.entries));
}

TEST(Curves, BadPointsAndRangesAreRefusedBeforeAnyWrite)
{
    // In turn: a lone point, two at one x, ends in falling order, x below 0, and x one past the
    // last entry.
    const std::vector<std::vector<CurvePoint>> badPoints = {
        {{0, 0}}, {{5, 5}, {5, 9}}, {{50, 0}, {10, 255}}, {{-1, 0}, {255, 255}}, {{0, 0}, {256, 255}},
    };
    for (const auto& points : badPoints)
    {
        Table table(256);
        EXPECT_THROW(FillSpline(table.data(), 256, points), Error) << &points - badPoints.data();
        EXPECT_EQ(table.entries, std::vector<int>(256, kUntouched));
    }
    EXPECT_THROW(FillSpline(nullptr, 256, {{0, 0}, {255, 255}}), Error);

    const struct
    {
        // The factor's range depends on the kind: -1 is refused for the logarithm, while the
        // exponential takes -50.
        int length, first, last, factor, kind;
    } badFunctions[] = {
        {256, 10, 5, 1, kFunctionExponential},
        {256, 0, 256, 1, kFunctionExponential},
        {256, -1, 20, 1, kFunctionExponential},
        {256, 0, 255, 101, kFunctionExponential},
        {256, 0, 255, -1, kFunctionLogarithmic},
        {256, 0, 255, 1, 3},
        {0, 0, 0, 0, kFunctionLine},
    };
    for (const auto& bad : badFunctions)
    {
        // Full size even for the row of length 0, so that the length alone causes the refusal.
        Table table(256);
        EXPECT_THROW(FillFunction(table.data(), bad.length, bad.first, bad.last, bad.factor, bad.kind), Error)
            << &bad - badFunctions;
        EXPECT_EQ(table.entries, std::vector<int>(256, kUntouched));
    }
}

} // namespace
} // namespace imaging
