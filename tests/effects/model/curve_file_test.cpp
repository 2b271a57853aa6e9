/*
 * Checks the curve file format in both directions: curves are encoded to bytes, bytes are decoded
 * to curves or to a CurveFileError, and points are rescaled when the file and the dialog have
 * different table sizes. A hue file spelled out by hand pins the layout, while Reread sends one
 * curve through an intensity file to try the rules for points, modes and factors. Truncated and
 * mutated files then show that the decoder either refuses its input or gives points that the curve
 * editor can take.
 */
#include "effects/model/curve_file.h"
#include "framework/model/curve_points.h"
#include "tests/support/mutations.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Curves = std::vector<Curve>;

// clang-format off
constexpr std::string_view kHueFileText =
    "MEROVANCE Remap Hue Curve" "\0\1\0\0"
    "\4\0\0\0" "\1\0\0\0"         "\3\0\0\0" "\0\0\0\0" "\x0A\0\0\0"  "\x40\0\0\0" "\xC8\0\0\0"  "\xFF\0\0\0" "\x80\0\0\0"
    "\2\0\0\0" "\x9C\xFF\xFF\xFF" "\2\0\0\0" "\0\0\0\0" "\0\0\0\0"    "\xFF\0\0\0" "\xFF\0\0\0"
    "\3\0\0\0" "\x64\0\0\0"       "\2\0\0\0" "\0\0\0\0" "\0\0\0\0"    "\xFF\0\0\0" "\xFF\0\0\0"sv;
// clang-format on
const Bytes kHueFile(kHueFileText.begin(), kHueFileText.end());
// The curves that the bytes above spell out. Each is stored as mode, factor and point count, then
// x and y per point, as little-endian 32-bit numbers: 9C FF FF FF is the factor -100.
const Curves kHueCurves{{CurveMode::Segments, 1, {{0, 10}, {64, 200}, {255, 128}}},
                        {CurveMode::Exponential, -100, {{0, 0}, {255, 255}}},
                        {CurveMode::Logarithmic, 100, {{0, 0}, {255, 255}}}};

// Puts the curve last, behind three good ones, so that a reader which checks only the first curves
// is caught. A decoded result therefore has it at index 3.
DecodedCurves Reread(const Curve& last, int storedSize = 256, int tableSize = 256)
{
    const Curve plain{.points = DiagonalPoints(storedSize - 1)};
    const Bytes bytes = EncodeCurveFile(kIntensityCurveFile, Curves{plain, plain, plain, last}, storedSize);
    return DecodeCurveFile(kIntensityCurveFile, bytes, tableSize);
}

TEST(CurveFile, IsWrittenAndReadByteForByte)
{
    EXPECT_EQ(EncodeCurveFile(kHueCurveFile, kHueCurves, 256), kHueFile);
    EXPECT_EQ(DecodeCurveFile(kHueCurveFile, kHueFile, 256), DecodedCurves(kHueCurves));
    // The same bytes are refused by the other dialog's format on the signature alone.
    EXPECT_EQ(DecodeCurveFile(kIntensityCurveFile, kHueFile, 256), DecodedCurves(CurveFileError::WrongSignature));

    // Three curves with the greatest number of points must fill exactly the size that the format
    // gives as its longest.
    const Curve longest{.points = std::vector<CurvePoint>(kMaxCurvePoints)};
    EXPECT_EQ(EncodeCurveFile(kHueCurveFile, Curves(3, longest), 256).size(), kHueCurveFile.LongestFile());
}

