/*
 * Builds the convex hull of a set of colours and tells whether it holds a colour or a box of
 * colours, which of its points is nearest, and which way leads out. The constructor drops repeats,
 * then seeks corners that span a line, a plane and a solid; how far it gets decides what is
 * filled. A point or line fills m_line, a flat body m_surface alone, and a solid m_surface and
 * m_planes in the same order. Building uses 64-bit integers, while the queries use doubles, apart
 * from HoldsBox.
 */
#include "toolkit/imaging/color_hull.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace imaging {
namespace {

using Vector = std::array<std::int64_t, 3>;

// Widening the first operand carries the subtraction, and the products made from it later, into 64
// bits.
template <class A, class B>
Vector Minus(const A& a, const B& b)
{
    return {std::int64_t{a[0]} - b[0], std::int64_t{a[1]} - b[1], std::int64_t{a[2]} - b[2]};
}

Vector Cross(const Vector& u, const Vector& v)
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

template <class A>
std::int64_t Dot(const Vector& u, const A& v)
{
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

using Point = ColorHull::Point;

Point Along(const Point& from, const Point& step, double t)
{
    return {from[0] + step[0] * t, from[1] + step[1] * t, from[2] + step[2] * t};
}

template <class A>
Point ToPoint(const A& a)
{
    return {double(a[0]), double(a[1]), double(a[2])};
}

Point Difference(const Point& a, const Point& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double Dot(const Point& u, const Point& v)
{
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

double SquaredDistance(const Point& a, const Point& b)
{
    const Point d = Difference(a, b);
    return Dot(d, d);
}

// Projects the point onto the line and clamps the fraction to the segment. From (0,0,0) to
// (10,0,0), the point (5,9,0) gives 50 / 100 = 0.5 and so (5,0,0); a point at x = -3 clamps to the
// first end.
Point NearestOnSegment(const Point& p, const Point& a, const Point& b)
{
    const Point ab = Difference(b, a);
    const double length = Dot(ab, ab);
    // Equal ends would make the division below 0 / 0.
    if (length == 0)
        return a;
    return Along(a, ab, std::clamp(Dot(Difference(p, a), ab) / length, 0.0, 1.0));
}

// The nearest point of a triangle, by the region of its plane in which the point falls (after Ericson's Real-Time
// Collision Detection, 5.1.5). The edges from a are given, as they are the same for every point.
Point NearestOnTriangle(const Point& p, const Point& a, const Point& b, const Point& c, const Point& ab,
                        const Point& ac)
{
    const Point ap = Difference(p, a);
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    // The point lies behind a along both edges, so no other point of the triangle is nearer.
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Point bp = Difference(p, b);
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc, vb and va are the unscaled weights of c, b and a. One that is not positive puts the
    // point on or beyond the edge opposite that corner.
    const double vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the quotient is the fraction along it. With ab =
    // (4,0,0) and the point at x = 1, d1 = 4 and d3 = -12, which gives 4 / 16 = 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return Along(a, ab, d1 / (d1 - d3));
    const Point cp = Difference(p, c);
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return Along(a, ac, d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return Along(b, Difference(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Corners and edges are ruled out, so the foot of the perpendicular lies inside. Dividing by
    // the sum makes the three weights add up to 1.
    const double denominator = 1 / (va + vb + vc);
    const double v = vb * denominator, w = vc * denominator;
    return {a[0] + ab[0] * v + ac[0] * w, a[1] + ab[1] * v + ac[1] * w, a[2] + ab[2] * v + ac[2] * w};
}

} // namespace

ColorHull::ColorHull(std::span<const Rgb> colors)
{
    // Each colour once, in the order given: sorted by colour, then by place, the first of each run is kept.
    std::vector<std::uint64_t> keys(colors.size());
    // Red, green and blue sit above the 32 bits of the place, so sorting brings equal colours
    // together with the earliest first. Colour (1,2,3) at place 5 becomes 0x0001020300000005.
    for (std::size_t index = 0; index < colors.size(); ++index)
        keys[index] = std::uint64_t{colors[index].r} << 48 | std::uint64_t{colors[index].g} << 40 |
                      std::uint64_t{colors[index].b} << 32 | index;
    std::ranges::sort(keys);
    std::vector<std::uint8_t> isRepeat(colors.size());
    for (std::size_t k = 1; k < keys.size(); ++k)
        if (keys[k] >> 32 == keys[k - 1] >> 32)
            isRepeat[keys[k] & 0xFFFFFFFF] = true;
    std::vector<Corner> corners;
    for (std::size_t index = 0; index < colors.size(); ++index)
        if (!isRepeat[index])
            corners.push_back({colors[index].r, colors[index].g, colors[index].b});
    // Without colours the hull is the single point black, so corners[0] exists and Nearest has an
    // answer.
    if (corners.empty())
        corners.push_back({0, 0, 0});

    // The first corners that span a line, a plane and a solid, each the furthest from those before.
    std::array<std::size_t, 4> first{};
    // Yields the first corner with the greatest measure. A measure of 0 means that no corner
    // leaves the point, line or plane found so far, which the tests below use to stop.
    const auto furthest = [&](auto&& measure) {
        std::size_t best = 0;
        std::int64_t most = 0;
        for (std::size_t index = 0; index < corners.size(); ++index)
            if (const std::int64_t value = measure(corners[index]); value > most)
                most = value, best = index;
        return std::pair(best, most);
    };
    const Corner origin = corners[0];
    const auto [second, length] = furthest([&](const Corner& p) { return Dot(Minus(p, origin), Minus(p, origin)); });
    if (length == 0)
    {
        m_line = m_corners = {origin};
        return;
    }
    const Vector direction = Minus(corners[second], origin);
    // The direction is fixed, so the squared length of the cross product grows with the distance
    // from the line. With levels up to 255 it can near 5 * 10^10, more than 32 bits hold.
    const auto [third, area] = furthest([&](const Corner& p) {
        const Vector cross = Cross(direction, Minus(p, origin));
        return Dot(cross, cross);
    });
    if (area == 0)
    {
        // A line: its ends are the corners furthest along it either way.
        const auto along = [&](const Corner& p) { return Dot(direction, Minus(p, origin)); };
        // The origin need not be an end. For (5,5,5), (0,0,0) and (9,9,9) the direction is
        // (-5,-5,-5), the measures are 0, 75 and -60, and the ends are (9,9,9) and (0,0,0).
        m_line = {*std::ranges::min_element(corners, {}, along), *std::ranges::max_element(corners, {}, along)};
        m_corners = m_line;
        return;
    }
    const Vector normal = Cross(direction, Minus(corners[third], origin));
    // The absolute value lets corners on either side of the plane count.
    const auto [fourth, volume] = furthest([&](const Corner& p) { return std::abs(Dot(normal, Minus(p, origin))); });
    if (volume == 0)
    {
        BuildPolygon(corners, normal);
        return;
    }
    first = {0, second, third, fourth};
    BuildSolid(corners, first);
}

// Stores the two edges from a with the corners, so that Nearest need not work them out for each
// colour.
ColorHull::Triangle ColorHull::MakeTriangle(const Corner& a, const Corner& b, const Corner& c)
{
    const Point pa = ToPoint(a), pb = ToPoint(b), pc = ToPoint(c);
    return {pa, pb, pc, Difference(pb, pa), Difference(pc, pa)};
}

// Grows a solid from its first four corners: each further corner that lies outside replaces the faces that it sees
// with faces from their rim to it. Corners are whole levels, so every test is exact.
void ColorHull::BuildSolid(const std::vector<Corner>& corners, const std::array<std::size_t, 4>& first)
{
    struct Face
    {
        std::array<std::uint16_t, 3> corners; // anticlockwise seen from outside
        Vector normal;
        // The normal's dot product with any point of the face; a greater product lies outside.
        std::int64_t offset;
    };
    // The order of the corners decides which way the normal points: swapping b and c turns it
    // round.
    const auto make = [&](std::size_t a, std::size_t b, std::size_t c) {
        Face face{{static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)}, {}, 0};
        face.normal = Cross(Minus(corners[b], corners[a]), Minus(corners[c], corners[a]));
        face.offset = Dot(face.normal, corners[a]);
        return face;
    };
    // Strict, so a corner in the plane of a face does not count as outside it and does not by
    // itself cause a new face.
    const auto outside = [&](const Face& face, const Corner& p) { return Dot(face.normal, p) > face.offset; };

    std::vector<Face> faces;
    // Each row is a face followed by the corner that it leaves out, which must lie on its inner
    // side. Where it does not, the face is made again with two corners swapped.
    const std::size_t tetrahedron[4][4] = {{first[0], first[1], first[2], first[3]},
                                           {first[0], first[1], first[3], first[2]},
                                           {first[0], first[2], first[3], first[1]},
                                           {first[1], first[2], first[3], first[0]}};
    for (const auto& [a, b, c, away] : tetrahedron)
    {
        Face face = make(a, b, c);
        if (outside(face, corners[away]))
            face = make(a, c, b);
        faces.push_back(face);
    }

    const std::size_t count = corners.size();
    // One flag for each directed edge, from * count + to. The table is made once and must be all
    // zero again before the next corner.
    std::vector<std::uint8_t> seenEdges(count * count);
    std::vector<Face> kept;
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    for (std::size_t index = 0; index < count; ++index)
    {
        if (std::ranges::find(first, index) != first.end())
            continue;
        const Corner& p = corners[index];
        // A corner inside the solid or on its surface changes nothing.
        if (std::ranges::none_of(faces, [&](const Face& face) { return outside(face, p); }))
            continue;
        kept.clear();
        edges.clear();
        for (const Face& face : faces)
        {
            if (!outside(face, p))
            {
                kept.push_back(face);
                continue;
            }
            for (int k = 0; k < 3; ++k)
            {
                // Two neighbouring faces run along their common edge in opposite directions, which
                // is what lets the rim be found by looking up the reverse. New faces keep the
                // rim's direction, and so their normals point outwards too.
                const std::size_t from = face.corners[k], to = face.corners[(k + 1) % 3];
                edges.emplace_back(from, to);
                seenEdges[from * count + to] = 1;
            }
        }
        // The rim is where a seen face meets one that is not seen: an edge whose reverse belongs to no seen face.
        for (const auto& [from, to] : edges)
            if (!seenEdges[to * count + from])
                kept.push_back(make(from, to, index));
        // Clears just the flags that were set, which is cheaper than wiping count * count of them
        // for each corner.
        for (const auto& [from, to] : edges)
            seenEdges[from * count + to] = 0;
        faces.swap(kept);
    }

    std::vector<std::uint8_t> isCorner(count);
    for (const Face& face : faces)
    {
        const Point normal = ToPoint(face.normal);
        const double squaredLength = Dot(normal, normal);
        // The sum of the normal's positive parts, used by HoldsBox: (2,-3,4) gives 6.
        std::int64_t upward = 0;
        for (const std::int64_t part : face.normal)
            upward += std::max<std::int64_t>(part, 0);
        m_planes.push_back(
            {face.normal, face.offset, normal, double(face.offset), squaredLength, std::sqrt(squaredLength), upward});
        // Added in step with m_planes, as Nearest uses one index for both.
        m_surface.push_back(MakeTriangle(corners[face.corners[0]], corners[face.corners[1]], corners[face.corners[2]]));
        for (const std::size_t corner : face.corners)
            isCorner[corner] = true;
    }
    // Goes by place, so the corners keep the order given. One that later growth has buried belongs
    // to no face and is left out.
    for (std::size_t index = 0; index < count; ++index)
        if (isCorner[index])
            m_corners.push_back(corners[index]);
}

// A flat body: the outline of the corners seen along the axis on which the plane is widest, as a fan of triangles.
void ColorHull::BuildPolygon(const std::vector<Corner>& corners, const std::array<std::int64_t, 3>& normal)
{
    // The normal's largest part is not zero here, so dropping that axis cannot flatten the outline
    // to a line. The normal (0,0,5) drops axis 2 and leaves u = 0 and v = 1.
    const int drop = static_cast<int>(std::ranges::max_element(normal, {}, [](std::int64_t v) { return std::abs(v); }) -
                                      normal.begin());
    const int u = (drop + 1) % 3, v = (drop + 2) % 3;
    std::vector<Corner> sorted = corners;
    std::ranges::sort(sorted, {}, [&](const Corner& p) { return std::pair(p[u], p[v]); });
    // Twice the signed area of the triangle, positive for a left turn. The loops drop a middle
    // corner at 0 too, so (2,0) between (0,0) and (4,0) is no corner of the outline.
    const auto turn = [&](const Corner& o, const Corner& a, const Corner& b) {
        return std::int64_t{a[u] - o[u]} * (b[v] - o[v]) - std::int64_t{a[v] - o[v]} * (b[u] - o[u]);
    };
    // Andrew's monotone chain: the lower outline, then the upper one.
    std::vector<Corner> outline(2 * sorted.size());
    std::size_t size = 0;
    for (std::size_t index = 0; index < sorted.size(); ++index)
    {
        while (size >= 2 && turn(outline[size - 2], outline[size - 1], sorted[index]) <= 0)
            --size;
        outline[size++] = sorted[index];
    }
    // Starts at the last corner but one, as the last already ends the lower outline. The limit
    // lower keeps this pass from removing corners of that outline.
    for (std::size_t index = sorted.size() - 1, lower = size + 1; index-- > 0;)
    {
        while (size >= lower && turn(outline[size - 2], outline[size - 1], sorted[index]) <= 0)
            --size;
        outline[size++] = sorted[index];
    }
    // The upper outline ends at the corner where the lower one began, so the repeat is dropped.
    outline.resize(size - 1);
    m_corners = outline;
    // Every triangle starts at outline[0]: four corners give 0 1 2 and 0 2 3.
    for (std::size_t index = 1; index + 1 < outline.size(); ++index)
        m_surface.push_back(MakeTriangle(outline[0], outline[index], outline[index + 1]));
}

bool ColorHull::Holds(const Point& color) const
{
    // A point, a line and a flat body have no planes and hold nothing by this test, not even their
    // own colours; Nearest still answers for them.
    if (m_planes.empty())
        return false;
    return std::ranges::all_of(m_planes,
                               [&](const Plane& plane) { return Dot(plane.realNormal, color) <= plane.realOffset; });
}

bool ColorHull::HoldsBox(const Corner& lowest, int side) const
{
    if (m_planes.empty())
        return false;
    // The corner of the box furthest out of a face lies up each axis along which the face's normal points up.
    return std::ranges::all_of(m_planes, [&](const Plane& plane) {
        // The box reaches from lowest to lowest + side - 1 on each axis. With side 8 and upward 6,
        // its furthest corner adds 7 * 6 = 42 to the product of the lowest one. If that corner is
        // within every plane, so is the whole box.
        return Dot(plane.normal, lowest) + (side - 1) * plane.upward <= plane.offset;
    });
}

Point ColorHull::Nearest(const Point& color) const
{
    if (m_line.size() == 1)
        return ToPoint(m_line[0]);
    if (m_line.size() == 2)
        return NearestOnSegment(color, ToPoint(m_line[0]), ToPoint(m_line[1]));
    // Must come before the search of the surface, which would move a colour from inside onto a
    // face.
    if (Holds(color))
        return color;

    Point best = color;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < m_surface.size(); ++index)
    {
        // A face whose plane lies further off than the best so far cannot come nearer.
        if (!m_planes.empty())
        {
            const Plane& plane = m_planes[index];
            // This is the distance from the plane times the normal's length. Comparing squares,
            // with least scaled by the squared length, saves a root and a division for each face.
            // The first face is always tried, as least starts at infinity.
            const double above = Dot(plane.realNormal, color) - plane.realOffset;
            if (above * above >= least * plane.squaredLength)
                continue;
        }
        const Triangle& face = m_surface[index];
        const Point nearest = NearestOnTriangle(color, face.a, face.b, face.c, face.ab, face.ac);
        if (const double distance = SquaredDistance(nearest, color); distance < least)
            least = distance, best = nearest;
    }
    return best;
}

// Gives the unit normal of the face that the colour is furthest above or, from inside, least far
// below. Without planes the result is the zero vector.
Point ColorHull::Outward(const Point& color) const
{
    Point outward{};
    double nearest = -std::numeric_limits<double>::infinity();
    for (const Plane& plane : m_planes)
    {
        if (plane.length == 0)
            continue;
        const Point& normal = plane.realNormal;
        // Normals differ in length, so the products must be divided before they are compared: 30
        // over a length of 10 is 3 levels, while 20 over a length of 4 is 5.
        if (const double above = (Dot(normal, color) - plane.realOffset) / plane.length; above > nearest)
        {
            nearest = above;
            outward = {normal[0] / plane.length, normal[1] / plane.length, normal[2] / plane.length};
        }
    }
    return outward;
}

} // namespace imaging
