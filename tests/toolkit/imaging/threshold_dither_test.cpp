// The ordered and clustered dithers show a colour that the palette lacks as a mix of its entries. Wherever the palette
// can mix the colour, an area keeps it on average, whatever the palette's spacing and whatever else the picture holds;
// beyond the palette's reach, an area takes the nearest colour that the palette can mix.

#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/convert.h"
#include "toolkit/imaging/dither.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace imaging::test {
namespace {

constexpr unsigned kThresholds[] = {kDitherOrdered, kDitherClustered};
// An area of whole matrices, 8 x 8 each, shows every rank of a mix.
constexpr int kSide = 16;

Image Convert(const Image& image, int bits, unsigned flags, std::span<const Rgb> supplied = {})
{
    Progress progress;
    return ConvertDepth(image, bits, flags, supplied, progress);
}

struct Mean
{
    double r = 0, g = 0, b = 0;

    double Distance(const Mean& other) const
    {
        return std::sqrt((r - other.r) * (r - other.r) + (g - other.g) * (g - other.g) + (b - other.b) * (b - other.b));
    }
};

Mean MeanOf(const Image& image, int left, int top, int width, int height)
{
    Mean sum;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
        {
            const Rgb color = image.ColorAt(x, y);
            sum = {sum.r + color.r, sum.g + color.g, sum.b + color.b};
        }
    const double count = 1.0 * width * height;
    return {sum.r / count, sum.g / count, sum.b / count};
}

Mean MeanOf(Rgb color)
{
    return {1.0 * color.r, 1.0 * color.g, 1.0 * color.b};
}

// Red and green rise across and down; blue rises slowly along the diagonal.
Image Gradient(int side)
{
    Image image(side, side, Format::Of(24, kOrderRgb));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const Pixel pixel =
                Widen(Rgb{static_cast<std::uint8_t>(64 + x * 64 / side), static_cast<std::uint8_t>(64 + y * 64 / side),
                          static_cast<std::uint8_t>(100 + (x + y) * 16 / side)});
            image.Write(x, y, {&pixel, 1});
        }
    return image;
}

Image FlatOf(Rgb color, int width = kSide, int height = kSide)
{
    return Flat(width, height, Format::Of(24, kOrderRgb), Widen(color));
}

// A palette, and the depth and flags that convert to it.
struct PaletteCase
{
    std::string name;
    int bits;
    unsigned flags;
    std::vector<Rgb> colors; // the palette's own, or those supplied
    bool fillsTheCube;       // so that it mixes every colour
    int step;                // about the widest between neighbouring entries
};

std::vector<Rgb> Corners()
{
    std::vector<Rgb> corners;
    for (int k = 0; k < 8; ++k)
        corners.push_back({static_cast<std::uint8_t>(k & 4 ? 255 : 0), static_cast<std::uint8_t>(k & 2 ? 255 : 0),
                           static_cast<std::uint8_t>(k & 1 ? 255 : 0)});
    return corners;
}

std::vector<Rgb> Random(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Rgb> colors;
    for (int k = 0; k < count; ++k)
        colors.push_back({static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 256),
                          static_cast<std::uint8_t>(random() % 256)});
    return colors;
}

std::vector<Rgb> ColorsOf(const Palette& palette)
{
    return {palette.Colors().begin(), palette.Colors().end()};
}

std::vector<PaletteCase> Palettes()
{
    const Image gradient = Gradient(128);
    const Palette optimised = Convert(gradient, 8, kConvertOptimizedPalette | kDitherOrdered).GetPalette();
    const Image any = FlatOf({1, 2, 3}, 1, 1);
    const auto fixed = [&](int bits, unsigned flags) { return ColorsOf(Convert(any, bits, flags).GetPalette()); };
    return {
        {"optimised from a gradient", 8, kConvertSuppliedPalette, ColorsOf(optimised), false, 16},
        {"the cube's corners", 3, kConvertSuppliedPalette, Corners(), true, 255},
        {"random 16", 4, kConvertSuppliedPalette, Random(16, 7), false, 128},
        {"fixed 4 bits", 4, kConvertFixedPalette, fixed(4, kConvertFixedPalette), true, 255},
        {"fixed 5 bits", 5, kConvertFixedPalette, fixed(5, kConvertFixedPalette), true, 128},
        {"fixed 8 bits", 8, kConvertFixedPalette, fixed(8, kConvertFixedPalette), true, 51},
        {"web", 8, kConvertWebPalette, fixed(8, kConvertWebPalette), true, 51},
    };
}

