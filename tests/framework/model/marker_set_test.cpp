/*
 * Checks the model behind a slider with several markers, without any window. Conversions between
 * values, pixels, labels and color table entries come first, then what dragging does to a set. A
 * drag runs through Grab, any number of DragTo calls and one Drop; values are compared both before
 * and after the Drop, because a marker may be out of order until then. The rules set up front
 * decide whether markers stop at their neighbors.
 */
#include "framework/model/marker_set.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Values = std::vector<double>;

// These tell DragTo how to treat a value the markers can't take: inside, the move is ignored;
// outside, it is cut to the limit.
constexpr bool kInside = true;
constexpr bool kOutside = false;

MarkerSet Markers(const Values& values, bool stopAtNeighbors)
{
    MarkerSet markers;
    markers.SetRules({0, 1000}, stopAtNeighbors);
    for (const double value : values)
        markers.InsertMarker(value);
    return markers;
}

TEST(MarkerSet, RoundsValuesForPixelsDialogsAndLabels)
{
    EXPECT_EQ(RoundToDecimals(2.45, 1), 2.5);
    EXPECT_EQ(RoundToDecimals(-2.5, 0), -2);

    const struct
    {
        // The integer and the label differ below zero: -12.7 becomes -12 as an integer, its
        // fraction dropped, but reads -13. A value that rounds to zero has to lose its minus sign,
        // so -0.3 reads 0 and not -0.
        double value;
        int integer;
        std::wstring label;
        std::wstring longLabel;
    } cases[] = {
        {333.4, 333, L"333", L"333.4"}, {332.5, 333, L"333", L"332.5"},       {-12.7, -12, L"-13", L"-12.7"},
        {-0.3, 0, L"0", L"-0.3"},       {-2048, -2048, L"-2048", L"-2048.0"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MarkerValueToInt(c.value), c.integer);
        EXPECT_EQ(FormatMarkerValue(c.value, 0), c.label);
        EXPECT_EQ(FormatMarkerValue(c.value, 1), c.longLabel);
    }
}

TEST(MarkerSet, AxisRunsEitherWayAndSurvivesHavingNoLength)
{
    const ValueAxis upwards{{-1000, 1000}, 310, -300};
    // A negative length runs the axis upwards: 500 is 1500 of 2000 along, so 310 - 225 = 85.
    EXPECT_EQ(upwards.ToPixel(500), 85);
    EXPECT_EQ(upwards.ToValue(309), -993.3);
    // Pixels past the end are not limited here; -5 lies 315 along an axis of 300 and gives 1100.
    EXPECT_EQ(upwards.ToValue(-5), 1100);

    // An empty range or an axis of no length would mean dividing by zero; the start of the axis or
    // the minimum is given instead.
    EXPECT_EQ((ValueAxis{{7, 7}, 10, 300}.ToPixel(7)), 10);
    EXPECT_EQ((ValueAxis{{7, 9}, 10, 0}.ToValue(40)), 7);
}

TEST(MarkerSet, RampStepsInIntegersWrapsNegativesAndStaysInItsTable)
{
    // The step per pixel is an integer division, 999 / 100 = 9, so the ramp ends at 991, short of
    // 1099. With only 50 values over 100 pixels the step is 0 and the whole ramp shows one entry.
    EXPECT_EQ(RampEntry(100, 1099, 100, 99, 4096), 100 + 99 * 9);
    EXPECT_EQ(RampEntry(100, 150, 100, 99, 4096), 100);
    // A negative value counts from the end of the table: 4096 - 2048.
    EXPECT_EQ(RampEntry(-2048, 0, 100, 0, 4096), 2048);
    EXPECT_EQ(RampEntry(0, 65535, 100, 99, 256), 255);
    // The span doesn't fit an int, and the start is still negative after wrapping, so it is held
    // at entry 0.
    EXPECT_EQ(RampEntry(INT_MIN, INT_MAX, 2, 0, 256), 0);
}

