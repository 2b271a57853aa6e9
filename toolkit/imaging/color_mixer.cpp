#include "toolkit/imaging/color_mixer.h"

#include "toolkit/imaging/error.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imaging {
namespace {

// Weights and distances closer than this are the same.
constexpr double kTie = 1e-9;

struct Point
{
    double r, g, b;
};

Point operator-(Point a, Point b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}

Point operator+(Point a, Point b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Point operator*(double factor, Point a)
{
    return {factor * a.r, factor * a.g, factor * a.b};
}

double Dot(Point a, Point b)
{
    return a.r * b.r + a.g * b.g + a.b * b.b;
}

Point ToPoint(Rgb color)
{
    return {static_cast<double>(color.r), static_cast<double>(color.g), static_cast<double>(color.b)};
}

// The weights that express a colour through a few vertices, each an affine function of the colour: weight i is
// coefficients[i] . colour + constants[i], and the weights add up to 1. Off the vertices' own span the colour is
// taken to its projection onto it.
struct Weights
{
    int count = 0;
    Point coefficients[4];
    double constants[4];

    double At(int vertex, Point color) const { return Dot(coefficients[vertex], color) + constants[vertex]; }
};

// False when the vertices span less than their number allows, or so thin a body that a level moves the weights by
// more than a whole many times over: the shares of such a mix would not fit.
bool Solve(std::span<const Point> vertices, Weights& weights)
{
    constexpr double kSteepest = 256;
    const int edges = static_cast<int>(vertices.size()) - 1;
    const Point origin = vertices[0];
    Point along[3];
    for (int j = 0; j < edges; ++j)
        along[j] = vertices[j + 1] - origin;

    // The Gram system G x = E^T, one right-hand side a channel, solved by elimination with partial pivoting.
    double system[3][3 + 3];
    for (int i = 0; i < edges; ++i)
    {
        for (int j = 0; j < edges; ++j)
            system[i][j] = Dot(along[i], along[j]);
        system[i][edges + 0] = along[i].r;
        system[i][edges + 1] = along[i].g;
        system[i][edges + 2] = along[i].b;
    }
    for (int column = 0; column < edges; ++column)
    {
        int pivot = column;
        for (int row = column + 1; row < edges; ++row)
            if (std::abs(system[row][column]) > std::abs(system[pivot][column]))
                pivot = row;
        if (std::abs(system[pivot][column]) < 1e-6)
            return false;
        std::swap(system[pivot], system[column]);
        for (int row = 0; row < edges; ++row)
        {
            if (row == column)
                continue;
            const double factor = system[row][column] / system[column][column];
            for (int k = column; k < edges + 3; ++k)
                system[row][k] -= factor * system[column][k];
        }
    }

    weights.count = edges + 1;
    weights.coefficients[0] = {0, 0, 0};
    weights.constants[0] = 1;
    for (int j = 0; j < edges; ++j)
    {
        const double divisor = system[j][j];
        const Point gradient{system[j][edges] / divisor, system[j][edges + 1] / divisor,
                             system[j][edges + 2] / divisor};
        if (std::abs(gradient.r) > kSteepest || std::abs(gradient.g) > kSteepest || std::abs(gradient.b) > kSteepest)
            return false;
        weights.coefficients[j + 1] = gradient;
        weights.constants[j + 1] = -Dot(gradient, origin);
        weights.coefficients[0] = weights.coefficients[0] - gradient;
        weights.constants[0] += Dot(gradient, origin);
    }
    return true;
}

// Up to four colours of the palette, by their place among its distinct colours, and the share of each.
struct Blend
{
    int count = 0;
    std::array<int, 4> at{};
    std::array<double, 4> shares{};
};

// The blend of the colours whose average is the target and whose colours spread least around it, found by the simplex
// method: the shares are the unknowns, one equation holds them to a whole and one for each direction of the colours'
// span holds their average to the target's projection onto it. False when no blend averages to it.
class LeastSpread
{
public:
    LeastSpread(std::span<const Point> colors, Point origin, const double (&directions)[3][3], int dimensions)
        : m_colors(colors), m_rows(dimensions + 1)
    {
        // Everything in units of the whole range, so that the tolerances mean the same in every row.
        for (std::size_t k = 0; k < colors.size(); ++k)
        {
            const Point away = (1.0 / 255) * (colors[k] - origin);
            for (int row = 0; row < dimensions; ++row)
                m_start[row][k] = Dot(away, {directions[row][0], directions[row][1], directions[row][2]});
            m_start[dimensions][k] = 1;
        }
        m_origin = origin;
        for (int row = 0; row < dimensions; ++row)
            m_directions[row] = {directions[row][0], directions[row][1], directions[row][2]};
    }

    bool Solve(Point target, Blend& blend)
    {
        const int colors = static_cast<int>(m_colors.size());
        const int columns = colors + m_rows;
        m_table = m_start;
        const Point away = (1.0 / 255) * (target - m_origin);
        for (int row = 0; row < m_rows; ++row)
        {
            double& rhs = m_table[row][kRhs];
            rhs = row + 1 < m_rows ? Dot(away, m_directions[row]) : 1;
            // The artificial unknowns that start the search must not be negative.
            if (rhs < 0)
                for (int column = 0; column < colors; ++column)
                    m_table[row][column] = -m_table[row][column];
            rhs = std::abs(rhs);
            for (int column = colors; column < columns; ++column)
                m_table[row][column] = column - colors == row;
            m_basis[row] = colors + row;
        }

        // First the blend with the least artificial part, which is none when the target can be reached.
        std::array<double, kColumns> costs{};
        for (int column = colors; column < columns; ++column)
            costs[column] = 1;
        Minimise(costs, columns);
        double missing = 0;
        for (int row = 0; row < m_rows; ++row)
            if (m_basis[row] >= colors)
                missing += m_table[row][kRhs];
        if (missing > 1e-7)
            return false;
        for (int row = 0; row < m_rows; ++row)
            if (m_basis[row] >= colors)
                for (int column = 0; column < colors; ++column)
                    if (std::abs(m_table[row][column]) > 1e-7)
                    {
                        Pivot(row, column);
                        break;
                    }

        // Then the one that spreads least. Evenly spaced colours, as a cube's, spread alike in many bodies. Ties go
        // to the bodies along the greys, as a lift of each colour by its lightness settles them, so that a smooth ramp
        // keeps its tone; and what ties remain, a tiny lift scattered by each colour's place settles, the same way for
        // every colour, so that the bodies fit together and a colour always comes out in the same one.
        for (int column = 0; column < colors; ++column)
        {
            const Point away = (1.0 / 255) * (m_colors[column] - target);
            const double lightness = (m_colors[column].r + m_colors[column].g + m_colors[column].b) / 255;
            const std::uint32_t scattered = (static_cast<std::uint32_t>(column) + 1) * 2654435761u;
            costs[column] = Dot(away, away) - 1e-5 * lightness * lightness + 1e-8 * (scattered >> 8) / (1 << 24);
        }
        Minimise(costs, colors);

        blend.count = 0;
        for (int row = 0; row < m_rows; ++row)
            if (m_basis[row] < colors)
            {
                blend.at[blend.count] = m_basis[row];
                blend.shares[blend.count++] = std::max(m_table[row][kRhs], 0.0);
            }
        return blend.count == m_rows;
    }

private:
    static constexpr int kColumns = Palette::kCapacity + 4;
    static constexpr int kRhs = kColumns;
    using Table = std::array<std::array<double, kColumns + 1>, 4>;

    void Pivot(int row, int column)
    {
        // Two columns at a time where the processor can, each worked out as on its own, so that the figures are the
        // same either way.
        auto& pivot = m_table[row];
        const double divisor = pivot[column];
        int k = 0;
#if defined(__SSE2__)
        for (const __m128d divisors = _mm_set1_pd(divisor); k + 2 <= kColumns + 1; k += 2)
            _mm_storeu_pd(&pivot[k], _mm_div_pd(_mm_loadu_pd(&pivot[k]), divisors));
#endif
        for (; k <= kColumns; ++k)
            pivot[k] /= divisor;
        for (int other = 0; other < m_rows; ++other)
        {
            const double factor = m_table[other][column];
            if (other == row || factor == 0)
                continue;
            auto& changed = m_table[other];
            k = 0;
#if defined(__SSE2__)
            for (const __m128d factors = _mm_set1_pd(factor); k + 2 <= kColumns + 1; k += 2)
                _mm_storeu_pd(&changed[k],
                              _mm_sub_pd(_mm_loadu_pd(&changed[k]), _mm_mul_pd(factors, _mm_loadu_pd(&pivot[k]))));
#endif
            for (; k <= kColumns; ++k)
                changed[k] -= factor * pivot[k];
        }
        m_basis[row] = column;
    }

    // Pivots until no unknown of the first `columns` lowers the cost: on the steepest at first, and on the first one
    // that lowers it once the search has gone on long enough to be suspected of cycling round a degenerate corner.
    void Minimise(const std::array<double, kColumns>& costs, int columns)
    {
        constexpr int kSteepestPivots = 64;
        constexpr int kMostPivots = 1024;
        for (int step = 0; step < kMostPivots; ++step)
        {
            int entering = -1;
            double steepest = -1e-12;
            const auto weigh = [&](int column, double reduced) {
                if (reduced >= steepest)
                    return false;
                entering = column;
                steepest = reduced;
                return step >= kSteepestPivots;
            };
            int column = 0;
            bool found = false;
#if defined(__SSE2__)
            // Two columns at a time, as in Pivot.
            for (; column + 2 <= columns && !found; column += 2)
            {
                __m128d reduced = _mm_loadu_pd(&costs[column]);
                for (int row = 0; row < m_rows; ++row)
                    reduced = _mm_sub_pd(
                        reduced, _mm_mul_pd(_mm_set1_pd(costs[m_basis[row]]), _mm_loadu_pd(&m_table[row][column])));
                double pair[2];
                _mm_storeu_pd(pair, reduced);
                found = weigh(column, pair[0]) || weigh(column + 1, pair[1]);
            }
#endif
            for (; column < columns && !found; ++column)
            {
                double reduced = costs[column];
                for (int row = 0; row < m_rows; ++row)
                    reduced -= costs[m_basis[row]] * m_table[row][column];
                found = weigh(column, reduced);
            }
            if (entering < 0)
                return;
            int leaving = -1;
            double least = std::numeric_limits<double>::infinity();
            for (int row = 0; row < m_rows; ++row)
                if (m_table[row][entering] > kTie)
                {
                    const double ratio = m_table[row][kRhs] / m_table[row][entering];
                    if (leaving < 0 || ratio < least - kTie ||
                        (ratio < least + kTie && m_basis[row] < m_basis[leaving]))
                    {
                        leaving = row;
                        least = ratio;
                    }
                }
            if (leaving < 0)
                return; // the whole bounds every share, so this cannot be
            Pivot(leaving, entering);
        }
    }

    std::span<const Point> m_colors;
    int m_rows;
    Point m_origin{};
    Point m_directions[3]{};
    Table m_start{}; // the columns of the colours, which each search starts from
    Table m_table{};
    std::array<int, 4> m_basis{};
};

// Colours in whole numbers, for the tests of the palette's shape that must not round.
struct Whole
{
    long long r, g, b;
};

Whole operator-(Whole a, Whole b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}

long long Dot(Whole a, Whole b)
{
    return a.r * b.r + a.g * b.g + a.b * b.b;
}

Whole Cross(Whole u, Whole v)
{
    return {u.g * v.b - u.b * v.g, u.b * v.r - u.r * v.b, u.r * v.g - u.g * v.r};
}

Whole ToWhole(Rgb color)
{
    return {color.r, color.g, color.b};
}

Point ToPoint(Whole color)
{
    return {static_cast<double>(color.r), static_cast<double>(color.g), static_cast<double>(color.b)};
}

Point Unit(Point direction)
{
    return (1 / std::sqrt(Dot(direction, direction))) * direction;
}

// The part of the vector square to the line along `along`.
Point Across(Point vector, Point along)
{
    return vector - (Dot(vector, along) / Dot(along, along)) * along;
}

// The triangles of the surface of the body of the colours, each turned so that its normal, by the right hand, points
// out. The colours span all three dimensions, and the first four do. Each colour is added in turn: the triangles that
// it sees are replaced by a fan from it to the rim around them. A triangle in whose plane it lies sees it when it lies
// outside the triangle, so that no triangle of the fan lies flat.
std::vector<std::array<int, 3>> Surface(std::span<const Whole> colors, const std::array<int, 4>& first)
{
    const auto height = [&](const std::array<int, 3>& t, int k) {
        const Whole normal = Cross(colors[t[1]] - colors[t[0]], colors[t[2]] - colors[t[0]]);
        return Dot(normal, colors[k] - colors[t[0]]);
    };
    const auto beside = [&](const std::array<int, 3>& t, int k) {
        const Whole normal = Cross(colors[t[1]] - colors[t[0]], colors[t[2]] - colors[t[0]]);
        for (int edge = 0; edge < 3; ++edge)
        {
            const Whole from = colors[t[edge]];
            if (Dot(Cross(colors[t[(edge + 1) % 3]] - from, colors[k] - from), normal) < 0)
                return true;
        }
        return false;
    };

    std::vector<std::array<int, 3>> triangles;
    for (int skip = 0; skip < 4; ++skip)
    {
        std::array<int, 3> t;
        for (int k = 0, at = 0; k < 4; ++k)
            if (k != skip)
                t[at++] = first[k];
        if (height(t, first[skip]) > 0)
            std::swap(t[1], t[2]);
        triangles.push_back(t);
    }
    for (int k = 0; k < std::ssize(colors); ++k)
    {
        if (std::ranges::find(first, k) != first.end())
            continue;
        std::vector<bool> seen(triangles.size());
        bool outside = false;
        for (std::size_t t = 0; t < triangles.size(); ++t)
        {
            const long long above = height(triangles[t], k);
            outside = outside || above > 0;
            seen[t] = above > 0 || (above == 0 && beside(triangles[t], k));
        }
        if (!outside)
            continue;
        std::set<std::pair<int, int>> edges;
        for (std::size_t t = 0; t < triangles.size(); ++t)
            if (seen[t])
                for (int edge = 0; edge < 3; ++edge)
                    edges.insert({triangles[t][edge], triangles[t][(edge + 1) % 3]});
        std::vector<std::array<int, 3>> kept;
        for (std::size_t t = 0; t < triangles.size(); ++t)
            if (!seen[t])
                kept.push_back(triangles[t]);
        for (const auto& [from, to] : edges)
            if (!edges.contains({to, from}))
                kept.push_back({from, to, k});
        triangles = std::move(kept);
    }
    return triangles;
}

} // namespace

// A colour keeps to a guard when direction . colour >= offset.
struct Guard
{
    Point direction;
    double offset;

