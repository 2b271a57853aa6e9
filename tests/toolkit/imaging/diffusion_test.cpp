// Error diffusion carries each pixel's error on, so an area shows the mean of the colour wherever the palette can mix
// it, however unevenly the palette is spaced; where it cannot, the area comes no further off than the nearest entry.
// And the few colours that a dither mixes keep a picture's look.

#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/convert.h"
#include "toolkit/imaging/dither.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace imaging::test {
namespace {

constexpr unsigned kDiffusions[] = {kDitherFloydSteinberg, kDitherStucki,        kDitherBurkes,
                                    kDitherSierra,         kDitherStevensonArce, kDitherJarvis};

Image Convert(const Image& image, int bits, unsigned flags, std::span<const Rgb> supplied = {})
{
    Progress progress;
    return ConvertDepth(image, bits, flags, supplied, progress);
}

Image Diffuse(const Image& source, const Palette& palette, unsigned method)
{
    Image target(source.Width(), source.Height(), Format::Of(8, kOrderBgr));
    target.GetPalette() = palette;
    Progress progress;
    Dither(source, target, method, progress);
    return target;
}

struct Mean
{
    std::array<double, 3> channels{};

    double Farthest(const Mean& other) const
    {
        double farthest = 0;
        for (int channel = 0; channel < 3; ++channel)
            farthest = std::max(farthest, std::abs(channels[channel] - other.channels[channel]));
        return farthest;
    }
    double Distance(const Mean& other) const
    {
        double sum = 0;
        for (int channel = 0; channel < 3; ++channel)
            sum += (channels[channel] - other.channels[channel]) * (channels[channel] - other.channels[channel]);
        return std::sqrt(sum);
    }
};

Mean Of(Rgb color)
{
    return {{1.0 * color.r, 1.0 * color.g, 1.0 * color.b}};
}

Mean MeanOf(const Image& image, int left, int top, int side)
{
    Mean mean;
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
        {
            const Rgb color = image.ColorAt(x, y);
            for (int channel = 0; channel < 3; ++channel)
                mean.channels[channel] += color.*kRgbChannels[channel] / double(side * side);
        }
    return mean;
}

Palette Corners()
{
    Palette palette;
    for (int corner = 0; corner < 8; ++corner)
        palette.Add({static_cast<std::uint8_t>(corner & 4 ? 255 : 0), static_cast<std::uint8_t>(corner & 2 ? 255 : 0),
                     static_cast<std::uint8_t>(corner & 1 ? 255 : 0)});
    return palette;
}

Palette Random16()
{
    std::mt19937 random(22);
    Palette palette;
    for (int entry = 0; entry < 16; ++entry)
        palette.Add({static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                     static_cast<std::uint8_t>(random())});
    return palette;
}

// A smooth slope over the middle of the cube, as a sky or a wall in soft light, curved so that no plane holds it.
Image Gradient(int side)
{
    Image image(side, side, Format::Of(24, kOrderRgb));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const Pixel pixel = Widen(Rgb{static_cast<std::uint8_t>(64 + 128 * x / side),
                                          static_cast<std::uint8_t>(64 + 128 * y / side),
                                          static_cast<std::uint8_t>(100 + 96 * x * y / side / side)});
            image.Write(x, y, {&pixel, 1});
        }
    return image;
}

struct NamedPalette
{
    const char* name;
    Palette palette;
};

void PrintTo(const Mean& mean, std::ostream* out)
{
    *out << '(' << mean.channels[0] << ", " << mean.channels[1] << ", " << mean.channels[2] << ')';
}

std::vector<NamedPalette> Palettes()
{
    return {
        {"fixed 4 bits", Palette::Fixed(4)},
        {"fixed 5 bits", Palette::Fixed(5)},
        {"fixed 8 bits", Palette::Fixed(8)},
        {"web", Palette::Web()},
        {"the cube's corners", Corners()},
        {"random 16", Random16()},
        {"optimised 16 from a gradient",
         Convert(Gradient(64), 4, kConvertOptimizedPalette | kDitherFloydSteinberg).GetPalette()},
    };
}

// How deep a colour lies inside the palette's reach: the least weight of any entry in the best mix of four that gives
// it, or below 0 where no mix of four does. Every colour that a palette can mix is a mix of four of its entries.
double Depth(Rgb color, const Palette& palette)
{
    const auto colors = palette.Colors();
    const auto n = std::ssize(colors);
    double best = -1;
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                {
                    // The weights of b, c and d solve the 3 x 3 system of their offsets from a.
                    double m[3][3], v[3];
                    for (int channel = 0; channel < 3; ++channel)
                    {
                        const auto of = [&](int entry) { return 1.0 * colors[entry].*kRgbChannels[channel]; };
                        m[channel][0] = of(b) - of(a);
                        m[channel][1] = of(c) - of(a);
                        m[channel][2] = of(d) - of(a);
                        v[channel] = color.*kRgbChannels[channel] - of(a);
                    }
                    const auto det = [](double p[3][3]) {
                        return p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) -
                               p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                               p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
                    };
                    const double whole = det(m);
                    if (std::abs(whole) < 1)
                        continue;
                    double weights[4];
                    for (int column = 0; column < 3; ++column)
                    {
                        double swapped[3][3];
                        for (int row = 0; row < 3; ++row)
                            for (int k = 0; k < 3; ++k)
                                swapped[row][k] = k == column ? v[row] : m[row][k];
                        weights[column + 1] = det(swapped) / whole;
                    }
                    weights[0] = 1 - weights[1] - weights[2] - weights[3];
                    best = std::max(best, *std::min_element(weights, weights + 4));
                }
    return best;
}