TEST(MarkerSet, StraysGoToTheMinimumAndMarkersBoundTheSegments)
{
    MarkerSet markers = Markers({1500, 600, 300}, true);
    markers.ResetStrayMarkers();
    // 1500 is out of range and goes to 0, which also makes it the first in order.
    EXPECT_EQ(markers.Values(), (Values{0, 300, 600}));

    for (const auto& [value, segment] : {std::pair{0, 0u}, {1, 1u}, {300, 1u}, {301, 2u}, {600, 3u}})
        EXPECT_EQ(markers.SegmentAt(value), segment) << value;
}

TEST(MarkerSet, DragsAndDrops)
{
    const struct
    {
        const char* name;
        Values start;
        bool stop;
        // Indices of all markers under the pointer. In a pile the first move picks one, the last
        // for upwards and the first for downwards, and that choice holds for the rest of the drag.
        std::vector<std::size_t> grabbed;
        bool moveAll;
        bool inside;
        Values path; // dropped at the last
        Values dragged;
        Values dropped;
    } cases[] = {
        {"stops at a neighbor", {200, 600}, true, {0}, false, kOutside, {900}, {600, 600}, {600, 600}},
        {"passes and is refiled", {200, 600}, false, {0}, false, kOutside, {900}, {900, 600}, {600, 900}},
        {"pile opens up", {500, 500, 500}, true, {0, 1, 2}, false, kInside, {700}, {500, 500, 700}, {500, 500, 700}},
        {"pile opens down", {500, 500}, true, {0, 1}, false, kInside, {300}, {300, 500}, {300, 500}},
        {"pile opens once", {500, 500}, true, {0, 1}, false, kInside, {300, 600, 700}, {500, 500}, {500, 500}},
        {"limited outside", {200}, true, {0}, false, kOutside, {-50}, {0}, {0}},
        {"ignored inside", {200}, true, {0}, false, kInside, {-50}, {200}, {0}},
        {"all move", {200, 600}, true, {1}, true, kInside, {500}, {100, 500}, {100, 500}},
        {"all ignored inside", {200, 600}, false, {1}, true, kInside, {300}, {200, 600}, {200, 300}},
        {"all limited outside", {200, 600}, true, {1}, true, kOutside, {300}, {0, 400}, {0, 400}},
        // A pointer that runs ahead of a narrow group, up or down, takes it on by the gap at every step.
        {"all pass up", {100, 110}, true, {0}, true, kOutside, {130, 160, 190, 400}, {140, 150}, {140, 150}},
        {"all pass down", {100, 110}, true, {1}, true, kInside, {90, 50, 20}, {70, 80}, {70, 80}},
        {"nothing grabbed", {200}, true, {}, false, kInside, {300}, {200}, {200}},
    };
    for (const auto& c : cases)
    {
        MarkerSet markers = Markers(c.start, c.stop);
        markers.Grab(c.grabbed, c.moveAll);
        for (const double value : c.path)
            markers.DragTo(value, c.inside);
        EXPECT_EQ(markers.Values(), c.dragged) << c.name;
        // Drop takes the pointer's last value even if DragTo ignored it: -50 inside leaves the
        // marker at 200 during the drag, and the drop puts it at 0.
        markers.Drop(c.path.back());
        EXPECT_EQ(markers.Values(), c.dropped) << c.name;
    }
}

// An owner that keeps two markers apart moves the neighbour away from the one held at it; that must not pull the held
// one along at every further move of the pointer, or the two creep up the range together.
TEST(MarkerSet, AHeldMarkerStaysWhereItStoppedWhenItsNeighborMovesOn)
{
    MarkerSet markers = Markers({200, 600}, true);
    markers.Grab({0}, false);
    markers.DragTo(900, kOutside);
    markers.SetValue(1, 601);
    markers.DragTo(950, kOutside);
    markers.DragTo(960, kOutside);
    EXPECT_EQ(markers.Values(), (Values{600, 601}));
    // The drop is at 960, yet the marker keeps 600, where it was held, and does not close up to
    // 601.
    markers.Drop(960);
    EXPECT_EQ(markers.Values(), (Values{600, 601}));

    // Brought back between its neighbours it follows the pointer again, and is then stopped by the neighbour anew.
    markers.Grab({0}, false);
    markers.DragTo(400, kOutside);
    markers.SetValue(1, 650);
    markers.DragTo(900, kOutside);
    EXPECT_EQ(markers.Values(), (Values{650, 650}));
}

} // namespace