    double At(Point color) const { return Dot(direction, color) - offset; }
};

// The entries of a mix and their shares, the guards of the colours beyond the palette's reach that it serves, and
// whether it was tried for the colour being settled.
struct ColorMixer::Body
{
    Blend blend;
    Weights weights;
    std::vector<Guard> guards;
    unsigned stamp = 0;

    bool Holds(Point color) const
    {
        for (int k = 0; k < blend.count; ++k)
            if (weights.At(k, color) < -1e-9)
                return false;
        return std::ranges::all_of(guards, [&](const Guard& guard) { return guard.At(color) >= -1e-9; });
    }
};

struct ColorMixer::Feature
{
    Blend corners; // the colours that reach it, by their place among the distinct colours
    Weights weights;
    std::vector<Guard> guards; // that the colours beyond it keep to
};

ColorMixer::ColorMixer(const Palette& palette)
    : m_palette(palette), m_cells(1u << 3 * kCellAxisBits),
      m_placeStorage(static_cast<std::uint8_t*>(AllocateZeroed(kPatches * sizeof(std::uint32_t)))),
      m_places(reinterpret_cast<std::uint32_t*>(m_placeStorage.get()))
{
    Require(m_places != nullptr, kErrorNoMemory);
    Require(palette.Size() > 0);
    for (int index = 0; index < palette.Size(); ++index)
        if (std::ranges::none_of(m_distinct, [&](std::uint8_t taken) { return palette[taken] == palette[index]; }))
            m_distinct.push_back(static_cast<std::uint8_t>(index));

    // The directions, orthonormal, each the first colour that leaves the span of those before it.
    const Point origin = ToPoint(palette[m_distinct[0]]);
    m_origin[0] = origin.r, m_origin[1] = origin.g, m_origin[2] = origin.b;
    Point directions[3];
    for (const std::uint8_t entry : m_distinct)
    {
        Point away = ToPoint(palette[entry]) - origin;
        for (int k = 0; k < m_dimensions; ++k)
            away = away - Dot(away, directions[k]) * directions[k];
        // The colours are whole numbers, so a colour off the span is at least this far from it.
        const double length = std::sqrt(Dot(away, away));
        if (length < 1.0 / (4 * 255 * 255) || m_dimensions == 3)
            continue;
        directions[m_dimensions] = (1 / length) * away;
        m_directions[m_dimensions][0] = directions[m_dimensions].r;
        m_directions[m_dimensions][1] = directions[m_dimensions].g;
        m_directions[m_dimensions][2] = directions[m_dimensions].b;
        ++m_dimensions;
    }
    FindFeatures();
}

ColorMixer::~ColorMixer() = default;

void ColorMixer::FindFeatures()
{
    std::vector<Whole> colors;
    for (const std::uint8_t entry : m_distinct)
        colors.push_back(ToWhole(m_palette[entry]));
    const auto point = [&](int k) { return ToPoint(colors[k]); };
    const auto add = [&](std::initializer_list<int> corners, const std::vector<Point>& guards) {
        Feature feature;
        std::array<Point, 3> vertices;
        for (const int k : corners)
        {
            feature.corners.at[feature.corners.count] = k;
            vertices[feature.corners.count++] = point(k);
        }
        if (!Solve(std::span(vertices).first(feature.corners.count), feature.weights))
            return;
        for (const Point& guard : guards)
            feature.guards.push_back({Unit(guard), Dot(Unit(guard), vertices[0])});
        m_features.push_back(std::move(feature));
    };
    // The corners beyond which a colour is nearest to a corner: each guard is the way from the corner to a neighbour
    // along the surface, reversed.
    const auto addCorners = [&](const std::map<int, std::set<int>>& neighbours) {
        for (const auto& [corner, others] : neighbours)
        {
            std::vector<Point> guards;
            for (const int other : others)
                guards.push_back(point(corner) - point(other));
            add({corner}, std::move(guards));
        }
    };

    if (m_dimensions == 1)
    {
        // The two ends of a line of colours.
        const Point along{m_directions[0][0], m_directions[0][1], m_directions[0][2]};
        int least = 0, most = 0;
        for (int k = 1; k < std::ssize(colors); ++k)
        {
            least = Dot(point(k), along) < Dot(point(least), along) ? k : least;
            most = Dot(point(k), along) > Dot(point(most), along) ? k : most;
        }
        addCorners({{least, {most}}, {most, {least}}});
    }
    else if (m_dimensions == 2)
    {
        // The rim of a flat set of colours, seen along the axis closest to its normal, where it keeps its shape.
        const Whole normal = Cross(colors[1] - colors[0], [&] {
            for (const Whole& color : colors)
                if (const Whole c = Cross(colors[1] - colors[0], color - colors[0]); Dot(c, c) != 0)
                    return color - colors[0];
            return colors[0];
        }());
        const long long n[] = {std::abs(normal.r), std::abs(normal.g), std::abs(normal.b)};
        const int drop = n[0] >= n[1] && n[0] >= n[2] ? 0 : n[1] >= n[2] ? 1 : 2;
        const auto flat = [&](int k) {
            const long long c[] = {colors[k].r, colors[k].g, colors[k].b};
            return std::pair(c[(drop + 1) % 3], c[(drop + 2) % 3]);
        };
        std::vector<int> order(colors.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::sort(order, {}, flat);
        const auto turn = [&](int a, int b, int c) {
            const auto [ax, ay] = flat(a);
            const auto [bx, by] = flat(b);
            const auto [cx, cy] = flat(c);
            return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        };
        // Andrew's monotone chain: the lower rim left to right, then the upper one back.
        std::vector<int> rim;
        for (int pass = 0; pass < 2; ++pass)
        {
            const std::size_t start = rim.size();
            for (const int k : order)
            {
                while (rim.size() >= start + 2 && turn(rim[rim.size() - 2], rim.back(), k) <= 0)
                    rim.pop_back();
                rim.push_back(k);
            }
            rim.pop_back();
            std::ranges::reverse(order);
        }
        std::map<int, std::set<int>> neighbours;
        for (std::size_t k = 0; k < rim.size(); ++k)
        {
            const int a = rim[k];
            const int b = rim[(k + 1) % rim.size()];
            const int inside = rim[(k + 2) % rim.size()];
            add({a, b}, {-1.0 * Across(point(inside) - point(a), point(b) - point(a))});
            neighbours[a].insert(b);
            neighbours[b].insert(a);
        }
        addCorners(neighbours);
    }
    else if (m_dimensions == 3)
    {
        std::array<int, 4> first{0};
        for (int k = 1, found = 1; k < std::ssize(colors) && found < 4; ++k)
        {
            const Whole away = colors[k] - colors[0];
            const Whole a = colors[first[1]] - colors[0];
            const bool leaves = found == 1   ? Dot(away, away) != 0
                                : found == 2 ? Dot(Cross(a, away), Cross(a, away)) != 0
                                             : Dot(Cross(a, colors[first[2]] - colors[0]), away) != 0;
            if (leaves)
                first[found++] = k;
        }
        std::map<std::pair<int, int>, std::vector<int>> sides; // the third corner of each triangle along an edge
        std::map<int, std::set<int>> neighbours;
        for (const auto& t : Surface(colors, first))
        {
            const Point normal = ToPoint(Cross(colors[t[1]] - colors[t[0]], colors[t[2]] - colors[t[0]]));
            add({t[0], t[1], t[2]}, {normal});
            for (int edge = 0; edge < 3; ++edge)
            {
                const int a = t[edge], b = t[(edge + 1) % 3];
                sides[std::minmax(a, b)].push_back(t[(edge + 2) % 3]);
                neighbours[a].insert(b);
            }
        }
        // Beyond an edge lies the wedge between the planes of its two triangles.
        for (const auto& [edge, thirds] : sides)
        {
            std::vector<Point> guards;
            for (const int third : thirds)
                guards.push_back(-1.0 *
                                 Across(point(third) - point(edge.first), point(edge.second) - point(edge.first)));
            add({edge.first, edge.second}, std::move(guards));
        }
        addCorners(neighbours);
    }
}

ColorMixer::Body ColorMixer::Shape(Rgb exact) const
{
    const Point color = ToPoint(exact);
    std::array<Point, Palette::kCapacity> points;
    for (std::size_t k = 0; k < m_distinct.size(); ++k)
        points[k] = ToPoint(m_palette[m_distinct[k]]);
    const auto colors = std::span<const Point>(points).first(m_distinct.size());

    LeastSpread search(colors, {m_origin[0], m_origin[1], m_origin[2]}, m_directions, m_dimensions);
    Blend blend;
    Weights weights;
    std::vector<Guard> guards;
    if (search.Solve(color, blend))
    {
        std::array<Point, 4> vertices;
        for (int k = 0; k < blend.count; ++k)
            vertices[k] = colors[blend.at[k]];
        if (!Solve(std::span(vertices).first(blend.count), weights))
        {
            // So thin a body that its shares would not fit: its colours lie within a hair of a face, which will do
            // for them as their projection onto it, guarded by the body's own faces.
            double nearest = std::numeric_limits<double>::infinity();
            Blend body = blend;
            for (int skip = 0; skip < body.count; ++skip)
            {
                Blend face;
                std::array<Point, 3> corners;
                for (int k = 0; k < body.count; ++k)
                    if (k != skip)
                    {
                        face.at[face.count] = body.at[k];
                        corners[face.count++] = vertices[k];
                    }
                Weights onFace;
                if (!Solve(std::span(corners).first(face.count), onFace))
                    continue;
                Point mean{0, 0, 0};
                for (int k = 0; k < face.count; ++k)
                    mean = mean + onFace.At(k, color) * corners[k];
                if (Dot(color - mean, color - mean) < nearest)
                {
                    nearest = Dot(color - mean, color - mean);
                    blend = face;
                    weights = onFace;
                }
                if (face.count == 3)
                {
                    const Point inward = vertices[skip] - corners[0];
                    Point normal = Unit(ToPoint(Cross(
                        Whole{std::llround(corners[1].r - corners[0].r), std::llround(corners[1].g - corners[0].g),
                              std::llround(corners[1].b - corners[0].b)},
                        Whole{std::llround(corners[2].r - corners[0].r), std::llround(corners[2].g - corners[0].g),
                              std::llround(corners[2].b - corners[0].b)})));
                    if (Dot(normal, inward) < 0)
                        normal = -1.0 * normal;
                    guards.push_back({normal, Dot(normal, corners[0])});
                }
            }
        }
    }
    else
    {
        // Beyond the palette's reach: the feature of its surface nearest to the colour, among those beyond which the
        // colour lies; or, where rounding leaves it beyond none, the one that it misses least.
        std::pair<double, double> best{std::numeric_limits<double>::infinity(), 0};
        const Feature* beyond = nullptr;
        for (const Feature& feature : m_features)
        {
            Point mean{0, 0, 0};
            double missing = 0;
            for (int k = 0; k < feature.corners.count; ++k)
            {
                const double share = feature.weights.At(k, color);
                missing = std::max(missing, -share);
                mean = mean + share * colors[feature.corners.at[k]];
            }
            for (const Guard& guard : feature.guards)
                missing = std::max(missing, -guard.At(color) / 255);
            const std::pair<double, double> rank{missing > 1e-6 ? missing : 0, Dot(color - mean, color - mean)};
            if (rank < best)
            {
                best = rank;
                beyond = &feature;
            }
        }
        // The entries around that nearest colour, as close together as they come, share it as they would share the
        // nearest colour itself; failing those, the feature's own corners.
        blend = beyond->corners;
        weights = beyond->weights;
        guards = beyond->guards;
        Point nearest{0, 0, 0};
        for (int k = 0; k < blend.count; ++k)
            nearest = nearest + weights.At(k, color) * colors[blend.at[k]];
        Blend around;
        std::array<Point, 4> vertices;
        Weights onBody;
        if (search.Solve(nearest, around))
        {
            for (int k = 0; k < around.count; ++k)
                vertices[k] = colors[around.at[k]];
            if (Solve(std::span(vertices).first(around.count), onBody))
            {
                // Each share of the nearest colour, a linear function of it, which is a linear function of the colour.
                Weights composed;
                composed.count = around.count;
                for (int i = 0; i < around.count; ++i)
                {
                    composed.coefficients[i] = {0, 0, 0};
                    composed.constants[i] = onBody.constants[i];
                    for (int j = 0; j < blend.count; ++j)
                    {
                        const double along = Dot(onBody.coefficients[i], colors[blend.at[j]]);
                        composed.coefficients[i] = composed.coefficients[i] + along * weights.coefficients[j];
                        composed.constants[i] += along * weights.constants[j];
                    }
                }
                blend = around;
                weights = composed;
            }
        }
    }

    return {blend, weights, std::move(guards)};
}

ColorMixer::Mix ColorMixer::Settle(Rgb exact)
{
    const Point color = ToPoint(exact);
    const Point corner =
        ToPoint(Rgb{static_cast<std::uint8_t>(exact.r & ~kCellMask), static_cast<std::uint8_t>(exact.g & ~kCellMask),
                    static_cast<std::uint8_t>(exact.b & ~kCellMask)});

    // A body reaches over many cells, so the neighbouring cells mostly know it already.
    std::uint32_t chosen = 0;
    ++m_stamp;
    const int cells[] = {exact.r >> kCellBits, exact.g >> kCellBits, exact.b >> kCellBits};
    for (int dr = -1; dr <= 1 && chosen == 0; ++dr)
        for (int dg = -1; dg <= 1 && chosen == 0; ++dg)
            for (int db = -1; db <= 1 && chosen == 0; ++db)
            {
                const int r = cells[0] + dr, g = cells[1] + dg, b = cells[2] + db;
                constexpr int kLast = (1 << kCellAxisBits) - 1;
                if (r < 0 || g < 0 || b < 0 || r > kLast || g > kLast || b > kLast)
                    continue;
                const std::uint32_t first = m_cells[(r << 2 * kCellAxisBits) | (g << kCellAxisBits) | b];
                if (first == 0)
                    continue;
                std::uint32_t slot = first;
                do
                {
                    const std::uint32_t body = m_bodyOf[slot - 1];
                    if (std::exchange(m_bodies[body].stamp, m_stamp) != m_stamp && m_bodies[body].Holds(color))
                    {
                        chosen = body + 1;
                        break;
                    }
                    slot = m_mixes[slot - 1].next;
                } while (slot != first);
            }
    if (chosen == 0)
    {
        m_bodies.push_back(Shape(exact));
        chosen = static_cast<std::uint32_t>(m_bodies.size());
    }
    m_bodyOf.push_back(chosen - 1);
    const Body& body = m_bodies[chosen - 1];
    const Blend& blend = body.blend;
    const Weights& weights = body.weights;

    // Lightest first, so that the lowest ranks of a threshold matrix light up first.
    const int count = blend.count;
    const auto entry = [&](int k) { return m_distinct[blend.at[k]]; };
    const auto lighter = [&](int a, int b) {
        const Rgb first = m_palette[entry(a)];
        const Rgb second = m_palette[entry(b)];
        const unsigned lumaA = Luma(first.r, first.g, first.b);
        const unsigned lumaB = Luma(second.r, second.g, second.b);
        return lumaA != lumaB ? lumaA > lumaB : entry(a) < entry(b);
    };
    std::array<int, kMost> order{};
    for (int k = 0; k < count; ++k)
    {
        int at = k;
        for (; at > 0 && lighter(k, order[at - 1]); --at)
            order[at] = order[at - 1];
        order[at] = k;
    }

    const auto fixed = [&](const Point& gradient, double atCorner) {
        return Share{
            static_cast<int>(std::lround(kWhole * atCorner)), static_cast<int>(std::lround(kWhole * gradient.r)),
            static_cast<int>(std::lround(kWhole * gradient.g)), static_cast<int>(std::lround(kWhole * gradient.b))};
    };
    Mix mix;
    for (int k = 0; k < kMost; ++k)
    {
        const int vertex = order[std::min(k, count - 1)];
        mix.entries[k] = entry(vertex);
        if (k < count && k < kMost - 1)
            mix.shares[k] = fixed(weights.coefficients[vertex], weights.At(vertex, corner));
    }
    mix.firstGuard = static_cast<std::uint32_t>(m_guards.size());
    mix.guards = static_cast<std::uint16_t>(body.guards.size());
    for (const Guard& guard : body.guards)
        m_guards.push_back(fixed(guard.direction, guard.At(corner)));
    return mix;
}

void ColorMixer::Pick(std::span<const Rgb> colors, const std::uint8_t (&ranks)[kSide], std::uint8_t* indices)
{
    static_assert(kSide * kSide == kRanks);
    Lanes thresholds[kSide];
    for (int column = 0; column < kSide; ++column)
        thresholds[column] = PackThreshold(ranks[column]);
    // Indices are bytes, which may alias anything, so what the loop reads through members is kept in locals.
    const std::uint32_t* const places = m_places;
    Patch* patches = m_patches.data();
    const Steps* steps = m_steps.data();
    for (std::size_t x = 0; x < colors.size(); ++x)
    {
        const Rgb color = colors[x];
        const std::uint32_t split = kSplits.red[color.r] + kSplits.green[color.g] + kSplits.blue[color.b];
        const std::uint32_t place = split & kPlaceMask;
        Patch* patch = &patches[places[place]];
        if ((patch->reach.holds >> (split >> kWithinShift) & 1) == 0 &&
            (patch->hint == 0 || !Holds(patch->reach, patch->hint, color))) [[unlikely]]
        {
            if (places[place] == 0)
            {
                m_places[place] = static_cast<std::uint32_t>(m_patches.size());
                m_patches.emplace_back();
                patches = m_patches.data();
                patch = &m_patches.back();
            }
            const std::uint32_t slot = Find(color, *patch);
            steps = m_steps.data();
            if (!Holds(patch->reach, slot, color)) [[unlikely]]
            {
                // A new mix that rounding left a hair short of its own colour still serves it.
                Sums sums;
                Mixes(m_mixes[slot - 1], color, sums);
                indices[x] = Choose(m_mixes[slot - 1], sums, ranks[x % kSide]);
                continue;
            }
        }
        const Steps& step = steps[patch->hint - 1];
        const Lanes sums = patch->reach.atDarkest + step.red[color.r & kWithin] + step.green[color.g & kWithin] +
                           step.blue[color.b & kWithin];
        indices[x] = step.entries[Below(thresholds[x % kSide], sums)];
    }
}

ColorMixer::Steps ColorMixer::StepsOf(const Mix& mix)
{
    Steps steps;
    const auto step = [&](int Share::*per) {
        const int first = mix.shares[0].*per;
        const int second = first + mix.shares[1].*per;
        return Pack(first, second, second + mix.shares[2].*per);
    };
    const Lanes red = step(&Share::perRed), green = step(&Share::perGreen), blue = step(&Share::perBlue);
    for (int levels = 0; levels < kPatchSide; ++levels)
    {
        steps.red[levels] = levels * red;
        steps.green[levels] = levels * green;
        steps.blue[levels] = levels * blue;
    }
    std::ranges::copy(mix.entries, steps.entries);
    return steps;
}

ColorMixer::Reach ColorMixer::ReachOf(const Mix& mix, Rgb color) const
{
    const auto darkest = [](std::uint8_t level) { return static_cast<std::uint8_t>(level & ~kWithin); };
    const Rgb corner{darkest(color.r), darkest(color.g), darkest(color.b)};
    // The shares and the guards change linearly with the colour, so a mix that holds the patch's corners holds all of
    // it, as it mostly does; otherwise each colour is asked about when it comes.
    const auto member = [&](int k) {
        const auto at = [&](std::uint8_t level, int shift) {
            return static_cast<std::uint8_t>(level + (k >> shift & kWithin));
        };
        return Rgb{at(corner.r, 2 * kPatchBits), at(corner.g, kPatchBits), at(corner.b, 0)};
    };
    Reach reach{};
    Sums sums;
    constexpr int kCorners[] = {63, 60, 51, 48, 15, 12, 3, 0};
    if (std::ranges::all_of(kCorners, [&](int k) { return Mixes(mix, member(k), sums); }))
        reach.holds = reach.known = ~std::uint64_t{0};
    else
        Mixes(mix, corner, sums);
    // The sums of the darkest colour, whether the mix holds it or not.
    reach.atDarkest = Pack(sums.first + kLift, sums.second + kLift, sums.third + kLift);
    return reach;
}

bool ColorMixer::Guarded(const Mix& mix, int r, int g, int b) const
{
    const auto guards = std::span(m_guards).subspan(mix.firstGuard, mix.guards);
    return std::ranges::all_of(guards, [&](const Share& guard) { return guard.At(r, g, b) >= -kSlack; });
}

std::uint32_t ColorMixer::Find(Rgb color, Patch& patch)
{
    // The mixes that served the patch before, the latest first: a patch on the border of a few mixes goes back and
    // forth between them.
    std::uint32_t& hint = patch.hint;
    std::uint32_t& head = patch.firstServed;
    // What the patch learnt of its hint goes back to the hint's node, which is the first.
    if (head != 0 && m_served[head - 1].slot == hint)
        m_served[head - 1].reach = patch.reach;
    for (std::uint32_t before = 0, node = head; node != 0; before = node, node = m_served[node - 1].next)
    {
        Served& served = m_served[node - 1];
        if (served.slot == hint || !Holds(served.reach, served.slot, color))
            continue;
        if (before != 0)
        {
            m_served[before - 1].next = std::exchange(m_served[node - 1].next, head);
            head = node;
        }
        patch.reach = served.reach;
        return hint = served.slot;
    }
    // The nodes stop at 32 MB; beyond, a patch keeps only its hint.
    constexpr std::size_t kMostServed = 1 << 20;
    const auto serve = [&](std::uint32_t slot) {
        patch.reach = ReachOf(m_mixes[slot - 1], color);
        if (m_served.size() < kMostServed)
        {
            m_served.push_back({slot, head, patch.reach});
            head = static_cast<std::uint32_t>(m_served.size());
        }
        return hint = slot;
    };

    const unsigned cell =
        (color.r >> kCellBits << 2 * kCellAxisBits) | (color.g >> kCellBits << kCellAxisBits) | color.b >> kCellBits;
    const std::uint32_t first = m_cells[cell];
    if (first != 0)
    {
        std::uint32_t slot = first;
        Sums sums;
        do
        {
            if (Mixes(m_mixes[slot - 1], color, sums))
            {
                // The ring starts where it served last, since the next colours are likely near this one.
                m_cells[cell] = slot;
                return serve(slot);
            }
            slot = m_mixes[slot - 1].next;
        } while (slot != first);
    }
    Mix mix = Settle(color);
    const auto added = static_cast<std::uint32_t>(m_mixes.size() + 1);
    if (first != 0)
    {
        mix.next = m_mixes[first - 1].next;
        m_mixes[first - 1].next = added;
    }
    else
        mix.next = added;
    m_cells[cell] = added;
    m_mixes.push_back(mix);
    m_steps.push_back(StepsOf(mix));
    return serve(added);
}

} // namespace imaging
