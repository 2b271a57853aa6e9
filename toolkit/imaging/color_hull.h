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

    explicit ColorHull(std::span<const Rgb> colors);

    // Whether the body is a solid that holds the colour, on its surface or inside.
    bool Holds(const Point& color) const;
    bool Holds(int red, int green, int blue) const;
    // Whether it holds every colour of the cube, as a palette with the cube's eight corners does.
    bool HoldsCube() const;
    // The colour of the body that lies nearest: the colour itself when the body holds it.
    Point Nearest(const Point& color) const;
    // The outward direction, of length 1, of the face of a solid whose plane a colour inside it comes nearest to.
    Point Outward(const Point& color) const;

private:
    using Corner = std::array<int, 3>;
    // The outside of a face of a solid: normal . colour > offset.
    struct Plane
    {
        std::array<std::int64_t, 3> normal;
        std::int64_t offset;
    };
    struct Triangle
    {
        Corner a, b, c;
    };

    void BuildSolid(const std::vector<Corner>& corners, const std::array<std::size_t, 4>& first);
    void BuildPolygon(const std::vector<Corner>& corners, const std::array<std::int64_t, 3>& normal);

    std::vector<Plane> m_planes;     // of a solid only
    std::vector<Triangle> m_surface; // a solid's faces, or a flat body's triangles
    std::vector<Corner> m_line;      // the ends of a line, or a single point
};

} // namespace imaging
