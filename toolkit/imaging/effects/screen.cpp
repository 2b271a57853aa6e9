#include "toolkit/imaging/effects/screen.h"

#include "toolkit/imaging/error.h"
#include "toolkit/imaging/pixel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace imaging {
namespace {

using Thresholds = std::vector<std::uint16_t>;

constexpr int kRightAngle = 9000;
constexpr int kPrintCell = 6;
constexpr int kViewCell = 8;

// Pixels fall anywhere in a turned cell, so it is drawn finer than they are.
constexpr int kTurnedSide = 64;

// Wide enough for the eye not to find the repeat.
constexpr int kLeastRandomSide = 256;

std::uint16_t Threshold(unsigned rank, unsigned count)
{
    return static_cast<std::uint16_t>((2 * rank + 1) * kFullScale / (2 * count));
}

// How late the ink reaches a point of the cell. Across and down are its distances from the center, 0..edge.
int InkOrder(HalftoneKind kind, int across, int down, int edge)
{
    const auto squared = [](int x, int y) { return x * x + y * y; };
    switch (kind)
    {
    case kHalftoneRectangular: return std::max(across, down);
    case kHalftoneCircular: return squared(across, down);
    case kHalftoneElliptical: return squared(3 * across, 5 * down);
    case kHalftoneLinear: return down;
    default:
        // The printer's dot: black and round in the lights, white and round in the shadows.
        return across + down <= edge ? squared(across, down)
                                     : squared(edge, edge) - squared(edge - across, edge - down);
    }
}

Thresholds Spot(HalftoneKind kind, int side)
{
    std::vector<std::pair<int, int>> order;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            order.emplace_back(InkOrder(kind, std::abs(2 * x + 1 - side), std::abs(2 * y + 1 - side), side),
                               y * side + x);
    std::ranges::sort(order);

    const int count = side * side;
    Thresholds thresholds(count);
    for (int rank = 0; rank < count; ++rank)
        thresholds[order[rank].second] = Threshold(count - 1 - rank, count);
    return thresholds;
}

// Bayer's matrix: the bits of x ^ y and y, interleaved and reversed.
Thresholds Dispersed()
{
    Thresholds thresholds;
    for (int y = 0; y < kViewCell; ++y)
    {
        for (int x = 0; x < kViewCell; ++x)
        {
            unsigned rank = 0;
            for (int bit = 1; bit < kViewCell; bit *= 2)
                rank = rank << 2 | ((x ^ y) & bit ? 2 : 0) | (y & bit ? 1 : 0);
            thresholds.push_back(Threshold(rank, kViewCell * kViewCell));
        }
    }
    return thresholds;
}

// The same on every call and on every platform, so that the preview shows what OK will make. The numbers come from
// Marsaglia's 32-bit xorshift generator, whose shifts 13, 17 and 5 run through every non-zero state.
void Shuffle(Thresholds& cell, std::uint32_t& seed)
{
    for (std::size_t count = cell.size(); count > 1; --count)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        std::swap(cell[count - 1], cell[seed % count]);
    }
}

Thresholds Scattered(int dimension, int side)
{
    Thresholds cell(dimension * dimension);
    for (unsigned rank = 0; rank < cell.size(); ++rank)
        cell[rank] = Threshold(rank, dimension * dimension);

    Thresholds thresholds(side * side);
    std::uint32_t seed = 0x9E3779B9; // any state but 0 would do: this is 2^32 over the golden ratio
    for (int top = 0; top < side; top += dimension)
    {
        for (int left = 0; left < side; left += dimension)
        {
            Shuffle(cell, seed);
            for (int y = 0; y < dimension; ++y)
                std::copy_n(&cell[y * dimension], dimension, &thresholds[(top + y) * side + left]);
        }
    }
    return thresholds;
}

} // namespace

Screen::Screen(HalftoneKind kind, int hundredthsOfDegree, int dimension)
{
    const bool isUpright = kind == kHalftoneRectangular || kind == kHalftoneCircular || kind == kHalftoneRandom;
    const int angle = isUpright ? 0 : hundredthsOfDegree;
    int period = kind == kHalftonePrint ? kPrintCell : kind == kHalftoneView ? kViewCell : dimension;
    Require(period >= 1 && period <= kMaxHalftoneDimension);

    if (kind == kHalftoneRandom)
        period *= (kLeastRandomSide + period - 1) / period;
    m_side = kind == kHalftoneView || angle % kRightAngle == 0 ? period : kTurnedSide;
    m_thresholds = kind == kHalftoneView     ? Dispersed()
                   : kind == kHalftoneRandom ? Scattered(dimension, m_side)
                                             : Spot(kind, m_side);

    const double radians = angle * std::numbers::pi / (2 * kRightAngle);
    const double halfPixel = 0x1p31 / period;
    m_halfCosine = static_cast<std::uint32_t>(std::llround(std::cos(radians) * halfPixel));
    m_halfSine = static_cast<std::uint32_t>(std::llround(std::sin(radians) * halfPixel));
}

Screen::Place Screen::PlaceOf(int x, int y) const
{
    const std::uint32_t across = 2u * x + 1;
    const std::uint32_t down = 2u * y + 1;
    return {across * m_halfCosine - down * m_halfSine, across * m_halfSine + down * m_halfCosine};
}

} // namespace imaging
