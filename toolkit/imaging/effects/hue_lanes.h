#pragma once

// The arithmetic of hue.cpp's formulas for 8-bit pixels, on a vector of pixels at a time: one 32-bit lane each. Lanes
// names the vector types and supplies what plain operators do not: reading and writing pixels.
//
// Only the kernels include it, each for its own level, and everything here has internal linkage, so that no copy
// compiled for one level can be taken for another's. The per-pixel steps are inlined into each kernel's loop: a call
// for each group would pass all its lanes through memory.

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

// A color as its hue, its highest channel and the distance from there to its lowest, as hue.cpp's Hexcone.
template <class Ints>
struct Hexcone
{
    Ints hue;
    Ints value;
    Ints chroma;
};

template <class Lanes>
[[gnu::always_inline]] inline Hexcone<typename Lanes::Ints> ToHexcone(const Channels<typename Lanes::Ints>& color)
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
    return {WrapOnce<Lanes>(start + ((rise ^ falls) - falls)), high, chroma};
}

// The hue may be a full turn.
template <class Lanes>
[[gnu::always_inline]] inline Channels<typename Lanes::Ints> FromHexcone(const Hexcone<typename Lanes::Ints>& color)
{
    using Ints = typename Lanes::Ints;
    const auto fall = [&](Ints distance) {
        const Ints fade = Min(Max(distance - kSector, Ints{}), Ints{} + kSector);
        return color.value - ((color.chroma * fade + kOne / 2) >> kFractionBits);
    };
    const auto away = [](Ints distance) { return distance < 0 ? -distance : distance; };
    const Ints hue = color.hue;
    return {fall(3 * kSector - away(hue - 3 * kSector)), fall(away(hue - 2 * kSector)), fall(away(hue - 4 * kSector))};
}

template <class Lanes>
[[gnu::always_inline]] inline Channels<typename Lanes::Ints> TurnHue(const Channels<typename Lanes::Ints>& color,
                                                                     int turn)
{
    Hexcone<typename Lanes::Ints> turned = ToHexcone<Lanes>(color);
    turned.hue = WrapOnce<Lanes>(turned.hue + turn);
    return FromHexcone<Lanes>(turned);
}

template <class Lanes>
[[gnu::always_inline]] inline Channels<typename Lanes::Ints> Saturate(const Channels<typename Lanes::Ints>& color,
                                                                      int wanted)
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

// table[index] for each lane. One read at a time is faster than AVX2's gathers on some processors, and no slower on
// the others by much.
template <class Ints, class Entry>
Ints Look(const Entry* table, Ints index)
{
    Ints entries;
    for (int lane = 0; lane < static_cast<int>(sizeof(Ints) / sizeof(int)); ++lane)
        entries[lane] = table[index[lane]];
    return entries;
}

// As hue.cpp's RemapHue.
template <class Lanes>
int RemapHues(std::uint8_t* pixel, int count, const ByteLayout& layout, const HueRemap& remap)
{
    using Ints = typename Lanes::Ints;
    const Ints entriesPerHue = Ints{} + static_cast<int>(remap.entriesPerHue);
    return RecolorGroups<Lanes>(pixel, count, layout, [&](const Channels<Ints>& color) {
        const Hexcone<Ints> old = ToHexcone<Lanes>(color);
        // The place of the hue in the tables, with 16 bits of fraction.
        const Ints place = Lanes::template ProductDown16<false>(old.hue, entriesPerHue);
        const Ints entry = reinterpret_cast<Ints>(reinterpret_cast<typename Lanes::Unsigned>(place) >> kFractionBits);
        const Ints shift = Look(remap.hueShifts, entry);
        const Ints between =
            Lanes::template ProductDown16<true>(Look(remap.hueShifts + 1, entry) - shift, place & (kOne - 1));
        const Ints hue = Min(Max(old.hue + shift + between, Ints{}), Ints{} + kTurn);
        const Channels<Ints> changed =
            FromHexcone<Lanes>({hue, Look(remap.values, old.value), Look(remap.chromas, old.value << 8 | old.chroma)});
        const Ints kept = Look(remap.mask, entry) == 0;
        return Channels<Ints>{kept ? color.r : changed.r, kept ? color.g : changed.g, kept ? color.b : changed.b};
    });
}

} // namespace
} // namespace imaging::hexcone
