#pragma once

#include "color/model/space_layout.h"

#include <array>
#include <optional>
#include <vector>

// The three components of a cube's color, or their maxima, in the order of the axes: up, down left, down right.
using CubeComponents = std::array<int, 3>;

// Each face is spanned by two axes, and on it the third component is 0.
enum class CubeFace
{
    UpperLeft = 0,
    Bottom = 1,
    UpperRight = 2,
    None = 3,
};

// Where a color lies in the cube, in plane coordinates: on each axis, on each face, and inside.
struct CubePoints
{
    PixelPoint center;
    std::array<PixelPoint, 3> onAxis;
    PixelPoint x12, x23, x13, x123;
};

// A color cube seen along its gray diagonal. The corner where all components are 0 lies at the center of the plane and
// the three faces that meet there surround it as a hexagon. Points are in client coordinates unless said.
class CubeGeometry
{
public:
    static constexpr int kAxes = 3;

    CubeGeometry(const SpaceLayout& layout, const CubeComponents& maxima);

    // In plane coordinates.
    PixelPoint Center() const { return m_center; }
    PixelPoint Vertex(int axis) const { return m_axes[axis].vertex; }
    CubePoints ComputeCubePoints(const CubeComponents& color) const;

    // The color that a pixel of the plane shows; none outside the hexagon. In integers: it is asked for every pixel.
    std::optional<CubeComponents> ColorOfPixel(PixelPoint pixel) const;

    CubeFace HitTestFace(PixelPoint point) const;

    // The distances from the center along the face's two axes, the lower-numbered first.
    std::optional<std::array<double, 2>> FacePointToValues(CubeFace face, PixelPoint point) const;

    std::optional<CubeComponents> PickFacePoint(PixelPoint point) const;

    // The component that dragging the marker of `axis`, now at `color`, to the point gives. The upright axis reads
    // only the point's row. The others read only its column and measure from the marker's present row, so the marker
    // walks along its axis as the drag goes on.
    int AxisPointToValue(int axis, PixelPoint point, const CubeComponents& color) const;

private:
    struct Axis
    {
        PixelPoint vertex;
        double length;
        double slope;
        int maximum;
    };

    Axis MakeAxis(PixelPoint vertex, int maximum) const;
    PixelPoint PointOnAxis(int axis, int value) const;
    PixelPoint Meet(PixelPoint first, int firstAxis, PixelPoint second, int secondAxis) const;
    PixelPoint ProjectOntoAxis(PixelPoint point, int axis, int alongAxis) const;
    double DistanceFromCenter(PixelPoint point) const;

    PixelPoint m_origin;
    PixelPoint m_center;
    std::array<Axis, kAxes> m_axes;
};

// The lines that join a color's points through the cube. Those that would lie on another are left out, since they
// are drawn with exclusive-or and would cancel it.
struct CubeSegment
{
    PixelPoint from, to;
};
std::vector<CubeSegment> ConstructionLines(const CubePoints& points);

// What a drag in a cube window moves.
enum class CubeDragMode
{
    Axis1,
    Axis2,
    Axis3,
    Bar,
    AllAxes, // from here on markers lie on one another, and the first move decides between them
    Axes13,
    Axes12,
    Axes23,
    None,
};

CubeDragMode DragModeForMarkers(bool onFirst, bool onSecond, bool onThird);

// Up takes axis 1, left axis 2 and right axis 3, as far as they are among the candidates; down takes the lower axis.
// A move that does not tell them apart leaves the mode as it is.
CubeDragMode ResolveOverlap(CubeDragMode mode, PixelPoint move);
