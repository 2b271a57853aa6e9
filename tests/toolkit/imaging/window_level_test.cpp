/*
 * Checks how a table of colours is filled from a level window, and how such a table is applied to
 * an image. Fill builds a table and At reads one level as an Rgb, so colours can be worked out by
 * hand. ApplyLevelTable either changes a grey image in place and returns nothing, or returns a new
 * 24-bit image.
 */
#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/window_level.h"
#include "toolkit/include/conversion_flags.h"

#include <gtest/gtest.h>

namespace imaging::test {
namespace {

constexpr Rgb kBlack{};
constexpr Rgb kWhite{255, 255, 255};

std::vector<std::uint32_t> Fill(int entries, const LevelWindow& window)
{
    // The filler has unequal channels, so a level that was never written cannot pass for black,
    // white or a grey.
    std::vector<std::uint32_t> table(entries, 0xDEADBEEF);
    FillLevelTable(table, window);
    return table;
}

Rgb At(const std::vector<std::uint32_t>& table, int index)
{
    return FromColorRef(table.at(index));
}

TEST(WindowLevel, ALinearWindowRampsInsideAndHoldsOutside)
{
    const auto table = Fill(256, {kBlack, kWhite, 100, 150, 0, 255, 0, kLevelsLinear | kLevelsInside});
    EXPECT_EQ(At(table, 0), kBlack);
    EXPECT_EQ(At(table, 100), kBlack);
    EXPECT_EQ(At(table, 125), (Rgb{128, 128, 128})) << "halfway, 127.5 rounded up";
    // 10 of the window's 50 steps: 10 / 50 * 255 is exactly 51.
    EXPECT_EQ(At(table, 110), (Rgb{51, 51, 51}));
    EXPECT_EQ(At(table, 150), kWhite);
    EXPECT_EQ(At(table, 255), kWhite);

    // Outside: the ramp runs over the levels below and above, and stands still across the window.
    const auto outside = Fill(256, {kBlack, kWhite, 100, 150, 0, 255, 0, kLevelsLinear | kLevelsOutside});
    EXPECT_EQ(At(outside, 0), kBlack);
    EXPECT_EQ(At(outside, 100), At(outside, 150));
    EXPECT_LT(At(outside, 50).g, At(outside, 100).g);
    EXPECT_LT(At(outside, 150).g, At(outside, 200).g);
    EXPECT_EQ(At(outside, 255), kWhite);
}

TEST(WindowLevel, TheCurvesBendAsNamed)
{
    // With 1001 entries, level 500 is the exact middle: a straight ramp gives 127.5, rounded to
    // 128, and a bent one falls to either side.
    const auto middle = [](unsigned curve, int factor) {
        return At(Fill(1001, {kBlack, kWhite, 0, 1000, 0, 1000, factor, curve | kLevelsInside}), 500).g;
    };
    EXPECT_EQ(middle(kLevelsLinear, 0), 128);
    EXPECT_LT(middle(kLevelsExponential, 500), 128);
    EXPECT_GT(middle(kLevelsExponential, -500), 128);
    EXPECT_GT(middle(kLevelsLogarithmic, 500), 128);
    EXPECT_EQ(middle(kLevelsLogarithmic, 0), 128);
    // The sigmoid crosses the straight ramp at the middle, so its bend shows only away from it. At
    // level 250 the ramp has 63.75, rounded to 64.
    EXPECT_EQ(middle(kLevelsSigmoid, 800), 128);
    const auto quarter = [](unsigned curve, int factor) {
        return At(Fill(1001, {kBlack, kWhite, 0, 1000, 0, 1000, factor, curve | kLevelsInside}), 250).g;
    };
    EXPECT_LT(quarter(kLevelsSigmoid, 800), 64);
    EXPECT_GT(quarter(kLevelsSigmoid, -800), 64);
}

TEST(WindowLevel, SignedLevelsCountFromTheTablesEnd)
{
    // Level n lies at index n modulo 16, so -8 is at 8 and -1 at 15. The window has 15 steps of
    // 255 / 15 = 17: 7 * 17 = 119 and 8 * 17 = 136.
    const auto table = Fill(16, {kBlack, kWhite, -8, 7, -8, 7, 0, kLevelsLinear | kLevelsInside | kLevelsSigned});
    EXPECT_EQ(At(table, 8), kBlack) << "-8";
    EXPECT_EQ(At(table, 15), (Rgb{119, 119, 119})) << "-1, 7 of 15 steps";
    EXPECT_EQ(At(table, 0), (Rgb{136, 136, 136})) << "0, 8 of 15 steps";
    EXPECT_EQ(At(table, 7), kWhite);
}

TEST(WindowLevel, BadWindowsAreRefused)
{
    // Each row breaks one rule: window limits reversed, level limits reversed, unknown fill bits,
    // an unknown curve, a negative logarithmic factor, a factor above 1000.
    const LevelWindow bad[] = {
        {kBlack, kWhite, 10, 5, 0, 255, 0, kLevelsLinear | kLevelsInside},
        {kBlack, kWhite, 0, 5, 10, 0, 0, kLevelsLinear | kLevelsInside},
        {kBlack, kWhite, 0, 5, 0, 255, 0, kLevelsLinear | 3},
        {kBlack, kWhite, 0, 5, 0, 255, 0, 0x50 | kLevelsInside},
        {kBlack, kWhite, 0, 5, 0, 255, -1, kLevelsLogarithmic | kLevelsInside},
        {kBlack, kWhite, 0, 5, 0, 255, 1001, kLevelsExponential | kLevelsInside},
    };
    for (const LevelWindow& window : bad)
    {
        // The sevens show that a window is refused before any entry is written.
        std::vector<std::uint32_t> table(256, 7);
        EXPECT_THROW(FillLevelTable(table, window), Error) << &window - bad;
        EXPECT_EQ(table, std::vector<std::uint32_t>(256, 7)) << &window - bad;
    }
}

TEST(WindowLevel, ApplyingShowsTheTablesColours)
{
    // A grey table keeps a 12-bit image grey; its levels then show as the table's.
    Image twelve(3, 1, Format::Of(12));
    const std::uint16_t levels[] = {0, 2000, 4095};
    std::copy_n(levels, 3, twelve.Row<std::uint16_t>(0));
    const auto grays = Fill(4096, {kBlack, kWhite, 1000, 3000, 0, 4095, 0, kLevelsLinear | kLevelsInside});
    Progress progress;
    EXPECT_FALSE(ApplyLevelTable(twelve, 0, 11, grays, progress));
    EXPECT_EQ(twelve.GetFormat(), Format::Of(12));
    EXPECT_EQ(ColorsOf(twelve), (std::vector<Rgb>{kBlack, At(grays, 2000), kWhite}));

    // Colours need 24 bits; the region keeps the rest of the picture.
    Image gray(4, 1, SignedGray16());
    // Signed samples index the table by their 16-bit pattern: -1 reads entry 65535. The fourth
    // sample lies outside the region and keeps its colour.
    const std::int16_t samples[] = {-1, 0, 100, -32768};
    std::copy_n(samples, 4, gray.Row<std::int16_t>(0));
    Grid region(4, 1, 1);
    std::fill_n(region.Row(0), 3, 1);
    gray.SetRegion(std::move(region));
    const std::vector<Rgb> before = ColorsOf(gray);
    // The entries hold red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
    std::vector<std::uint32_t> colors(65536, 0x0000FF);
    colors[65535] = 0x00FF00;
    colors[100] = 0xFF0000;
    const std::optional<Image> colored = ApplyLevelTable(gray, 0, 15, colors, progress);
    ASSERT_TRUE(colored);
    EXPECT_EQ(colored->GetFormat().bitsPerPixel, 24);
    EXPECT_EQ(ColorsOf(*colored), (std::vector<Rgb>{{0, 255, 0}, {255, 0, 0}, {0, 0, 255}, before[3]}));

    // A level beyond a short table counts as its last entry.
    Image deep(1, 1, Format::Of(16, kOrderGray));
    deep.Row<std::uint16_t>(0)[0] = 60000;
    const std::vector<std::uint32_t> shortTable{0x000000, 0x0000FF};
    const std::optional<Image> clamped = ApplyLevelTable(deep, 0, 15, shortTable, progress);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->ColorAt(0, 0), (Rgb{255, 0, 0}));

    // Refused are a high bit beyond the 16-bit sample, a low bit above the high one, and a colour
    // image.
    EXPECT_THROW(ApplyLevelTable(deep, 0, 16, shortTable, progress), Error);
    EXPECT_THROW(ApplyLevelTable(deep, 5, 4, shortTable, progress), Error);
    Image color(1, 1, Format::Of(24, kOrderRgb));
    EXPECT_THROW(ApplyLevelTable(color, 0, 7, shortTable, progress), Error);
}

} // namespace
} // namespace imaging::test