// Colours that the palette mixes: any, for a palette that fills the cube, or else uneven mixes of four of its entries.
std::vector<Rgb> Mixable(const PaletteCase& palette, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Rgb> colors;
    if (palette.fillsTheCube)
    {
        colors = {{230, 150, 170}, {250, 240, 200}, {30, 40, 90}, {120, 130, 60}, {3, 250, 128}, {128, 128, 127}};
        for (const Rgb color : Random(6, seed))
            colors.push_back(color);
        return colors;
    }
    constexpr double kShares[] = {0.4, 0.3, 0.2, 0.1};
    for (int k = 0; k < 12; ++k)
    {
        double mix[3] = {};
        for (const double share : kShares)
        {
            const Rgb entry = palette.colors[random() % palette.colors.size()];
            mix[0] += share * entry.r, mix[1] += share * entry.g, mix[2] += share * entry.b;
        }
        colors.push_back({static_cast<std::uint8_t>(std::lround(mix[0])),
                          static_cast<std::uint8_t>(std::lround(mix[1])),
                          static_cast<std::uint8_t>(std::lround(mix[2]))});
    }
    return colors;
}

std::string Describe(const PaletteCase& palette, unsigned method)
{
    return palette.name + (method == kDitherOrdered ? ", ordered" : ", clustered");
}

// Rounding a mix to whole levels may take it a hair beyond the palette's reach.
constexpr double kFew = 3;

// The 64 ranks of a matrix share out a mix in steps of a rank, so an area may miss by up to half a rank of each step
// between the entries of its mix. A block of a gradient whose colours fall into two mixes may miss by a few ranks.
double Rank(const PaletteCase& palette)
{
    return palette.step / 64.0;
}

TEST(ThresholdDithers, AFlatAreaKeepsEveryColourThatThePaletteMixes)
{
    for (const PaletteCase& palette : Palettes())
        for (const unsigned method : kThresholds)
            for (const Rgb tint : Mixable(palette, 11))
            {
                const Image result = Convert(FlatOf(tint), palette.bits, palette.flags | method, palette.colors);
                EXPECT_LE(MeanOf(result, 0, 0, kSide, kSide).Distance(MeanOf(tint)),
                          std::max(kFew, 1.5 * Rank(palette)))
                    << Describe(palette, method) << ", " << testing::PrintToString(tint);
            }
}

// 8 x 8 blocks of a smooth gradient keep their colour as error diffusion keeps it; the optimised palette's corners may
// fall short of the gradient's.
TEST(ThresholdDithers, ASmoothGradientKeepsItsColourBlockByBlock)
{
    const Image gradient = Gradient(128);
    for (const PaletteCase& palette : Palettes())
    {
        if (palette.name == "random 16")
            continue; // the gradient lies mostly beyond its reach
        for (const unsigned method : kThresholds)
        {
            const Image result = Convert(gradient, palette.bits, palette.flags | method, palette.colors);
            double sum = 0, worst = 0;
            int blocks = 0;
            for (int top = 0; top < gradient.Height(); top += 8)
                for (int left = 0; left < gradient.Width(); left += 8, ++blocks)
                {
                    const double error = MeanOf(result, left, top, 8, 8).Distance(MeanOf(gradient, left, top, 8, 8));
                    sum += error;
                    worst = std::max(worst, error);
                }
            EXPECT_LE(sum / blocks, std::max(1.5, Rank(palette))) << Describe(palette, method);
            EXPECT_LE(worst, std::max(4.0, 3 * Rank(palette))) << Describe(palette, method);
        }
    }
}

// Other colours of the same part of the cube come first, and many of them, so that whatever a colour's mix is made
// from before it cannot change how it comes out.
TEST(ThresholdDithers, AColourComesOutTheSameWhateverCameBeforeIt)
{
    for (const PaletteCase& palette : Palettes())
        for (const unsigned method : kThresholds)
            for (const Rgb tint : Mixable(palette, 23))
            {
                Image busy(2 * kSide, kSide, Format::Of(24, kOrderRgb));
                std::mt19937 random(tint.r * 65536 + tint.g * 256 + tint.b);
                for (int y = 0; y < kSide; ++y)
                    for (int x = 0; x < 2 * kSide; ++x)
                    {
                        const auto near = [&](int level) {
                            return static_cast<std::uint8_t>(std::clamp(level + int(random() % 15) - 7, 0, 255));
                        };
                        const Pixel pixel = Widen(x >= kSide ? tint : Rgb{near(tint.r), near(tint.g), near(tint.b)});
                        busy.Write(x, y, {&pixel, 1});
                    }
                const Image alone = Convert(FlatOf(tint), palette.bits, palette.flags | method, palette.colors);
                const Image after = Convert(busy, palette.bits, palette.flags | method, palette.colors);
                const Mean mean = MeanOf(after, kSide, 0, kSide, kSide);
                EXPECT_LE(mean.Distance(MeanOf(alone, 0, 0, kSide, kSide)), 0.5)
                    << Describe(palette, method) << ", " << testing::PrintToString(tint);
                EXPECT_LE(mean.Distance(MeanOf(tint)), std::max(kFew, 1.5 * Rank(palette)))
                    << Describe(palette, method) << ", " << testing::PrintToString(tint);
            }
}