constexpr Rgb kTints[] = {
    {230, 150, 170}, {250, 240, 200}, {30, 40, 90},    {225, 205, 175}, {240, 130, 30},  {150, 170, 190},
    {120, 130, 60},  {30, 90, 100},   {170, 150, 210}, {140, 90, 60},   {116, 161, 222}, {227, 172, 143},
    {250, 250, 250}, {6, 6, 6},       {255, 0, 0},     {255, 250, 220}, {20, 60, 30},    {128, 128, 128},
};

// A palette that is sure to mix every colour holds the cube's corners.
bool MixesEverything(const Palette& palette)
{
    return std::ranges::all_of(Corners().Colors(), [&](Rgb corner) {
        return std::ranges::find(palette.Colors(), corner) != palette.Colors().end();
    });
}

TEST(ErrorDiffusion, AFlatTintKeepsItsColourOrComesNoFurtherOffThanTheNearestEntry)
{
    constexpr int kSide = 48;
    constexpr int kInset = 8;
    constexpr double kFew = 4;
    // A colour far out may come a little further off than its nearest entry, as a dither spreads around it.
    constexpr double kSpread = 1.05;
    // Inside the reach by this share of an entry, a mix has room to show the colour.
    constexpr double kWellInside = 0.02;
    for (const auto& [name, palette] : Palettes())
    {
        const bool everything = MixesEverything(palette);
        for (const Rgb tint : kTints)
        {
            const bool mixable = everything || Depth(tint, palette) > kWellInside;
            const Image flat = Flat(kSide, kSide, Format::Of(24, kOrderRgb), Widen(tint));
            const Rgb nearest = palette[palette.Nearest(tint)];
            for (const unsigned method : kDiffusions)
            {
                const Mean shown = MeanOf(Diffuse(flat, palette, method), kInset, kInset, kSide - 2 * kInset);
                if (mixable)
                    EXPECT_LE(shown.Farthest(Of(tint)), kFew)
                        << name << ", method " << (method >> 16) << ", tint " << testing::PrintToString(tint)
                        << " shown as " << testing::PrintToString(shown);
                else
                    EXPECT_LE(shown.Distance(Of(tint)), Of(nearest).Distance(Of(tint)) * kSpread + kFew)
                        << name << ", method " << (method >> 16) << ", tint " << testing::PrintToString(tint)
                        << " (out of reach) shown as " << testing::PrintToString(shown);
            }
        }
    }
}

// A colour at the edge of a palette's reach, or just inside it, is a mix like any other and keeps its red, though
// colours a few levels redder are none: the palette's reach ends at red 97.
TEST(ErrorDiffusion, AColourAtTheEdgeOfTheReachKeepsItsMean)
{
    constexpr int kSide = 48;
    constexpr int kInset = 8;
    constexpr double kClose = 1.5;
    Palette palette;
    for (int corner = 0; corner < 8; ++corner)
        palette.Add({static_cast<std::uint8_t>(corner & 4 ? 97 : 0), static_cast<std::uint8_t>(corner & 2 ? 255 : 0),
                     static_cast<std::uint8_t>(corner & 1 ? 255 : 0)});
    constexpr Rgb kTints[] = {{97, 128, 128}, {96, 128, 128}, {96, 40, 200}, {95, 180, 90}, {97, 250, 10}};
    for (const Rgb tint : kTints)
    {
        const Image flat = Flat(kSide, kSide, Format::Of(24, kOrderRgb), Widen(tint));
        for (const unsigned method : kDiffusions)
        {
            const Mean shown = MeanOf(Diffuse(flat, palette, method), kInset, kInset, kSide - 2 * kInset);
            EXPECT_NEAR(shown.channels[0], tint.r, kClose)
                << "method " << (method >> 16) << ", tint " << testing::PrintToString(tint) << " shown as "
                << testing::PrintToString(shown);
        }
    }
}

