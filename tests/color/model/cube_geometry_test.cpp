/*
 * Pins down the geometry of the color cube with fixed numbers: a window is divided into plane and
 * bar, a point on the hexagon becomes a face and three components, and a color becomes marker
 * points again. Several tests share one cube whose center is (105, 106) in client coordinates and
 * (100, 100) in plane coordinates. The last tests cover drags, first along one axis and then among
 * markers that lie on top of each other.
 */
#include "color/model/cube_geometry.h"

#include <gtest/gtest.h>

namespace {

// A 200 x 200 plane at (5, 6).
const SpaceLayout kLayout = ComputeCubeLayout(240, 212);
// Must stay below kLayout, because objects at namespace scope in one file are initialized in the
// order of their definitions. The second argument holds the maximum of each component.
const CubeGeometry kCube(kLayout, {255, 255, 255});

} // namespace

TEST(CubeGeometry, LayoutDividesTheWindow)
{
    EXPECT_EQ(kLayout.origin, (PixelPoint{5, 6}));
    EXPECT_EQ((std::array{kLayout.planeWidth, kLayout.planeHeight, kLayout.gap, kLayout.barWidth, kLayout.barHeight,
                          kLayout.markerHalfSize, kLayout.barMarkerWidth, kLayout.barMarkerHeight}),
              (std::array{200, 200, 10, 20, 200, 6, 26, 8}));

    // Twenty more rows add 21 to the cube's plane but 20 to its bar.
    const SpaceLayout twentyApart = ComputeCubeLayout(240, 232);
    EXPECT_EQ(twentyApart.planeHeight, 221);
    EXPECT_EQ(twentyApart.barHeight, 220);
    EXPECT_EQ(ComputeSpaceLayout(240, 232).planeHeight, 220);
}

TEST(CubeGeometry, PointsLieOnFacesAtTheirDistances)
{
    using enum CubeFace;
    // A point on an edge between two faces has one owner: the upright axis belongs to UpperLeft,
    // and the two lower axes belong to the upper faces, not to Bottom. The lower axes are
    // hypot(100, 50) = 111.803 pixels long.
    const std::tuple<PixelPoint, CubeFace, double, double> inside[] = {
        {{105, 106}, UpperLeft, 0, 0},         {{105, 6}, UpperLeft, 100, 0},     {{5, 56}, UpperLeft, 100, 111.803},
        {{205, 56}, UpperRight, 100, 111.803}, {{60, 60}, UpperLeft, 68, 50.537}, {{105, 180}, Bottom, 82.734, 82.734},
        {{145, 126}, UpperRight, 0, 44.721},   {{65, 126}, UpperLeft, 0, 44.721},
    };
    for (const auto& [point, face, first, second] : inside)
    {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        ASSERT_EQ(kCube.HitTestFace(point), face);
        EXPECT_NEAR(kCube.FacePointToValues(face, point)->at(0), first, 0.001);
        EXPECT_NEAR(kCube.FacePointToValues(face, point)->at(1), second, 0.001);
    }
    for (const PixelPoint point : {PixelPoint{104, 5}, {206, 100}, {4, 100}, {190, 20}, {20, 190}, {190, 190}})
        EXPECT_FALSE(kCube.PickFacePoint(point)) << point.x << ", " << point.y;

    // Distances turn into components in proportion to the axis length: 68 / 100 * 255 gives 173,
    // and 50.537 / 111.803 * 255 gives 115.
    EXPECT_EQ(kCube.PickFacePoint({60, 60}), (CubeComponents{173, 115, 0}));
    EXPECT_EQ(kCube.PickFacePoint({150, 60}), (CubeComponents{173, 0, 115}));
    EXPECT_EQ(kCube.PickFacePoint({105, 6}), (CubeComponents{255, 0, 0}));
}

TEST(CubeGeometry, AColorHasItsPointsOnTheAxesAndFaces)
{
    // The points are in plane coordinates: 128 of 255 puts the first marker 50 pixels above the
    // center, at (100, 50).
    const CubePoints points = kCube.ComputeCubePoints({128, 64, 200});
    EXPECT_EQ(points.onAxis, (std::array<PixelPoint, 3>{{{100, 50}, {74, 112}, {177, 138}}}));
    EXPECT_EQ((std::array{points.x12, points.x23, points.x13, points.x123}),
              (std::array<PixelPoint, 4>{{{74, 63}, {152, 151}, {177, 89}, {152, 102}}}));
    EXPECT_EQ(ConstructionLines(points).size(), 9u);

    const CubePoints yellow = kCube.ComputeCubePoints({255, 255, 0});
    EXPECT_EQ((std::array{yellow.onAxis[0], yellow.onAxis[1], yellow.x12}),
              (std::array<PixelPoint, 3>{{{100, 0}, {0, 149}, {0, 50}}}));
    EXPECT_TRUE(ConstructionLines(kCube.ComputeCubePoints({2, 0, 1})).empty());
}

