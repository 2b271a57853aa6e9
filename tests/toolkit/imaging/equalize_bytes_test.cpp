// The steps of local equalisation over rows of 8-bit colour give the formula's bytes at every level of instructions
// that this machine has, for every length of row up to a few of the widest steps, so that each tail is met.

#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/effects/equalize_bytes.h"
#include "toolkit/imaging/pixel.h"
#include "toolkit/imaging/simd_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace imaging::equalizing::test {
namespace {

// Bytes per pixel, then the offset of red. Green is at 1 and blue at 2 minus red's offset, so {4,
// 2} means blue, green, red and a fourth byte that must be kept.
constexpr ByteLayout kLayouts[] = {{3, 0}, {3, 2}, {4, 0}, {4, 2}};
constexpr int kLongest = 40;

TEST(EqualizeBytes, EveryLevelGivesTheFormulaForEveryLengthAndLayout)
{
    // A fixed seed repeats the same data on every run, so a failure can be reproduced.
    std::mt19937 random(24);
    for (const SimdLevel level : imaging::test::LevelsOfThisMachine())
    {
        // The ceiling has to be in place before the kernels are chosen, and lasts for this pass of
        // the loop.
        const SimdCeiling ceiling(level);
        const ByteKernels kernels = ChooseByteKernels();
        for (const ByteLayout layout : kLayouts)
        {
            // Starts at 0, so an empty row must write nothing.
            for (int count = 0; count <= kLongest; ++count)
            {
                const auto trace = testing::Message() << imaging::test::NameOf(level) << ", " << layout.step
                                                      << " bytes, red at " << layout.red << ", " << count << " pixels";
                // A guard beyond the end, which no kernel may write; the extremes come often.
                const int bytes = count * layout.step;
                std::vector<std::uint8_t> pixels(bytes + 64);
                for (std::uint8_t& byte : pixels)
                    byte = static_cast<std::uint8_t>(random() % 3 == 0 ? (random() % 2) * 255 : random());
                std::vector<std::uint8_t> greys(count + 16);
                std::vector<std::uint16_t> moves(count + 16);
                for (int x = 0; x < count; ++x)
                {
                    greys[x] = static_cast<std::uint8_t>(random());
                    const int move =
                        random() % 4 == 0 ? (random() % 2 ? 255 : -255) : static_cast<int>(random() % 511) - 255;
                    // A move is packed in two bytes: a rise in the low one, a fall in the high
                    // one. So 5 is stored as 0x0005 and -5 as 0x0500, and one of the two bytes is
                    // always 0.
                    moves[x] = static_cast<std::uint16_t>(move >= 0 ? move : -move << 8);
                }

                std::vector<std::uint8_t> bins(count + 16, 0xA5);
                kernels.lumaBins(pixels.data(), count, layout, bins.data());
                for (int x = 0; x < count; ++x)
                {
                    const std::uint8_t* const pixel = pixels.data() + x * layout.step;
                    // The reference is worked out pixel by pixel on the 16-bit scale; its top byte
                    // is the bin, which gives 256 bins.
                    const unsigned luma = Luma(Widen(pixel[layout.red]), Widen(pixel[1]), Widen(pixel[2 - layout.red]));
                    ASSERT_EQ(bins[x], luma >> 8) << trace << ", bin of pixel " << x;
                }
                ASSERT_EQ(bins[count], 0xA5) << trace << ", bins";

                // Starting from a copy lets the fourth bytes and the guard be compared with the
                // source afterwards.
                std::vector<std::uint8_t> spread = pixels;
                kernels.spreadGreys(greys.data(), count, layout, pixels.data(), spread.data());
                std::vector<std::uint8_t> moved = pixels;
                // Source and destination are the same row here, so the kernel must also work in
                // place.
                kernels.moveLevels(moves.data(), count, layout, moved.data(), moved.data());
                for (int at = 0; at < bytes; ++at)
                {
                    const int x = at / layout.step;
                    // True only with four bytes per pixel, as a remainder of 3 cannot occur with
                    // three.
                    const bool isAlpha = at % layout.step == 3;
                    ASSERT_EQ(spread[at], isAlpha ? pixels[at] : greys[x]) << trace << ", grey of byte " << at;
                    // Unpacks the move, 0x0500 giving 0 - 5 = -5. The sum then stops at the ends
                    // of the range: 250 + 10 gives 255, and 3 - 5 gives 0.
                    const int move = (moves[x] & 0xFF) - (moves[x] >> 8);
                    ASSERT_EQ(moved[at], isAlpha ? pixels[at] : std::clamp(pixels[at] + move, 0, 255))
                        << trace << ", move of byte " << at;
                }
                // The guard holds random bytes, and each must still match the source.
                ASSERT_TRUE(std::equal(spread.begin() + bytes, spread.end(), pixels.begin() + bytes)) << trace;
                ASSERT_TRUE(std::equal(moved.begin() + bytes, moved.end(), pixels.begin() + bytes)) << trace;
            }
        }
    }
}

} // namespace
} // namespace imaging::equalizing::test
