/*
 * Builds the standard palettes and finds colours in them. Cubes of evenly spaced channel levels
 * are the base, and greys fill what is left at some depths. Searches are linear and the first
 * match wins, so the order of the entries decides between equals.
 */
#include "toolkit/imaging/palette.h"

#include <algorithm>
#include <climits>

namespace imaging {
namespace {

std::uint8_t EvenStep(int step, int steps)
{
    // Rounds to the nearest level, and needs at least 2 steps: the middle one of 3 is (255 + 1) /
    // 2 = 128.
    return static_cast<std::uint8_t>((step * 255 + (steps - 1) / 2) / (steps - 1));
}

Palette Cube(int reds, int greens, int blues)
{
    Palette palette;
    // Blue varies fastest: in the 6 by 6 by 6 cube, steps 1, 2, 3 have 36 + 12 + 3 = 51 colours
    // before them.
    for (int r = 0; r < reds; ++r)
        for (int g = 0; g < greens; ++g)
            for (int b = 0; b < blues; ++b)
                palette.Add({EvenStep(r, reds), EvenStep(g, greens), EvenStep(b, blues)});
    return palette;
}

// Spends the entries that a cube leaves over on greys, evenly between black and white.
Palette FillWithGrays(Palette palette, int size)
{
    const int grays = size - palette.Size();
    for (int step = 1; step <= grays; ++step)
    {
        // The two extra steps are black and white, which the cube has already. At 4 bits the cube
        // takes 12 entries, and the 4 greys are 51, 102, 153 and 204.
        const std::uint8_t level = EvenStep(step, grays + 2);
        palette.Add({level, level, level});
    }
    return palette;
}

} // namespace

Palette::Palette(std::span<const Rgb> colors)
{
    // Colours beyond the capacity are dropped.
    for (const Rgb color : colors.first(std::min<std::size_t>(colors.size(), kCapacity)))
        Add(color);
}

Palette Palette::GrayRamp(int bits)
{
    Palette palette;
    for (int step = 0; step < 1 << bits; ++step)
    {
        const std::uint8_t level = EvenStep(step, 1 << bits);
        palette.Add({level, level, level});
    }
    return palette;
}

Palette Palette::Fixed(int bits)
{
    switch (bits)
    {
    case 3: return Cube(2, 2, 2);
    case 4: return FillWithGrays(Cube(2, 3, 2), 16);
    // Five greys would put one on the cube's own middle grey, so the palette stops one short of 32.
    case 5: return FillWithGrays(Cube(3, 3, 3), 31);
    case 6: return Cube(4, 4, 4);
    case 7: return Cube(5, 5, 5);
    case 8: return FillWithGrays(Cube(6, 6, 6), 256);
    // Depths 1 and 2 are too small for a cube: they get 0 and 255, or 0, 85, 170 and 255.
    default: return GrayRamp(bits);
    }
}

Palette Palette::Web()
{
    return Cube(6, 6, 6);
}

bool Palette::IsGray() const
{
    // An empty palette counts as grey.
    return std::ranges::all_of(Colors(), &Rgb::IsGray);
}

std::uint8_t Palette::Nearest(Rgb color) const
{
    int nearest = 0;
    int least = INT_MAX;
    // Stops at an exact match. Of equally near entries the lowest index wins, and an empty palette
    // gives 0.
    for (int index = 0; index < m_size && least > 0; ++index)
    {
        const int distance = SquaredDistance(m_colors[index], color);
        if (distance < least)
        {
            least = distance;
            nearest = index;
        }
    }
    return static_cast<std::uint8_t>(nearest);
}

std::vector<Rgb> DistinctColors(std::span<const Rgb> colors)
{
    std::vector<Rgb> distinct;
    for (const Rgb color : colors)
    {
        // Keeps the order of first appearance. Each colour is compared with all those kept so far,
        // so the time grows with their product.
        if (std::ranges::find(distinct, color) == distinct.end())
            distinct.push_back(color);
    }
    return distinct;
}

} // namespace imaging
