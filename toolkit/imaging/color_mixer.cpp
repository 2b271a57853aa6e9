#include "toolkit/imaging/color_mixer.h"

#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace imaging {
namespace {

// The entries near a colour among which its mix is looked for first: the corners of its cell of a lattice, or all
// the colours of a small palette.
constexpr int kNearEntries = 8;
// A cell keeps this many mixes at most, for the colours that fall outside those it already has.
constexpr int kMixesPerCell = 16;
// Weights and distances closer than this are the same.
constexpr double kTie = 1e-6;
// A mix of the nearest entries that comes this close to a colour, in levels, will do. The nearest are quick to
// search, and their mixes cover much of the colour cube each.
constexpr double kClose = 1.5;

struct Point
{
    double r, g, b;
};

Point operator-(Point a, Point b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}

double Dot(Point a, Point b)
{
    return a.r * b.r + a.g * b.g + a.b * b.b;
}

Point ToPoint(Rgb color)
{
    return {static_cast<double>(color.r), static_cast<double>(color.g), static_cast<double>(color.b)};
}

// Colours in whole numbers, for tests that must not round. A volume of channel differences fits 32 bits.
struct Whole
{
    int r, g, b;
};

Whole operator-(Whole a, Whole b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}

Whole ToWhole(Rgb color)
{
    return {color.r, color.g, color.b};
}

int Dot(Whole a, Whole b)
{
    return a.r * b.r + a.g * b.g + a.b * b.b;
}

// Six times the signed volume of the body with these corners.
int Volume(Whole a, Whole b, Whole c, Whole d)
{
    const Whole u = b - a;
    const Whole v = c - a;
    const Whole w = d - a;
    return u.r * (v.g * w.b - v.b * w.g) - u.g * (v.r * w.b - v.b * w.r) + u.b * (v.r * w.g - v.g * w.r);
}

Whole Cross(Whole u, Whole v)
{
    return {u.g * v.b - u.b * v.g, u.b * v.r - u.r * v.b, u.r * v.g - u.g * v.r};
}

// The squared distance from the colour to the plane, line or point through one, two or three of the colours.
double SquaredDistanceToSpan(std::span<const Whole> colors, std::span<const int> at, Whole color)
{
    const Whole away = color - colors[at[0]];
    if (at.size() == 1)
        return Dot(away, away);
    const Whole along = colors[at[1]] - colors[at[0]];
    if (at.size() == 2)
    {
        const double length = Dot(along, along);
        const Whole across = Cross(away, along);
        return length == 0
                   ? Dot(away, away)
                   : (1.0 * across.r * across.r + 1.0 * across.g * across.g + 1.0 * across.b * across.b) / length;
    }
    const Whole normal = Cross(along, colors[at[2]] - colors[at[0]]);
    const double area = 1.0 * normal.r * normal.r + 1.0 * normal.g * normal.g + 1.0 * normal.b * normal.b;
    const double height = Dot(normal, away);
    return area == 0 ? 0 : height * height / area;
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
// more than a whole many times over: such a mix would never do, and its shares would not fit.
bool Solve(std::span<const Rgb> vertices, Weights& weights)
{
    constexpr double kSteepest = 16;
    const int edges = static_cast<int>(vertices.size()) - 1;
    const Point origin = ToPoint(vertices[0]);
    Point along[3];
    for (int j = 0; j < edges; ++j)
        along[j] = ToPoint(vertices[j + 1]) - origin;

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
        if (std::abs(system[pivot][column]) < kTie)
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

// The best mix found so far: first the one that comes nearest to the colour, then the one whose entries lie
// closest around it, which shows the least pattern.
struct Candidate
{
    double distance = std::numeric_limits<double>::infinity();
    double spread = std::numeric_limits<double>::infinity();
    std::array<std::uint8_t, 4> entries{};
    Weights weights;
};

// Takes the mix of the vertices for the colour when it is better, with these shares of the colour, or with those of
// its projection onto their span when there are none.
void Consider(const Palette& palette, std::span<const std::uint8_t> entries, Point color, Candidate& best,
              const double* given = nullptr)
{
    std::array<Rgb, 4> vertices;
    for (std::size_t k = 0; k < entries.size(); ++k)
        vertices[k] = palette[entries[k]];
    const int count = static_cast<int>(entries.size());
    Weights weights;
    if (!given && !Solve(std::span(vertices).first(count), weights))
        return;

    Point mean{0, 0, 0};
    double shares[4];
    for (int k = 0; k < count; ++k)
    {
        shares[k] = given ? given[k] : weights.At(k, color);
        if (shares[k] < -kTie)
            return;
        const Point vertex = ToPoint(vertices[k]);
        mean = {mean.r + shares[k] * vertex.r, mean.g + shares[k] * vertex.g, mean.b + shares[k] * vertex.b};
    }
    const double distance = Dot(color - mean, color - mean);
    double spread = 0;
    for (int k = 0; k < count; ++k)
        spread += shares[k] * Dot(ToPoint(vertices[k]) - mean, ToPoint(vertices[k]) - mean);

    const bool better =
        distance < best.distance - kTie || (distance < best.distance + kTie && spread < best.spread - kTie);
    if (!better || (given && !Solve(std::span(vertices).first(count), weights)))
        return;
    best.distance = distance;
    best.spread = spread;
    std::ranges::copy(entries, best.entries.begin());
    best.weights = weights;
}

// Calls visit with the positions of each choice of `size` of `count` things, in order.
template <class Visit>
void EachSubset(int count, int size, Visit&& visit)
{
    std::array<int, 4> at{};
    std::iota(at.begin(), at.begin() + size, 0);
    while (size <= count)
    {
        visit(std::span<const int>(at.data(), size));

        int k = size - 1;
        while (k >= 0 && at[k] == count - size + k)
            --k;
        if (k < 0)
            return;
        ++at[k];
        for (int next = k + 1; next < size; ++next)
            at[next] = at[next - 1] + 1;
    }
}

} // namespace

ColorMixer::ColorMixer(const Palette& palette)
    : m_palette(palette), m_cells(1u << 3 * kCellAxisBits), m_hints(1u << 3 * (8 - kPatchBits))
{
    for (int index = 0; index < palette.Size(); ++index)
        if (std::ranges::none_of(m_distinct, [&](std::uint8_t taken) { return palette[taken] == palette[index]; }))
            m_distinct.push_back(static_cast<std::uint8_t>(index));
}

std::uint32_t ColorMixer::Settle(Rgb exact)
{
    const Point color = ToPoint(exact);
    const Point corner =
        ToPoint({static_cast<std::uint8_t>(exact.r & ~kCellMask), static_cast<std::uint8_t>(exact.g & ~kCellMask),
                 static_cast<std::uint8_t>(exact.b & ~kCellMask)});

    // The nearest distinct colours of the palette, nearest first.
    const Whole target = ToWhole(exact);
    std::array<std::pair<int, std::uint8_t>, Palette::kCapacity> byDistance;
    for (std::size_t k = 0; k < m_distinct.size(); ++k)
    {
        const Whole away = ToWhole(m_palette[m_distinct[k]]) - target;
        byDistance[k] = {Dot(away, away), m_distinct[k]};
    }
    const auto distances = std::span(byDistance).first(m_distinct.size());
    const std::size_t nearest = std::min<std::size_t>(kNearEntries, distances.size());
    std::partial_sort(distances.begin(), distances.begin() + nearest, distances.end());

    std::array<std::uint8_t, kNearEntries> nearEntries;
    std::array<Whole, kNearEntries> nearColors;
    int nearCount = 0;
    const auto take = [&](std::uint8_t entry) {
        if (std::find(nearEntries.begin(), nearEntries.begin() + nearCount, entry) != nearEntries.begin() + nearCount)
            return;
        nearEntries[nearCount] = entry;
        nearColors[nearCount++] = ToWhole(m_palette[entry]);
    };
    for (std::size_t k = 0; k < nearest; ++k)
        take(distances[k].second);

    // A body around the colour mixes to it exactly.
    Candidate best;
    const auto consider = [&](std::span<const int> positions, const double* shares = nullptr) {
        std::array<std::uint8_t, 4> entries;
        for (std::size_t k = 0; k < positions.size(); ++k)
            entries[k] = nearEntries[positions[k]];
        Consider(m_palette, std::span(entries).first(positions.size()), color, best, shares);
    };
    const auto considerBodies = [&] {
        EachSubset(nearCount, 4, [&](std::span<const int> at) {
            Whole corners[4] = {nearColors[at[0]], nearColors[at[1]], nearColors[at[2]], nearColors[at[3]]};
            const int whole = Volume(corners[0], corners[1], corners[2], corners[3]);
            if (whole == 0)
                return;
            // The share of a corner is the part of the body that the colour cuts off opposite it.
            double shares[4];
            for (int k = 0; k < 4; ++k)
            {
                const Whole corner = std::exchange(corners[k], target);
                const int part = Volume(corners[0], corners[1], corners[2], corners[3]);
                corners[k] = corner;
                if (whole > 0 ? part < 0 : part > 0)
                    return;
                shares[k] = static_cast<double>(part) / whole;
            }
            consider(at, shares);
        });
    };
    considerBodies();
    // Only when no body holds it does a face, an edge or an entry come nearest: the colour lies beyond what they
    // span. A face that comes close enough saves looking at the edges.
    for (int size = 3; size >= 1 && best.distance > kClose * kClose; --size)
        EachSubset(nearCount, size, [&](std::span<const int> at) {
            // No mix of these comes nearer than their plane, line or point does; most are out of the running so.
            if (SquaredDistanceToSpan(std::span(nearColors).first(nearCount), at, target) < best.distance - kTie)
                consider(at);
        });
    if (best.distance > kClose * kClose)
    {
        // Where the palette crowds on one side, as greys do beside a sparse cube, the nearest entries may all lie
        // there. The nearest in each direction surround the colour if anything does.
        std::array<std::pair<int, std::uint8_t>, 8> ahead;
        ahead.fill({std::numeric_limits<int>::max(), 0});
        for (const auto& [distance, entry] : distances)
        {
            const Whole away = ToWhole(m_palette[entry]) - target;
            auto& there = ahead[(away.r >= 0) << 2 | (away.g >= 0) << 1 | (away.b >= 0)];
            there = std::min(there, std::pair{distance, entry});
        }
        nearCount = 0;
        for (const auto& [distance, entry] : ahead)
            if (distance != std::numeric_limits<int>::max())
                take(entry);
        considerBodies();
    }

    // Lightest first, so that the lowest ranks of a threshold matrix light up first.
    const int count = best.weights.count;
    const auto lighter = [&](int a, int b) {
        const Rgb first = m_palette[best.entries[a]];
        const Rgb second = m_palette[best.entries[b]];
        const unsigned lumaA = Luma(first.r, first.g, first.b);
        const unsigned lumaB = Luma(second.r, second.g, second.b);
        return lumaA != lumaB ? lumaA > lumaB : best.entries[a] < best.entries[b];
    };
    std::array<int, kMost> order{};
    for (int k = 0; k < count; ++k)
    {
        int at = k;
        for (; at > 0 && lighter(k, order[at - 1]); --at)
            order[at] = order[at - 1];
        order[at] = k;
    }

    Mix mix;
    for (int k = 0; k < kMost; ++k)
    {
        const int vertex = order[std::min(k, count - 1)];
        mix.entries[k] = best.entries[vertex];
        if (k >= count || k == kMost - 1)
            continue;
        const Point gradient = best.weights.coefficients[vertex];
        mix.shares[k] = {static_cast<int>(std::lround(kWhole * best.weights.At(vertex, corner))),
                         static_cast<int>(std::lround(kWhole * gradient.r)),
                         static_cast<int>(std::lround(kWhole * gradient.g)),
                         static_cast<int>(std::lround(kWhole * gradient.b))};
    }
    mix.next = static_cast<std::uint32_t>(m_mixes.size() + 1);
    m_mixes.push_back(mix);
    return mix.next;
}

std::uint32_t ColorMixer::Find(Rgb color, Shares& sums)
{
    const unsigned cell =
        (color.r >> kCellBits << 2 * kCellAxisBits) | (color.g >> kCellBits << kCellAxisBits) | color.b >> kCellBits;
    const std::uint32_t first = m_cells[cell];
    int mixes = 0;
    if (first != 0)
    {
        std::uint32_t slot = first;
        do
        {
            if (Mixes(m_mixes[slot - 1], color, sums))
                return slot;
            slot = m_mixes[slot - 1].next;
            ++mixes;
        } while (slot != first);
        if (mixes == kMixesPerCell)
        {
            Mixes(m_mixes[first - 1], color, sums);
            return first;
        }
    }
    const std::uint32_t added = Settle(color);
    if (first != 0)
    {
        m_mixes[added - 1].next = m_mixes[first - 1].next;
        m_mixes[first - 1].next = added;
    }
    else
        m_cells[cell] = added;
    Mixes(m_mixes[added - 1], color, sums);
    return added;
}

} // namespace imaging