// Each block keeps its mean within a few levels on the whole, and none strays far. The first row of blocks is left out:
// there the error has yet to build up from above.
TEST(ErrorDiffusion, ASmoothGradientKeepsTheMeanOfEachBlock)
{
    constexpr int kSide = 128;
    constexpr int kBlock = 16;
    // The Stevenson-Arce kernel passes the error on to every other pixel, so coarse palettes show in its blocks.
    const auto fewOnAverage = [](unsigned method) { return method == kDitherStevensonArce ? 4.0 : 2.5; };
    const auto fewAtWorst = [](unsigned method) { return method == kDitherStevensonArce ? 12.0 : 8.0; };
    const Image gradient = Gradient(kSide);
    for (const auto& [name, palette] : Palettes())
    {
        const bool everything = MixesEverything(palette);
        for (const unsigned method : kDiffusions)
        {
            const Image result = Diffuse(gradient, palette, method);
            double sum = 0, worst = 0;
            int blocks = 0;
            for (int top = kBlock; top < kSide; top += kBlock)
                for (int left = 0; left < kSide; left += kBlock)
                {
                    const Rgb middle = gradient.ColorAt(left + kBlock / 2, top + kBlock / 2);
                    if (!everything && Depth(middle, palette) <= 0)
                        continue;
                    const double error =
                        MeanOf(result, left, top, kBlock).Farthest(MeanOf(gradient, left, top, kBlock));
                    sum += error, worst = std::max(worst, error), ++blocks;
                }
            const std::string where = std::string(name) + ", method " + std::to_string(method >> 16);
            ASSERT_GT(blocks, 0) << where;
            EXPECT_LE(sum / blocks, fewOnAverage(method)) << where;
            EXPECT_LE(worst, fewAtWorst(method)) << where;
        }
    }
}

// A board of one green with darker and lighter traces, a saturated red part and two small parts of other colours: at
// 1 bit the green keeps its lightness, from 2 bits its colour, and the red its lightness throughout, with every dither.
TEST(SmallPalettes, AFewColoursForADitherKeepTheMainColourAndTheLightnessOfASaturatedOne)
{
    constexpr Rgb kGreen{84, 139, 101}, kRed{210, 58, 52}, kDark{20, 40, 30}, kLight{200, 220, 190};
    constexpr Rgb kOrange{240, 130, 30}, kSky{116, 161, 222};
    constexpr int kWidth = 96, kHeight = 64;
    Image board(kWidth, kHeight, Format::Of(24, kOrderRgb));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            // A little noise, so that the picture has more colours than any palette here.
            const int wobble = (x * 7 + y * 13) % 5 - 2;
            const bool corner = y >= 52 && x < 24;
            Rgb color = x >= 64 && y < 32 ? kRed
                        : corner          ? (x < 12 ? kOrange : kSky)
                        : y % 16 == 15    ? kDark
                        : x % 24 == 23    ? kLight
                                          : kGreen;
            color.g = static_cast<std::uint8_t>(color.g + wobble);
            const Pixel pixel = Widen(color);
            board.Write(x, y, {&pixel, 1});
        }
    const auto luma = [](const Mean& mean) {
        return 0.299 * mean.channels[0] + 0.587 * mean.channels[1] + 0.114 * mean.channels[2];
    };
    const auto lumaOf = [](Rgb color) { return 0.299 * color.r + 0.587 * color.g + 0.114 * color.b; };
    for (const int bits : {1, 2, 3})
        for (const unsigned method : {kDitherFloydSteinberg, kDitherStucki, kDitherBurkes, kDitherSierra,
                                      kDitherStevensonArce, kDitherJarvis, kDitherOrdered, kDitherClustered})
        {
            const Image result = Convert(board, bits, kConvertOptimizedPalette | method);
            const std::string where = std::to_string(bits) + " bits, method " + std::to_string(method >> 16);
            // The inside of the green, between the traces, and of the red.
            const Mean green = MeanOf(result, 4, 18, 12);
            const Mean red = MeanOf(result, 72, 4, 20);
            EXPECT_NEAR(luma(green), lumaOf(kGreen), 10) << where;
            EXPECT_NEAR(luma(red), lumaOf(kRed), 10) << where;
            if (bits > 1)
            {
                EXPECT_LE(green.Farthest(Of(kGreen)), 8)
                    << where << ", green shown as " << testing::PrintToString(green);
            }
        }
}

// Colours that share one lightness still need several entries to be told apart.
TEST(SmallPalettes, ColoursOfOneLumaGetMoreThanOneEntry)
{
    // Each of luma 103.
    constexpr Rgb kColors[] = {{210, 58, 52}, {103, 103, 103}, {0, 150, 130}, {60, 100, 232}, {150, 80, 100}};
    Image picture(40, 20, Format::Of(24, kOrderRgb));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const Pixel pixel = Widen(kColors[x / 8]);
            picture.Write(x, y, {&pixel, 1});
        }
    for (const int bits : {1, 2})
        for (const unsigned method : {kDitherFloydSteinberg, kDitherOrdered})
        {
            const Image result = Convert(picture, bits, kConvertOptimizedPalette | method);
            const auto colors = result.GetPalette().Colors();
            EXPECT_EQ(std::ssize(DistinctColors(colors)), 1 << bits) << bits << " bits, method " << (method >> 16);
        }
}

} // namespace
} // namespace imaging::test