// The nearest colour that a blend of the palette's colours reaches, by looking at every triangle of its colours.
double DistanceToReach(std::span<const Rgb> palette, Rgb color)
{
    const auto point = [](Rgb c) { return std::array<double, 3>{1.0 * c.r, 1.0 * c.g, 1.0 * c.b}; };
    const auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    const auto minus = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    };
    const auto c = point(color);
    double least = std::numeric_limits<double>::infinity();
    const auto consider = [&](const std::array<double, 3>& a, const std::array<double, 3>& u,
                              const std::array<double, 3>& v, double s, double t) {
        if (s < 0 || t < 0 || s + t > 1)
            return;
        const std::array<double, 3> q{a[0] + s * u[0] + t * v[0], a[1] + s * u[1] + t * v[1],
                                      a[2] + s * u[2] + t * v[2]};
        least = std::min(least, dot(minus(c, q), minus(c, q)));
    };
    for (const Rgb first : palette)
        for (const Rgb second : palette)
            for (const Rgb third : palette)
            {
                const auto a = point(first);
                const auto u = minus(point(second), a);
                const auto v = minus(point(third), a);
                const auto w = minus(c, a);
                const double uu = dot(u, u), uv = dot(u, v), vv = dot(v, v), wu = dot(w, u), wv = dot(w, v);
                const double det = uu * vv - uv * uv;
                if (det > 1e-9)
                    consider(a, u, v, (wu * vv - wv * uv) / det, (wv * uu - wu * uv) / det);
                if (uu > 0)
                    consider(a, u, v, std::clamp(wu / uu, 0.0, 1.0), 0);
                consider(a, u, v, 0, 0);
            }
    return std::sqrt(least);
}

// Colours beyond the reach of a palette in all three dimensions, of a flat one and of a line of two colours.
TEST(ThresholdDithers, AColourBeyondThePalettesReachTakesTheNearestThatItReaches)
{
    const std::vector<Rgb> palettes[] = {
        Random(16, 7),
        Random(9, 3),
        {{40, 60, 80}, {200, 60, 80}, {40, 200, 80}, {160, 180, 80}, {100, 100, 80}}, // blue is 80 throughout
        {{50, 50, 200}, {200, 150, 40}},
    };
    const Rgb tints[] = {{0, 0, 0},    {255, 255, 255}, {255, 0, 0},     {0, 255, 0},     {0, 0, 255},
                         {30, 40, 90}, {150, 52, 66},   {250, 240, 200}, {128, 128, 128}, {90, 200, 30}};
    for (const auto& palette : palettes)
        for (const unsigned method : kThresholds)
            for (const Rgb tint : tints)
            {
                const Image result = Convert(FlatOf(tint), 8, kConvertSuppliedPalette | method, palette);
                const double reach = DistanceToReach(palette, tint);
                EXPECT_LE(MeanOf(result, 0, 0, kSide, kSide).Distance(MeanOf(tint)), reach + kFew)
                    << palette.size() << " colours, " << testing::PrintToString(tint) << ", nearest at " << reach;
            }
}

TEST(ThresholdDithers, AnEmptyPaletteIsRefused)
{
    const Image source = FlatOf({10, 20, 30});
    for (const unsigned method : kThresholds)
    {
        Image target(kSide, kSide, Format::Of(8, kOrderBgr));
        target.GetPalette() = Palette();
        Progress progress;
        try
        {
            Dither(source, target, method, progress);
            ADD_FAILURE() << "no error";
        }
        catch (const Error& error)
        {
            EXPECT_EQ(error.status, kErrorInvalidParameter);
        }
    }
}

} // namespace
} // namespace imaging::test
