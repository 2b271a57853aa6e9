#pragma once

// The arithmetic of hue.cpp's formulas for 8-bit pixels, on a vector of pixels at a time: one 32-bit lane each. Lanes
// names the vector types and supplies what plain operators do not: reading and writing pixels.
//
// Only the kernels include it, each for its own level, and everything here has internal linkage, so that no copy
// compiled for one level can be taken for another's.

#include "toolkit/imaging/effects/hue_kernels.h"

namespace imaging::hexcone {
namespace {

template <class Ints>
Ints Min(Ints a, Ints b)
{
    return a < b ? a : b;
}

template <class Ints>
Ints Max(Ints a, Ints b)
{
    return a > b ? a : b;
}

// The division of the formulas, which rounds down, for a numerator below 2^24 and a divisor of 1 to 255. The quotient
// of two such floats, rounded to the nearest, never reaches the next whole number: that lies at least 1/divisor away,
// more than half the spacing of floats there. So truncating it gives the exact quotient, and cheaper than integers.
template <class Lanes>
typename Lanes::Ints Divide(typename Lanes::Ints numerator, typename Lanes::Ints divisor)
{
    using Floats = typename Lanes::Floats;
    return __builtin_convertvector(
        __builtin_convertvector(numerator, Floats) / __builtin_convertvector(divisor, Floats), typename Lanes::Ints);
}

template <class Lanes>
typename Lanes::Ints WrapOnce(typename Lanes::Ints hue)
{
    using Unsigned = typename Lanes::Unsigned;
    const Unsigned once = reinterpret_cast<Unsigned>(hue);
    const Unsigned wrapped = once - static_cast<unsigned>(kTurn);
    return reinterpret_cast<typename Lanes::Ints>(once < wrapped ? once : wrapped);
}

template <class Ints>
struct Channels
{
    Ints r;
    Ints g;
    Ints b;
};

template <class Lanes>
Channels<typename Lanes::Ints> TurnHue(const Channels<typename Lanes::Ints>& color, int turn)
{
    using Ints = typename Lanes::Ints;
    const Ints high = Max(color.r, Max(color.g, color.b));
    const Ints low = Min(color.r, Min(color.g, color.b));
    const Ints middle = color.r + color.g + color.b - high - low;

    // The order of the channels names the sector, as in hue.cpp; of the eight orders two cannot be. In odd sectors the
    // middle channel falls, and the orders of those are the ones with an odd number of the three comparisons true.
    const Ints greenAbove = color.g > color.r;
    const Ints blueAboveGreen = color.b > color.g;
    const Ints blueAboveRed = color.b > color.r;
    const Ints falls = greenAbove ^ blueAboveGreen ^ blueAboveRed;
    // Where the hue starts from: the sector, plus one where the middle channel falls. With blue below green that is 0,
    // or 2 with green above red; otherwise 6, less 2 where blue is above red.
    const Ints two = greenAbove & 2 * kSector;
    const Ints start = two + (blueAboveGreen & (6 * kSector - (blueAboveRed & 2 * kSector) - two));

    const Ints chroma = high - low;
    const Ints rise = Divide<Lanes>(((middle - low) << kFractionBits) + (chroma >> 1), Max(chroma, Ints{} + 1));
    const Ints hue = WrapOnce<Lanes>(WrapOnce<Lanes>(start + ((rise ^ falls) - falls)) + turn);

    const auto fall = [&](Ints distance) {
        const Ints fade = Min(Max(distance - kSector, Ints{}), Ints{} + kSector);
        return high - ((chroma * fade + kOne / 2) >> kFractionBits);
    };
    const auto away = [](Ints distance) { return distance < 0 ? -distance : distance; };
    return {fall(3 * kSector - away(hue - 3 * kSector)), fall(away(hue - 2 * kSector)), fall(away(hue - 4 * kSector))};
}

template <class Lanes>
Channels<typename Lanes::Ints> Saturate(const Channels<typename Lanes::Ints>& color, int wanted)
{
    using Ints = typename Lanes::Ints;
    const Ints high = Max(color.r, Max(color.g, color.b));
    const Ints low = Min(color.r, Min(color.g, color.b));
    const Ints sum = high + low;
    const Ints room = Min(sum, 2 * 255 - sum);
    const Ints gain = Min(Ints{} + wanted, Divide<Lanes>(room << kGainBits, Max(high - low, Ints{} + 1)));
    const auto spread = [&](Ints level) { return ((sum << kGainBits) + (2 * level - sum) * gain + kOne / 2) >> 16; };
    return {spread(color.r), spread(color.g), spread(color.b)};
}

// Puts each group of Lanes::kPixels pixels through recolor and answers how many pixels that was.
template <class Lanes, class Recolor>
int RecolorGroups(std::uint8_t* pixel, int count, const ByteLayout& layout, const Recolor& recolor)
{
    using Ints = typename Lanes::Ints;
    const int groups = Lanes::Groups(count, layout.channels);
    for (int group = 0; group < groups; ++group, pixel += Lanes::kPixels * layout.channels)
    {
        const Ints read = Lanes::Read(pixel, layout.channels);
        const Ints first = read & 0xFF;
        const Ints second = read >> 8 & 0xFF;
        const Ints third = read >> 16 & 0xFF;
        const bool redFirst = layout.red == 0;
        const Channels<Ints> result =
            recolor(Channels<Ints>{redFirst ? first : third, second, redFirst ? third : first});
        const Ints places = (redFirst ? result.r : result.b) | result.g << 8 | (redFirst ? result.b : result.r) << 16;
        Lanes::Write(pixel, layout.channels, places, read);
    }
    return groups * Lanes::kPixels;
}

} // namespace
} // namespace imaging::hexcone