TEST(CurveFile, IsRescaledToTheDialogsTableSize)
{
    // Coordinates are scaled by 4095 / 255 and rounded down: 64 gives 1027.8 and becomes 1027.
    const Curves larger = std::get<Curves>(DecodeCurveFile(kHueCurveFile, kHueFile, 4096));
    EXPECT_EQ(larger[0], (Curve{CurveMode::Segments, 1, {{0, 160}, {1027, 3211}, {4095, 2055}}}));
    EXPECT_EQ(larger[1], (Curve{CurveMode::Exponential, -100, {{0, 0}, {4095, 4095}}}));

    // Out of order and repeated, which is allowed.
    const Curve wide{.points = {{0, 65535}, {65534, 0}, {257, 256}, {257, 257}, {65535, 65535}}};
    EXPECT_EQ(std::get<Curves>(Reread(wide, 65536, 65536))[3], wide);
    // Going down divides by 257, so 65534 becomes 254, and 256 becomes 0 while 257 becomes 1.
    EXPECT_EQ(std::get<Curves>(Reread(wide, 65536, 256))[3],
              (Curve{.points = {{0, 255}, {254, 0}, {1, 0}, {1, 1}, {255, 255}}}));
}

TEST(CurveFile, OneBadCurveSpoilsTheFile)
{
    const auto diagonal = DiagonalPoints(255);
    std::vector<CurvePoint> tooMany(kMaxCurvePoints);
    // The list ends in column 255 as a good one does, so its length, one over the limit, is what
    // is wrong.
    tooMany.push_back({255, 0});
    const Curve cases[] = {
        {CurveMode{0}, 1, diagonal},
        {CurveMode{5}, 1, diagonal},
        {CurveMode::Exponential, 101, diagonal},
        {CurveMode::Exponential, -101, diagonal},
        {CurveMode::Logarithmic, -1, diagonal},
        {CurveMode::Logarithmic, 1, {{0, 1}, {255, 255}}},
        {.points = {}},
        {.points = tooMany},
        {.points = {{1, 0}, {255, 0}}},
        {.points = {{0, 0}, {254, 0}}},
        {.points = {{0, 0}, {256, 0}, {255, 0}}},
        {.points = {{0, 0}, {-1, 0}, {255, 0}}},
        {.points = {{0, -1}, {255, 0}}},
        {.points = {{0, 0}, {255, 256}}},
    };
    for (const Curve& curve : cases)
        EXPECT_EQ(Reread(curve), DecodedCurves(CurveFileError::Damaged)) << &curve - cases;
    // The curve suits 512 levels, yet a file of that size is refused.
    EXPECT_EQ(Reread({.points = DiagonalPoints(511)}, 512), DecodedCurves(CurveFileError::Damaged));
}

TEST(CurveFile, EveryTruncationIsRefused)
{
    // It ends in zeros, which a reader that makes up missing bytes would take for a whole file.
    const Curve curve{.points = {{0, 0}, {255, 0}}};
    ForEachTruncation(EncodeCurveFile(kHueCurveFile, Curves(3, curve), 256), [](const Bytes& bytes) {
        // The signature is 25 bytes long; a cut inside it leaves no recognizable file, a later cut
        // leaves a damaged one.
        const auto expected = bytes.size() < 25 ? CurveFileError::WrongSignature : CurveFileError::Damaged;
        EXPECT_EQ(DecodeCurveFile(kHueCurveFile, bytes, 256), DecodedCurves(expected)) << bytes.size();
    });
}

TEST(CurveFile, WhateverSurvivesMutationFitsTheTableAndTheEditor)
{
    int accepted = 0;
    ForEachMutation(kHueFile, 20'000, [&](const Bytes& bytes) {
        const DecodedCurves decoded = DecodeCurveFile(kHueCurveFile, bytes, 4096);
        const Curves* curves = std::get_if<Curves>(&decoded);
        // Refusing a mutated file is a correct answer; only accepted ones have more to prove.
        if (!curves)
            return;
        ++accepted;
        ASSERT_EQ(curves->size(), 3u);
        for (const Curve& curve : *curves)
        {
            for (const CurvePoint point : curve.points)
                ASSERT_TRUE(point.x >= 0 && point.x < 4096 && point.y >= 0 && point.y < 4096);
            // The editor is 160 wide, ends included, so the last column of the table, 4095, must
            // land on 160.
            CurvePoints editor(160);
            editor.Assign(curve.points, 4096);
            ASSERT_EQ(editor.Points().back().x, 160);
        }
    });
    // Without this, a decoder that refuses everything would pass.
    EXPECT_GT(accepted, 0);
}

} // namespace
