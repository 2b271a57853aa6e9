/*
 * Sorts packed colours in place by keys computed from their channels: each public function hands a
 * key to SortBy, which unpacks the colours and sorts.
 */
#include "color/model/palette_sorts.h"

#include <algorithm>
#include <tuple>

namespace {

template <class Key>
void SortBy(std::span<PackedColor> colors, Key key)
{
    // The key is computed anew for the comparisons, not stored, so a converter must give the same
    // result for the same colour throughout.
    std::ranges::stable_sort(colors, {}, [&](PackedColor color) {
        // The cast keeps eight bits, so a fourth byte does not affect the order but stays with its
        // colour.
        const auto channel = [color](int shift) { return static_cast<std::uint8_t>(color >> shift); };
        return key(RgbColorRecord{.red = channel(0), .green = channel(8), .blue = channel(16)});
    });
}

} // namespace

void SortPaletteByRgb(std::span<PackedColor> colors)
{
    SortBy(colors, [](const RgbColorRecord& rgb) { return std::tuple(rgb.red, rgb.green, rgb.blue); });
}

void SortPaletteByHsb(std::span<PackedColor> colors, HsbConverter toHsb)
{
    SortBy(colors, [toHsb](const RgbColorRecord& rgb) {
        const HsbColorRecord hsb = toHsb(rgb);
        return std::tuple(hsb.hue, hsb.saturation, hsb.brightness);
    });
}

void SortPaletteByHue(std::span<PackedColor> colors, HsbConverter toHsb)
{
    // Sorting by brightness first and then by hue leaves each hue running from dark to bright.
    SortBy(colors, [toHsb](const RgbColorRecord& rgb) { return toHsb(rgb).hue; });
}

void SortPaletteBySaturation(std::span<PackedColor> colors, HsbConverter toHsb)
{
    SortBy(colors, [toHsb](const RgbColorRecord& rgb) { return toHsb(rgb).saturation; });
}

void SortPaletteByBrightness(std::span<PackedColor> colors, HsbConverter toHsb)
{
    SortBy(colors, [toHsb](const RgbColorRecord& rgb) { return toHsb(rgb).brightness; });
}
