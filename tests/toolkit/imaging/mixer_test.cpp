// The mixers take a short way through 24- and 32-bit pixels. Whatever the way and the depth, each channel must be the
// weighted sum of the three in 20-bit fixed point, rounded half up and clamped, as the general recolouring gives it.

#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/effects/mixer.h"
#include "toolkit/imaging/effects/recolor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace imaging::test {
namespace {

using Weights = PerChannel<PerChannel<double>>; // [to][from], 1 for the whole of a channel

struct MixCase
{
    const char* name;
    Weights weights;
    std::function<void(Image&, Progress&)> mix;
};

Weights FromShares(const PerChannel<PerChannel<double>>& shares)
{
    Weights weights;
    for (int to = 0; to < 3; ++to)
        for (int from = 0; from < 3; ++from)
            weights[to][from] = shares[from][to];
    return weights;
}

Weights FromGray(const PerChannel<int>& gray, const PerChannel<int>& tints)
{
    Weights weights;
    for (int to = 0; to < 3; ++to)
        for (int from = 0; from < 3; ++from)
            weights[to][from] = (1000.0 + tints[to]) / 1000 * gray[from] / 1000;
    return weights;
}

MixCase Balance(const char* name, const PerChannel<PerChannel<double>>& shares)
{
    return {name, FromShares(shares), [=](Image& i, Progress& p) { BalanceColors(i, shares, p); }};
}

MixCase Gray(const char* name, const PerChannel<int>& gray, const PerChannel<int>& tints)
{
    return {name, FromGray(gray, tints), [=](Image& i, Progress& p) { ConvertToGray(i, gray, tints, p); }};
}

// The exact sum is a whole number over 2^20, well inside a double, so floor(x + 0.5) rounds it half up.
Image ByFormula(const Image& picture, const Weights& weights)
{
    constexpr double kOne = 1 << 20;
    Image result = picture.Copy();
    Progress none;
    Recolor(result, none, [&]<int Top>(Color<Top> color) {
        const auto channel = [&](const PerChannel<double>& row) {
            double sum = 0;
            const int values[] = {color.r, color.g, color.b};
            for (int from = 0; from < 3; ++from)
                sum += std::lround(row[from] * kOne) * static_cast<double>(values[from]);
            return static_cast<int>(std::clamp(std::floor(sum / kOne + 0.5), 0.0, double{Top}));
        };
        return Color<Top>{channel(weights[0]), channel(weights[1]), channel(weights[2])};
    });
    return result;
}

// Runs that start and end anywhere, some shorter than a group of four.
Grid Scattered(int width, int height)
{
    Grid region(width, height, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            region.Row(y)[x] = (x * 7 + y * 3) % 11 < 8 ? 1 : 0;
    return region;
}

const MixCase kCases[] = {
    Balance("balance", {{{0.8, 0.1, 0.1}, {0.1, 0.8, 0.1}, {0.1, 0.1, 0.8}}}),
    Balance("balance with odd shares", {{{0.003, 0.999, 0.5}, {0.333, 0, 0.777}, {0.123, 0.456, 0.789}}}),
    Balance("balance of everything into everything", {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}),
    Gray("grey", {299, 587, 114}, {}),
    Gray("coloured grey", {299, 587, 114}, {1000, 0, -1000}),
    Gray("the largest weight of the short way", {1000, 0, 0}, {1000, 1000, 1000}),
    Gray("negative weights", {2000, -500, -500}, {}),
    Gray("weights past the short way", {3000, -1000, -1000}, {0, 500, 0}),
    Gray("the largest weights", {1000000, -500000, -499000}, {-1000, 999, 1}),
};

TEST(Mixers, EveryDepthAndEveryWayGiveTheFormula)
{
    for (const Depth& depth : AllDepths())
    {
        for (const bool inRegion : {false, true})
        {
            Image picture = Picture(61, 9, depth.format);
            if (inRegion)
                picture.SetRegion(Scattered(61, 9));
            for (const MixCase& mix : kCases)
            {
                Image mixed = picture.Copy();
                Progress none;
                mix.mix(mixed, none);
                EXPECT_EQ(PixelsOf(mixed), PixelsOf(ByFormula(picture, mix.weights)))
                    << mix.name << " on " << depth.name << (inRegion ? " in a region" : "");
            }
        }
    }
}

// Each level mixes as many pixels at a time as it can and leaves the rest of a run to the formula, so every width up
// to a few groups tells whether a kernel reads, writes or keeps a byte too many.
TEST(Mixers, EveryLevelOfInstructionsGivesTheFormulaAtEveryWidth)
{
    for (const SimdLevel level : LevelsOfThisMachine())
    {
        const SimdCeiling held(level);
        for (const Depth& depth : ByteColorDepths())
        {
            for (int width = 1; width <= 40; ++width)
            {
                const Image picture = Picture(width, 3, depth.format);
                for (const MixCase& mix : kCases)
                {
                    Image mixed = picture.Copy();
                    Progress none;
                    mix.mix(mixed, none);
                    ASSERT_EQ(PixelsOf(mixed), PixelsOf(ByFormula(picture, mix.weights)))
                        << mix.name << " on " << depth.name << ", " << width << " wide, with " << NameOf(level);
                }
            }
        }
    }
}

} // namespace
} // namespace imaging::test
