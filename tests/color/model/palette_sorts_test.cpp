/*
 * Runs five palette sorts on the same six colors and compares the whole resulting order.
 */
#include "color/model/palette_sorts.h"

#include "toolkit/imaging/color_models.h"

#include <gtest/gtest.h>

namespace {

// With hue, saturation and brightness.
constexpr PackedColor kMagenta = PackColor(255, 0, 255);  // 300, 100, 100
constexpr PackedColor kYellow = PackColor(255, 255, 0);   //  60, 100, 100
constexpr PackedColor kMaroon = PackColor(102, 0, 0);     //   0, 100,  40
constexpr PackedColor kSilver = PackColor(204, 204, 204); //   0,   0,  80
constexpr PackedColor kCharcoal = PackColor(51, 51, 51);  //   0,   0,  20
constexpr PackedColor kSky = PackColor(85, 85, 255);      // 240,  67, 100

TEST(PaletteSorts, OrderByTheirKeyAndKeepEqualColorsInPlace)
{
    const struct
    {
        // The lambda in the last case drops the converter, which SortPaletteByRgb does not take,
        // to fit this signature.
        void (*sort)(std::span<PackedColor>, HsbConverter);
        PaletteColors expected;
    } cases[] = {
        {SortPaletteByHsb, {kCharcoal, kSilver, kMaroon, kYellow, kSky, kMagenta}},
        {SortPaletteByHue, {kMaroon, kSilver, kCharcoal, kYellow, kSky, kMagenta}},
        {SortPaletteBySaturation, {kSilver, kCharcoal, kSky, kMagenta, kYellow, kMaroon}},
        {SortPaletteByBrightness, {kCharcoal, kMaroon, kSilver, kMagenta, kYellow, kSky}},
        {[](std::span<PackedColor> colors, HsbConverter) { SortPaletteByRgb(colors); },
         {kCharcoal, kSky, kMaroon, kSilver, kMagenta, kYellow}},
    };
    for (const auto& [sort, expected] : cases)
    {
        // Every sort starts from this order, which decides among equal keys. By brightness,
        // magenta, yellow and sky all have 100 and so stay in this sequence; by hue, maroon,
        // silver and charcoal all have 0.
        PaletteColors colors{kMagenta, kYellow, kMaroon, kSilver, kCharcoal, kSky};
        sort(colors, imaging::RgbToHsb);
        EXPECT_EQ(colors, expected);
    }
}

} // namespace
