#pragma once

#include "toolkit/imaging/pixel.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace imaging {

// The colours that mixes of a palette's entries can show: the smallest convex body that holds the entries. It may be
// a solid, a flat polygon, a line or a point.
class ColorHull
{
public:
    using Point = std::array<double, 3>;
    using Corner = std::array<int, 3>;

    explicit ColorHull(std::span<const Rgb> colors);

    // Whether the body is a solid that holds the colour, on its surface or inside.
    bool Holds(const Point& color) const;
    // Whether it holds every colour of the box from the lowest corner to side - 1 levels above it on each axis.
    bool HoldsBox(const Corner& lowest, int side) const;
    // The colours that no mix of the others shows: the corners of the body. A linear measure is largest at one of them.
    std::span<const Corner> Corners() const { return m_corners; }
    // The colour of the body that lies nearest: the colour itself when the body holds it.
    Point Nearest(const Point& color) const;
    // The outward direction, of length 1, of the face of a solid whose plane a colour inside it comes nearest to.
    Point Outward(const Point& color) const;

private:
    // The outside of a face of a solid: normal . colour > offset.
    struct Plane
    {
        std::array<std::int64_t, 3> normal;
        std::int64_t offset;
        Point realNormal; // the same, for tests of points
        double realOffset;
        double squaredLength; // of the normal
        double length;
        // How far the normal reaches along each axis where it points up it: what a box adds to its lowest corner.
        std::int64_t upward;
    };
    struct Triangle
    {
        Point a, b, c;
        Point ab, ac; // the edges from a
    };

    static Triangle MakeTriangle(const Corner& a, const Corner& b, const Corner& c);

    void BuildSolid(const std::vector<Corner>& corners, const std::array<std::size_t, 4>& first);
    void BuildPolygon(const std::vector<Corner>& corners, const std::array<std::int64_t, 3>& normal);

    std::vector<Plane> m_planes;     // of a solid only
    std::vector<Triangle> m_surface; // a solid's faces, or a flat body's triangles
    std::vector<Corner> m_line;      // the ends of a line, or a single point
    std::vector<Corner> m_corners;
};

} // namespace imaging
