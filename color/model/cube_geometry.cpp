/*
 * Converts between three-component colors and points in a flat picture of the color cube. The
 * constructor lays three axes from the center to their vertices, and the conversions measure along
 * them. ComputeCubePoints goes from color to points. The way back is ColorOfPixel, in integers and
 * plane coordinates, or PickFacePoint, which finds the face, projects the point onto its two axes
 * and scales the distances. Client coordinates are plane coordinates plus m_origin, so the two
 * must not be mixed. The free functions choose which lines to draw and which axis a drag moves.
 */
#include "color/model/cube_geometry.h"

#include <algorithm>

namespace {

constexpr int kUp = 0;
constexpr int kLeft = 1;
constexpr int kRight = 2;

// By CubeFace.
constexpr std::array<int, 2> kFaceAxes[] = {{kUp, kLeft}, {kLeft, kRight}, {kUp, kRight}};

int Cross(PixelPoint a, PixelPoint b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

// MakeAxis reads m_center, so m_center must stay declared before m_axes: members are initialized
// in the order of their declaration.
CubeGeometry::CubeGeometry(const SpaceLayout& layout, const CubeComponents& maxima)
    : m_origin(layout.origin), m_center{layout.planeWidth / 2, layout.planeHeight / 2},
      m_axes{MakeAxis({m_center.x, 0}, maxima[kUp]), MakeAxis({0, layout.planeHeight * 3 / 4}, maxima[kLeft]),
             MakeAxis({layout.planeWidth, layout.planeHeight * 3 / 4}, maxima[kRight])}
{
}

CubeGeometry::Axis CubeGeometry::MakeAxis(PixelPoint vertex, int maximum) const
{
    return {vertex, PointDistance(m_center.x, m_center.y, vertex.x, vertex.y),
            LineSlope(vertex.x, vertex.y, m_center.x, m_center.y), maximum};
}

PixelPoint CubeGeometry::PointOnAxis(int axis, int value) const
{
    const auto& [vertex, length, slope, maximum] = m_axes[axis];
    // On an axis 100 long, value 128 of 255 gives radius 50. Truncation can put a small value on
    // the center itself, which ConstructionLines then treats as 0.
    const int radius = static_cast<int>(value * length / maximum);
    return IntersectCircleLine(m_center.x, m_center.y, vertex.x, vertex.y, radius, length);
}

// Where the lines through two points, each parallel to an axis, cross.
PixelPoint CubeGeometry::Meet(PixelPoint first, int firstAxis, PixelPoint second, int secondAxis) const
{
    return IntersectLines(LineThrough(first, m_axes[firstAxis].slope), LineThrough(second, m_axes[secondAxis].slope));
}

PixelPoint CubeGeometry::ProjectOntoAxis(PixelPoint point, int axis, int alongAxis) const
{
    return Meet(m_center + m_origin, axis, point, alongAxis);
}

double CubeGeometry::DistanceFromCenter(PixelPoint point) const
{
    const PixelPoint center = m_center + m_origin;
    return PointDistance(center.x, center.y, point.x, point.y);
}

CubePoints CubeGeometry::ComputeCubePoints(const CubeComponents& color) const
{
    const PixelPoint a1 = PointOnAxis(kUp, color[kUp]);
    const PixelPoint a2 = PointOnAxis(kLeft, color[kLeft]);
    const PixelPoint a3 = PointOnAxis(kRight, color[kRight]);
    // Each crossing is the fourth corner of a parallelogram: x12 lies from a1 along the left axis
    // and from a2 along the upright one.
    const PixelPoint x12 = Meet(a1, kLeft, a2, kUp);
    const PixelPoint x23 = Meet(a2, kRight, a3, kLeft);
    const PixelPoint x13 = Meet(a1, kRight, a3, kUp);
    return {m_center, {a1, a2, a3}, x12, x23, x13, Meet(x23, kUp, x12, kRight)};
}

std::optional<CubeComponents> CubeGeometry::ColorOfPixel(PixelPoint pixel) const
{
    // The pixel is a sum of shares of a face's two edges, and each share is a ratio of areas.
    const PixelPoint offset = pixel - m_center;
    for (const auto [first, second] : kFaceAxes)
    {
        const PixelPoint firstEdge = Vertex(first) - m_center;
        const PixelPoint secondEdge = Vertex(second) - m_center;
        const int signedArea = Cross(firstEdge, secondEdge);
        // The sign depends on which way round the edges lie. With the area made positive, one
        // range check from 0 to area serves all three faces.
        const int sign = signedArea < 0 ? -1 : 1;
        const int area = sign * signedArea;
        const int firstShare = sign * Cross(offset, secondEdge);
        const int secondShare = sign * Cross(firstEdge, offset);
        // A face without area is skipped here, before the divisions below. On an edge that two
        // faces share, the earlier one in the table wins.
        if (area == 0 || std::min(firstShare, secondShare) < 0 || std::max(firstShare, secondShare) > area)
            continue;

        CubeComponents color{};
        // Half the area is added to round to the nearest value: share 30 of area 100 with maximum
        // 255 gives (7650 + 50) / 100 = 77.
        color[first] = (firstShare * m_axes[first].maximum + area / 2) / area;
        color[second] = (secondShare * m_axes[second].maximum + area / 2) / area;
        return color;
    }
    return std::nullopt;
}

CubeFace CubeGeometry::HitTestFace(PixelPoint point) const
{
    const auto isBetweenSides = [&](PixelPoint p) {
        return p.x >= Vertex(kLeft).x + m_origin.x && p.x <= Vertex(kRight).x + m_origin.x;
    };
    if (!isBetweenSides(point))
        return CubeFace::None;

    const bool inRightHalf = point.x > m_center.x + m_origin.x;
    const int nearAxis = inRightHalf ? kRight : kLeft;
    const int farAxis = inRightHalf ? kLeft : kRight;
    // Below the axis on its own side, a point can only be on the bottom face. There its share
    // along the near axis is the larger one, so checking that share bounds both. A point on the
    // axis itself counts as an upper face.
    if (ProjectOntoAxis(point, nearAxis, kUp).y < point.y)
        return isBetweenSides(ProjectOntoAxis(point, nearAxis, farAxis)) ? CubeFace::Bottom : CubeFace::None;
    if (ProjectOntoAxis(point, kUp, nearAxis).y < Vertex(kUp).y + m_origin.y)
        return CubeFace::None;
    return inRightHalf ? CubeFace::UpperRight : CubeFace::UpperLeft;
}

std::optional<std::array<double, 2>> CubeGeometry::FacePointToValues(CubeFace face, PixelPoint point) const
{
    // None is 3 and would index past the table's three faces.
    if (face == CubeFace::None)
        return std::nullopt;
    const auto [first, second] = kFaceAxes[static_cast<int>(face)];
    return std::array{DistanceFromCenter(ProjectOntoAxis(point, first, second)),
                      DistanceFromCenter(ProjectOntoAxis(point, second, first))};
}

std::optional<CubeComponents> CubeGeometry::PickFacePoint(PixelPoint point) const
{
    const CubeFace face = HitTestFace(point);
    const auto distances = FacePointToValues(face, point);
    if (!distances)
        return std::nullopt;

    CubeComponents color{};
    for (const int side : {0, 1})
    {
        // On a face's edge the rounded projection can lie beyond the vertex.
        const int index = kFaceAxes[static_cast<int>(face)][side];
        const Axis& axis = m_axes[index];
        const double distance = (*distances)[side];
        // Unlike ColorOfPixel this truncates: distance 50 on an axis 100 long gives 127 of 255,
        // not 128.
        color[index] = distance < axis.length ? static_cast<int>(distance * axis.maximum / axis.length) : axis.maximum;
    }
    return color;
}

int CubeGeometry::AxisPointToValue(int axis, PixelPoint point, const CubeComponents& color) const
{
    const PixelPoint center = m_center + m_origin;
    const int markerRow = PointOnAxis(axis, color[axis]).y + m_origin.y;
    // The point is held to the axis's own side of the center, since a distance has no sign and
    // would grow again beyond it. On the slanted axes the row still counts: with the marker 40
    // rows below the center, a cursor past the center gives distance 40, not 0.
    const PixelPoint reached = axis == kUp     ? PixelPoint{center.x, std::min(point.y, center.y)}
                               : axis == kLeft ? PixelPoint{std::min(point.x, center.x), markerRow}
                                               : PixelPoint{std::max(point.x, center.x), markerRow};
    return static_cast<int>(std::min(1.0, DistanceFromCenter(reached) / m_axes[axis].length) * m_axes[axis].maximum);
}

std::vector<CubeSegment> ConstructionLines(const CubePoints& points)
{
    const auto& [a1, a2, a3] = points.onAxis;
    // A point on the center makes lines fold together. With only axes 1 and 3 in use, x123 falls
    // on x13, so the line from x23 to x123 already joins a3 and x13. That is why the line from x13
    // to a3 also needs has2.
    const bool has1 = a1 != points.center;
    const bool has2 = a2 != points.center;
    const bool has3 = a3 != points.center;

    std::vector<CubeSegment> lines;
    const auto add = [&](bool wanted, PixelPoint from, PixelPoint to) {
        if (wanted)
            lines.push_back({from, to});
    };
    add(has1, a1, points.x12);
    add(has2, points.x12, a2);
    add(has2, a2, points.x23);
    add(has3, points.x23, points.x123);
    add(has1, points.x123, points.x12);
    add(has1 && has3, points.x123, points.x13);
    add(has2 && has3, points.x13, a3);
    add(has3, a3, points.x23);
    add(has1 && has2, a1, points.x13);
    return lines;
}

CubeDragMode DragModeForMarkers(bool onFirst, bool onSecond, bool onThird)
{
    using enum CubeDragMode;
    // The index has one bit per marker: the first and third give 1 + 4 = 5, which is Axes13.
    constexpr CubeDragMode kByMarkers[] = {None, Axis1, Axis2, Axes12, Axis3, Axes13, Axes23, AllAxes};
    return kByMarkers[onFirst + 2 * onSecond + 4 * onThird];
}

CubeDragMode ResolveOverlap(CubeDragMode mode, PixelPoint move)
{
    using enum CubeDragMode;
    const auto sideways = [&](CubeDragMode undecided) { return move.x < 0 ? Axis2 : move.x > 0 ? Axis3 : undecided; };
    const auto upOrDown = [&](CubeDragMode lower) { return move.y < 0 ? Axis1 : move.y > 0 ? lower : mode; };
    switch (mode)
    {
    case AllAxes: return move.y < 0 ? Axis1 : sideways(move.y == 0 ? Axis3 : mode);
    case Axes23: return sideways(mode);
    // Left wins over up here: the move (-1, -9) takes axis 2, while (4, -2) takes axis 1.
    case Axes12: return move.x < 0 ? Axis2 : upOrDown(Axis2);
    case Axes13: return move.x > 0 ? Axis3 : upOrDown(Axis3);
    default: return mode;
    }
}