// The sizes are those of the two dialogs at 96 dots per inch, where a press on an edge projects beyond the vertex.
TEST(CubeGeometry, APressPicksWhatThePixelShowsAndNeverMoreThanTheMaximum)
{
    for (const SpaceLayout& layout : {ComputeCubeLayout(203, 203), ComputeCubeLayout(191, 211)})
    {
        const CubeGeometry cube(layout, {255, 255, 255});
        int shownPixels = 0;
        for (int pixel = 0; pixel < (layout.planeWidth + 1) * (layout.planeHeight + 1); ++pixel)
        {
            const PixelPoint at{pixel % (layout.planeWidth + 1), pixel / (layout.planeWidth + 1)};
            // PickFacePoint takes client coordinates, so the origin is added; ColorOfPixel takes
            // plane coordinates.
            const auto picked = cube.PickFacePoint(at + layout.origin);
            const auto shown = cube.ColorOfPixel(at);
            shownPixels += shown.has_value();
            for (int axis = 0; picked && axis < CubeGeometry::kAxes; ++axis)
            {
                ASSERT_LE(picked->at(axis), 255) << at.x << ", " << at.y;
                // Where the pixel shows nothing, the picked value is compared with itself, so
                // there only the limit of 255 counts.
                ASSERT_NEAR(picked->at(axis), shown.value_or(*picked)[axis], 4) << at.x << ", " << at.y;
            }
        }
        // Each of the four corners outside the hexagon is a triangle of 1/16 of the plane, which
        // leaves 3/4.
        const double hexagon = 0.75 * layout.planeWidth * layout.planeHeight;
        EXPECT_NEAR(shownPixels, hexagon, hexagon / 100);
    }
}

TEST(CubeGeometry, AMarkerFollowsThePointerAlongItsAxis)
{
    // The markers of this color are in the client rows 118 and 144.
    const CubeComponents color{128, 64, 200};
    // On the lower axes the marker's row replaces the pointer's. For axis 1, x = 70 is 35 left of
    // the center and the row is 12 below it: hypot(35, 12) = 37 of 111.803 pixels gives 84. Beyond
    // the center only the row is left, and 12 pixels give 27.
    const std::tuple<int, PixelPoint, int> cases[] = {
        {0, {0, 56}, 127},  {0, {105, -40}, 255}, {0, {105, 150}, 0}, {1, {70, 0}, 84},
        {1, {-50, 0}, 255}, {1, {150, 0}, 27},    {2, {155, 0}, 143}, {2, {20, 0}, 86},
    };
    for (const auto& [axis, point, value] : cases)
        EXPECT_EQ(kCube.AxisPointToValue(axis, point, color), value) << axis << ": " << point.x << ", " << point.y;
}

TEST(CubeGeometry, TheFirstMoveChoosesAmongStackedMarkers)
{
    using enum CubeDragMode;
    const PixelPoint moves[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    // The results stand in the order of the moves, where a negative y is upward. No move at all
    // leaves a pair undecided, but settles three stacked markers on Axis3.
    const std::pair<CubeDragMode, std::array<CubeDragMode, 9>> cases[] = {
        {DragModeForMarkers(true, true, true), {Axis1, Axis1, Axis1, Axis2, Axis3, Axis3, Axis2, AllAxes, Axis3}},
        {DragModeForMarkers(false, true, true), {Axes23, Axis2, Axis3, Axis2, Axes23, Axis3, Axis2, Axes23, Axis3}},
        {DragModeForMarkers(true, true, false), {Axis1, Axis2, Axis1, Axis2, Axes12, Axes12, Axis2, Axis2, Axis2}},
        {DragModeForMarkers(true, false, true), {Axis1, Axis1, Axis3, Axes13, Axes13, Axis3, Axis3, Axis3, Axis3}},
    };
    for (const auto& [mode, results] : cases)
    {
        for (std::size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(ResolveOverlap(mode, moves[i]), results[i]) << static_cast<int>(mode) << ", move " << i;
    }
}
