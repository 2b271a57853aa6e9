/*
 * Covers the palette file format in both directions, with exact bytes first and then with files
 * that are cut short or damaged.
 */
#include "color/model/palette_file.h"

#include "tests/support/mutations.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// A 17-byte signature, a 4-byte count with its low byte first, then 4 bytes for each color: 25
// bytes. The sv suffix keeps the zero bytes, at which a plain string would end.
const Bytes kTwoColors = ToBytes("MEROVANCE Palette\x02\0\0\0\x10\x20\x30\0\xFF\0\x80\x07"sv);

TEST(PaletteFile, IsWrittenAndReadByteForByte)
{
    const PaletteColors colors{0x00302010, 0x078000FF};
    EXPECT_EQ(FormatPaletteFile(colors), kTwoColors);
    EXPECT_EQ(ParsePaletteFile(kTwoColors), colors);
    EXPECT_EQ(FormatPaletteFile({}), ToBytes("MEROVANCE Palette\0\0\0\0"sv));
}

TEST(PaletteFile, CountsOutsideTheRangeAreClamped)
{
    // The count reads as -5 and becomes 0, so the result is an empty palette and not a refusal.
    EXPECT_EQ(ParsePaletteFile(ToBytes("MEROVANCE Palette\xFB\xFF\xFF\xFF"sv)), PaletteColors());

    Bytes large = FormatPaletteFile(PaletteColors(300, 0x123456));
    EXPECT_EQ(ParsePaletteFile(large), PaletteColors(256, 0x123456));
    // The limit must leave room for 21 + 256 * 4 = 1045 bytes.
    large.resize(kPaletteFileLimit);
    EXPECT_EQ(ParsePaletteFile(large), PaletteColors(256, 0x123456));
}

TEST(PaletteFile, EveryTruncationIsRefused)
{
    ForEachTruncation(kTwoColors, [](const Bytes& bytes) { EXPECT_FALSE(ParsePaletteFile(bytes)) << bytes.size(); });
}

TEST(PaletteFile, ADamagedFileYieldsOnlyColorsThatItHolds)
{
    const Bytes original = FormatPaletteFile(PaletteColors{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    int accepted = 0;
    ForEachMutation(original, 20'000, [&](const Bytes& bytes) {
        const auto colors = ParsePaletteFile(bytes);
        if (!colors)
            return;
        ++accepted;
        const Bytes rewritten = FormatPaletteFile(*colors);
        // Also keeps the comparisons below within the damaged bytes.
        ASSERT_LE(rewritten.size(), bytes.size());
        EXPECT_TRUE(std::equal(rewritten.begin(), rewritten.begin() + 17, bytes.begin()));
        // Bytes 17 to 20 are skipped: clamping may have changed the count.
        EXPECT_TRUE(std::equal(rewritten.begin() + 21, rewritten.end(), bytes.begin() + 21));
    });
    // Without one accepted file the checks above would never have run.
    EXPECT_GT(accepted, 0);
}

} // namespace
