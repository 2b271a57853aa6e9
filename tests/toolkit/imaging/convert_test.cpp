/*
 * Tests the conversion of images between depths, palettes and channel orders, mostly by what can
 * be measured in the result: mean colours of areas, distances between colours, and the palette
 * itself. Synthetic pictures go through one helper that calls the converter with a combination of
 * palette or order flags and a dither flag. Error diffusion is compared pixel by pixel with a
 * plain second implementation kept here; the threshold dithers are held to the tone and the levels
 * they may show. The remaining tests cover which palette results, what survives a way there and
 * back, very small pictures and refused requests.
 */
#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace imaging::test {
namespace {

constexpr unsigned kDiffusions[] = {kDitherFloydSteinberg, kDitherStucki,        kDitherBurkes,
                                    kDitherSierra,         kDitherStevensonArce, kDitherJarvis};
// Includes kDitherNone, which does not keep the tone of an area, so a test that measures tone has
// to treat it apart.
constexpr unsigned kAllDithers[] = {kDitherNone,   kDitherFloydSteinberg, kDitherStucki,
                                    kDitherBurkes, kDitherSierra,         kDitherStevensonArce,
                                    kDitherJarvis, kDitherOrdered,        kDitherClustered};

// Each call gets its own Progress, so conversions share no state. Without supplied colours the
// span is empty, which kConvertSuppliedPalette refuses with an Error.
Image Convert(const Image& image, int bits, unsigned flags, std::span<const Rgb> supplied = {})
{
    Progress progress;
    return ConvertDepth(image, bits, flags, supplied, progress);
}

Image RandomGrays(int width, int height, unsigned seed)
{
    // The standard fixes the sequence of mt19937 for a seed, and the plain remainder, unlike a
    // library distribution, keeps the picture the same with every standard library.
    std::mt19937 random(seed);
    Image image(width, height, Format::Of(24, kOrderBgr));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            image.Row(y)[x] = static_cast<std::uint8_t>(random() % 256);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The loop above gave each of the three bytes its own value; copying the third over
            // the other two makes the pixel grey.
            std::uint8_t* const pixel = image.Row(y) + 3 * x;
            pixel[0] = pixel[1] = pixel[2];
        }
    return image;
}

// The published kernels, as the shares that a pixel's error sends to its neighbours (dx, dy).
struct Share
{
    // Positive dx is to the right and positive dy is down; weight counts in parts of the kernel's
    // divisor.
    int dx;
    int dy;
    int weight;
};
struct PublishedKernel
{
    unsigned method;
    int divisor;
    std::vector<Share> shares;
};

// The weights of each kernel add up to its divisor, as 7 + 3 + 5 + 1 = 16 in the first, so the
// whole error is passed on except where it falls outside the picture. A share in the same row has
// a positive dx and none has a negative dy; DiffuseByHand relies on this, since a pixel must have
// received all its shares before it is decided.
std::vector<PublishedKernel> PublishedKernels()
{
    return {
        {kDitherFloydSteinberg, 16, {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}},
        {kDitherStucki,
         42,
         {{1, 0, 8},
          {2, 0, 4},
          {-2, 1, 2},
          {-1, 1, 4},
          {0, 1, 8},
          {1, 1, 4},
          {2, 1, 2},
          {-2, 2, 1},
          {-1, 2, 2},
          {0, 2, 4},
          {1, 2, 2},
          {2, 2, 1}}},
        {kDitherBurkes, 32, {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}},
        {kDitherSierra,
         32,
         {{1, 0, 5},
          {2, 0, 3},
          {-2, 1, 2},
          {-1, 1, 4},
          {0, 1, 5},
          {1, 1, 4},
          {2, 1, 2},
          {-1, 2, 2},
          {0, 2, 3},
          {1, 2, 2}}},
        {kDitherStevensonArce,
         200,
         {{2, 0, 32},
          {-3, 1, 12},
          {-1, 1, 26},
          {1, 1, 30},
          {3, 1, 16},
          {-2, 2, 12},
          {0, 2, 26},
          {2, 2, 12},
          {-3, 3, 5},
          {-1, 3, 12},
          {1, 3, 12},
          {3, 3, 5}}},
        {kDitherJarvis,
         48,
         {{1, 0, 7},
          {2, 0, 5},
          {-2, 1, 3},
          {-1, 1, 5},
          {0, 1, 7},
          {1, 1, 5},
          {2, 1, 3},
          {-2, 2, 1},
          {-1, 2, 3},
          {0, 2, 5},
          {1, 2, 3},
          {2, 2, 1}}},
    };
}

// Error diffusion to black and white, left to right and top down, with the error that reaches a pixel rounded to
// a whole level: the weighted sum over the divisor, half up. The error is carried in full, even past white or black,
// since every grey is a mix of the two.
std::vector<int> DiffuseByHand(const Image& grays, const PublishedKernel& kernel)
{
    const int width = grays.Width();
    const int height = grays.Height();
    // Holds the weighted errors before division, so that the shares of several neighbours are
    // added exactly and rounded once, when their pixel's turn comes.
    std::vector<int> sums(std::size_t{1} * width * height);
    std::vector<int> out(sums.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int sum = sums[y * width + x];
            // Division in C++ rounds towards zero, so a negative sum needs its own form to round
            // down. With divisor 16 and sum -20, adding 8 gives -12; plain division would make
            // that 0, but -((12 + 15) / 16) gives -1, the nearest whole level to -1.25.
            const int floor = (sum + kernel.divisor / 2) >= 0
                                  ? (sum + kernel.divisor / 2) / kernel.divisor
                                  : -((-(sum + kernel.divisor / 2) + kernel.divisor - 1) / kernel.divisor);
            // Any of the three bytes would do, because the picture must be grey.
            const int wanted = grays.Row(y)[3 * x] + floor;
            const int chosen = wanted >= 128 ? 255 : 0;
            out[y * width + x] = chosen;
            for (const Share& share : kernel.shares)
            {
                const int tx = x + share.dx;
                const int ty = y + share.dy;
                // No check for ty below 0 is needed, as no share goes up. Shares beyond the left,
                // right or bottom edge are dropped and not given to other neighbours.
                if (tx >= 0 && tx < width && ty < height)
                    sums[ty * width + tx] += share.weight * (wanted - chosen);
            }
        }
    return out;
}

// Green alone stands for the level, since the palette should hold only black and white. The result
// can be compared with DiffuseByHand only because both list the pixels row by row.
std::vector<int> WhiteOrBlack(const Image& indexed)
{
    std::vector<int> levels;
    for (const Rgb color : ColorsOf(indexed))
        levels.push_back(color.g);
    return levels;
}

TEST(ColorResolution, EachDiffusionIsItsPublishedKernel)
{
    // All 851 pixels must agree. A single pixel decided otherwise passes a different error on and
    // so tends to change many after it, which makes random greys a strict test of weights,
    // rounding and edges.
    const Image grays = RandomGrays(37, 23, 7);
    for (const PublishedKernel& kernel : PublishedKernels())
    {
        const Image converted = Convert(grays, 1, kConvertFixedPalette | kernel.method);
        ASSERT_EQ(converted.GetPalette().Size(), 2);
        EXPECT_EQ(WhiteOrBlack(converted), DiffuseByHand(grays, kernel)) << std::hex << kernel.method;
    }
}

TEST(ColorResolution, EveryDitherKeepsTheToneOfAFlatArea)
{
    for (const unsigned method : kAllDithers)
    {
        for (const std::uint8_t level : {32, 100, 128, 200})
        {
            const Image flat = Flat(64, 64, Format::Of(24, kOrderBgr), Widen(Rgb{level, level, level}));
            const double mean = MeanGreen(Convert(flat, 1, kConvertFixedPalette | method));
            // Without a dither each pixel goes to its nearest entry, so the whole area turns one
            // colour: level 100 gives a mean of 0, and 128 gives 255. The dithers may be off by
            // one part in 64 of the full range, just under 4 levels.
            if (method == kDitherNone)
                EXPECT_EQ(mean, level < 128 ? 0 : 255);
            else
                EXPECT_NEAR(mean, level, 255.0 / 64) << std::hex << method << std::dec << " at " << int{level};
        }
    }
}

// Flat tinted areas above a ramp from dark to light: together more colours than any palette here holds, so that
// every method dithers.
constexpr int kSide = 32;
constexpr Rgb kTints[] = {{225, 205, 175}, {240, 130, 30}, {150, 170, 190}, {120, 130, 60},
                          {230, 150, 170}, {30, 90, 100},  {170, 150, 210}, {140, 90, 60}};

// The picture is 8 * 32 = 256 pixels wide and 64 high. Across that width ramp equals x, so red
// rises from 20 to 240 and green from 10 to 235. Blue also grows by one every second row, at most
// to 200 + 15 = 215, which adds colours and still fits a byte.
Image TintsAboveARamp()
{
    const int width = kSide * std::ssize(kTints);
    Image image(width, 2 * kSide, Format::Of(24, kOrderRgb));
    for (int y = 0; y < 2 * kSide; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int ramp = x * 255 / (width - 1);
            const Pixel pixel = Widen(y < kSide ? kTints[x / kSide]
                                                : Rgb{static_cast<std::uint8_t>(20 + ramp * 220 / 255),
                                                      static_cast<std::uint8_t>(10 + ramp * 225 / 255),
                                                      static_cast<std::uint8_t>(ramp * 200 / 255 + (y - kSide) / 2)});
            image.Write(x, y, {&pixel, 1});
        }
    return image;
}

struct Mean
{
    double r = 0, g = 0, b = 0;

    double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    // The largest difference in a single channel, in levels, so that an error in one channel is
    // not averaged away by the other two.
    double Farthest(const Mean& other) const
    {
        return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
    }
};

// The rectangle must lie inside the image and must not be empty, since the sums are divided by its
// area.
Mean MeanOf(const Image& image, int left, int top, int width, int height)
{
    Mean mean;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
        {
            const Rgb color = image.ColorAt(x, y);
            mean = {mean.r + color.r, mean.g + color.g, mean.b + color.b};
        }
    const double count = double{1} * width * height;
    return {mean.r / count, mean.g / count, mean.b / count};
}

// The two threshold dithers keep the mean colour of a flat area, a grey palette its luma, whether the palette is
// spaced evenly or not, or has only a few colours, and they keep a ramp rising. A palette chosen from the picture may
// not reach a colour; there they come as near as error diffusion.
TEST(ColorResolution, TheThresholdDithersKeepTheColourOfAnAreaWithEveryPalette)
{
    constexpr double kFew = 3;
    // One of a matrix's 64 ranks, of the widest step between entries.
    constexpr double kRank = 255.0 / 64;
    // Measures the middle 16 x 16 pixels of each 32 x 32 area. That stays 8 pixels away from the
    // neighbouring tints, whose diffused error would disturb the mean, and holds whole tiles of an
    // 8 x 8 matrix.
    constexpr int kInset = kSide / 4;
    // Black and white first, the only two at 1 bit; the colours around them are uneven, and one comes twice.
    const Rgb fewColors[] = {{0, 0, 0},      {255, 255, 255}, {250, 30, 20}, {245, 235, 40}, {30, 200, 50},
                             {40, 220, 230}, {250, 30, 20},   {30, 40, 220}, {220, 40, 210}};
    const Image source = TintsAboveARamp();
    for (const int bits : {1, 4, 8})
        for (const unsigned palette : {kConvertFixedPalette, kConvertOrderGray, kConvertWebPalette,
                                       kConvertOptimizedPalette, kConvertIdentityPalette, kConvertSuppliedPalette})
        {
            // These palettes depend on the picture and may lack the colours needed to mix a tint,
            // so they get the relative limit below.
            const bool chosen = palette == kConvertOptimizedPalette || palette == kConvertIdentityPalette;
            const auto convert = [&](unsigned method) { return Convert(source, bits, palette | method, fewColors); };
            const Image diffused = convert(kDitherFloydSteinberg);
            for (const unsigned method : {kDitherOrdered, kDitherClustered})
            {
                const Image result = convert(method);
                const std::string where = std::to_string(bits) + " bits, palette " + std::to_string(palette) +
                                          ", method " + std::to_string(method >> 16);
                for (int left = 0; left < source.Width(); left += kSide)
                {
                    const Rgb tint = kTints[left / kSide];
                    const double luma = imaging::Luma(tint.r, tint.g, tint.b);
                    // A grey palette cannot show a tint; the best it can do is the tint's luma in
                    // all three channels.
                    const Mean wanted = result.GetPalette().IsGray() ? Mean{luma, luma, luma}
                                                                     : Mean{1.0 * tint.r, 1.0 * tint.g, 1.0 * tint.b};
                    const auto error = [&](const Image& image) {
                        return MeanOf(image, left + kInset, kInset, kSide / 2, kSide / 2).Farthest(wanted);
                    };
                    // For a fixed set of colours reach is 0 and the limit is 3 levels. For a
                    // chosen palette it is the error of Floyd-Steinberg plus about 4: if that is
                    // off by 10, the threshold dithers may be off by nearly 14.
                    const double reach = chosen ? error(diffused) + kRank : 0;
                    EXPECT_LE(error(result), std::max(kFew, reach)) << where << ", tint " << left / kSide;
                }
                // Beyond the two colours of a 1-bit palette chosen from the picture, the ramp can only level off.
                const double first = MeanOf(result, 0, kSide, kSide / 2, kSide).Luma();
                double previous = first;
                // Compares the ramp in 16 strips of 16 columns. A strip may equal the one before
                // it, but must not be darker.
                for (int left = kSide / 2; left < source.Width(); left += kSide / 2)
                {
                    const double luma = MeanOf(result, left, kSide, kSide / 2, kSide).Luma();
                    EXPECT_GE(luma, previous) << where << ", ramp at " << left;
                    previous = luma;
                }
                // Without this, a ramp turned into one flat colour would pass, because equal
                // neighbours are allowed above.
                EXPECT_GT(previous - first, 64) << where;
            }
        }
}

// Where a palette holds a fine lattice among other colours, in any order, each channel of a pixel shows one of the two
// levels of its own axis around the colour's, and a grey one of the two greys around it; an area keeps its colour.
TEST(ColorResolution, TheThresholdDithersStepAlongTheAxesOfALattice)
{
    // 5 * 6 * 7 = 210 lattice colours, 7 greys and 3 extras make 220, which fit the 256 entries of
    // 8 bits. The converter thus need not choose among them.
    const std::vector<int> axes[] = {
        {0, 64, 128, 191, 255}, {0, 51, 102, 153, 204, 255}, {0, 42, 85, 128, 170, 213, 255}};
    const std::vector<int> grays = {0, 40, 80, 120, 160, 200, 255};
    std::vector<Rgb> colors;
    for (const int r : axes[0])
        for (const int g : axes[1])
            for (const int b : axes[2])
                colors.push_back(
                    {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
    for (const int level : grays)
        colors.push_back(
            {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level)});
    // Two colours off the lattice and one that repeats a lattice point: neither may hide the
    // regular axes from the dither.
    colors.insert(colors.end(), {{10, 200, 30}, {250, 5, 90}, {64, 51, 42}});
    std::ranges::shuffle(colors, std::mt19937(5));

    // The first level not below the value and the one before it, or the value twice when it is a
    // level itself. On the first axis 100 gives 64 and 128. The lists must begin with 0 and end
    // with 255, or above[-1] and *above could lie outside them.
    const auto around = [](const std::vector<int>& levels, int value) {
        const auto above = std::ranges::lower_bound(levels, value);
        return std::pair(*above == value ? value : above[-1], *above);
    };
    // The third tint has a blue of 128, a level of its axis, so all its pixels must show exactly
    // that. The last tint is grey and must stay on the separate greys, here 120 and 160.
    for (const Rgb tint : {Rgb{100, 101, 99}, Rgb{30, 220, 140}, Rgb{250, 3, 128}, Rgb{137, 137, 137}})
        for (const unsigned method : {kDitherOrdered, kDitherClustered})
        {
            const Image flat = Flat(16, 16, Format::Of(24, kOrderBgr), Widen(tint));
            const Image result = Convert(flat, 8, kConvertSuppliedPalette | method, colors);
            const bool gray = tint.r == tint.g && tint.g == tint.b;
            const int wanted[] = {tint.r, tint.g, tint.b};
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                {
                    const Rgb color = result.ColorAt(x, y);
                    const int shown[] = {color.r, color.g, color.b};
                    for (int axis = 0; axis < 3; ++axis)
                    {
                        const auto [below, above] = around(gray ? grays : axes[axis], wanted[axis]);
                        EXPECT_TRUE(shown[axis] == below || shown[axis] == above)
                            << "tint " << wanted[0] << ", " << wanted[1] << ", " << wanted[2] << " at " << x << ", "
                            << y << ": " << shown[0] << ", " << shown[1] << ", " << shown[2];
                    }
                }
            // The widest step on these axes is 64 levels, so each of 64 ranks is worth one level,
            // and the nearest mix is at most half a level away.
            EXPECT_LE(MeanOf(result, 0, 0, 16, 16).Farthest({1.0 * tint.r, 1.0 * tint.g, 1.0 * tint.b}), 0.5)
                << int{tint.r} << ", " << int{tint.g} << ", " << int{tint.b};
        }
}

// Half of an 8 x 8 ordered matrix is a checkerboard; the clustered screen keeps its white pixels together.
TEST(ColorResolution, TheTwoMatricesHaveTheirShapes)
{
    const Image half = Flat(16, 16, Format::Of(24, kOrderBgr), Widen(Rgb{128, 128, 128}));
    const Image ordered = Convert(half, 1, kConvertFixedPalette | kDitherOrdered);
    const Image clustered = Convert(half, 1, kConvertFixedPalette | kDitherClustered);
    int orderedNeighbours = 0;
    int clusteredNeighbours = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x + 1 < 16; ++x)
        {
            EXPECT_NE(ordered.ColorAt(x, y), ordered.ColorAt(x + 1, y)) << x << ", " << y;
            orderedNeighbours += ordered.ColorAt(x, y) == ordered.ColorAt(x + 1, y);
            clusteredNeighbours += clustered.ColorAt(x, y) == clustered.ColorAt(x + 1, y);
        }
    EXPECT_EQ(orderedNeighbours, 0);
    // There are 16 * 15 = 240 horizontal pairs; more than 120 must match, where a checkerboard has
    // none.
    EXPECT_GT(clusteredNeighbours, 16 * 15 / 2);
}

TEST(ColorResolution, ThePalettes)
{
    const Image picture = Picture(40, 30, Format::Of(24, kOrderRgb));

    const Image fixed = Convert(picture, 8, kConvertFixedPalette);
    EXPECT_EQ(fixed.GetPalette(), Palette::Fixed(8));
    const Image web = Convert(picture, 8, kConvertWebPalette | kDitherFloydSteinberg);
    EXPECT_EQ(web.GetPalette(), Palette::Web());
    // Six levels a channel, 0 to 255 in steps of 51.
    for (const Rgb color : web.GetPalette().Colors())
        ASSERT_TRUE(color.r % 51 == 0 && color.g % 51 == 0 && color.b % 51 == 0);

    const Image gray = Convert(picture, 4, kConvertOrderGray);
    EXPECT_EQ(gray.GetPalette(), Palette::GrayRamp(4));
    EXPECT_EQ(gray.GetFormat().order, kOrderGray);

    // An identity palette keeps the 20 static colours of Windows in place, ten at each end, so
    // index 246 is the first of the last ten. Entries 10 to 245 are left for the picture.
    const Image identity = Convert(picture, 8, kConvertIdentityPalette);
    const auto colors = identity.GetPalette().Colors();
    ASSERT_EQ(colors.size(), 256u);
    EXPECT_EQ(colors[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(colors[7], (Rgb{192, 192, 192}));
    EXPECT_EQ(colors[246], (Rgb{255, 251, 240}));
    EXPECT_EQ(colors[255], (Rgb{255, 255, 255}));
    EXPECT_THROW(Convert(picture, 8, kConvertSuppliedPalette), Error);
}

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{220, 30, 30}, kGreen{30, 200, 40}, kBlue{40, 40, 210},
    kYellow{230, 220, 40};

// Columns of the colours, `width` pixels each.
Image Stripes(std::span<const Rgb> colors, int width, int height)
{
    // Column x takes colour x / width, so width must be at least 1.
    Image image(width * std::ssize(colors), height, Format::Of(24, kOrderRgb));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < image.Width(); ++x)
        {
            const Pixel pixel = Widen(colors[x / width]);
            image.Write(x, y, {&pixel, 1});
        }
    return image;
}

// A ramp from black to white, left to right.
Image GrayRamp(int width, int height)
{
    Image image(width, height, Format::Of(24, kOrderRgb));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Both ends are exact: 0 at the left and 255 at x = width - 1. The width must be at
            // least 2, or this divides by zero.
            const auto level = static_cast<std::uint8_t>(x * 255 / (width - 1));
            const Pixel pixel = Widen(Rgb{level, level, level});
            image.Write(x, y, {&pixel, 1});
        }
    return image;
}

TEST(ColorResolution, ASuppliedPaletteLargerThanTheDepthLendsTheColoursThatServeThePicture)
{
    // It starts with colours that the pictures lack, and holds black twice.
    std::vector<Rgb> supplied;
    // Twelve dark reds come first, so taking the first entries that fit the depth would give none
    // of the expected palettes. With the seven colours below there are 19, too many for 1 or 2
    // bits but few enough for 8.
    for (int step = 1; step <= 12; ++step)
        supplied.push_back({static_cast<std::uint8_t>(step * 16), 0, 0});
    supplied.insert(supplied.end(), {kBlack, {128, 128, 128}, kGreen, kBlack, kWhite, kBlue, {64, 64, 64}});

    const Rgb fourColors[] = {kWhite, kBlue, kBlack, kGreen};
    const Image four = Stripes(fourColors, 3, 4);
    const Image ramp = GrayRamp(64, 16);
    // The expected palettes follow the supplied list, not the picture: the stripes start with
    // white, but black comes first as it does in the list. In the 8-bit case the second black
    // stays too, as nothing has to be left out.
    const struct
    {
        const char* name;
        const Image& picture;
        int bits;
        unsigned dither;
        std::vector<Rgb> palette; // in the supplied order
    } cases[] = {
        {"four colours that it has", four, 2, kDitherNone, {kBlack, kGreen, kWhite, kBlue}},
        // Of all pairs on offer, these two leave the least squared error; the colour nearest to the mean of the upper
        // half, 128, does not.
        {"a ramp, each pixel as its nearest", ramp, 1, kDitherNone, {kWhite, {64, 64, 64}}},
        {"a ramp, mixed", ramp, 1, kDitherFloydSteinberg, {kBlack, kWhite}},
        {"a ramp, mixed from four", ramp, 2, kDitherFloydSteinberg, {kBlack, {128, 128, 128}, kWhite, {64, 64, 64}}},
        {"all at 8 bits, as they are", four, 8, kDitherNone, supplied},
    };
    for (const auto& [name, picture, bits, dither, palette] : cases)
    {
        const Image converted = Convert(picture, bits, kConvertSuppliedPalette | dither, supplied);
        const auto colors = converted.GetPalette().Colors();
        EXPECT_EQ(std::vector(colors.begin(), colors.end()), palette) << name;
    }

    // The four entries are exactly the four stripes, so no pixel may change.
    EXPECT_EQ(ColorsOf(Convert(four, 2, kConvertSuppliedPalette, supplied)), ColorsOf(four));
    // A mix of black and white keeps the ramp's tone.
    EXPECT_NEAR(MeanGreen(Convert(ramp, 1, kConvertSuppliedPalette | kDitherFloydSteinberg, supplied)), MeanGreen(ramp),
                2);
}

// Stripes of black, white and four flat colours above a grey ramp and a band of every hue, so that a few colours
// cannot be its own.
Image FlatsAboveGradients()
{
    const Rgb flats[] = {kBlack, kWhite, kRed, kGreen, kBlue, kYellow};
    const Image stripes = Stripes(flats, 8, 16);
    const Image ramp = GrayRamp(stripes.Width(), 8);
    Image image(stripes.Width(), 32, Format::Of(24, kOrderRgb));
    std::vector<Pixel> row(image.Width());
    // Copies 16 rows of stripes to the top, and below them the 8 rows of the ramp, which y % 8
    // writes twice with the same content. Rows 24 to 31 are left for the hues.
    for (int y = 0; y < 16; ++y)
    {
        stripes.Read(0, y, row);
        image.Write(0, y, row);
        ramp.Read(0, y % 8, row);
        image.Write(0, 16 + y % 8, row);
    }
    for (int y = 24; y < 32; ++y)
        for (int x = 0; x < image.Width(); ++x)
        {
            // Runs from 0 to less than 6 * 255, so the sextant hue / 255 stays within 0 to 5. At x
            // = 10 it is 318: sextant 1 with rising 63, which gives 192, 255, 0, between yellow
            // and green.
            const int hue = x * 6 * 255 / image.Width();
            const int rising = hue % 255;
            const std::uint8_t up = static_cast<std::uint8_t>(rising), down = static_cast<std::uint8_t>(255 - rising);
            const Rgb sextants[] = {{255, up, 0},   {down, 255, 0}, {0, 255, up},
                                    {0, down, 255}, {up, 0, 255},   {255, 0, down}};
            const Pixel pixel = Widen(sextants[hue / 255]);
            image.Write(x, y, {&pixel, 1});
        }
    return image;
}

// A dither can only mix the entries, so a few of them must reach the picture's ends and enclose its flat colours.
TEST(ColorResolution, AFewOptimisedColoursForADitherEncloseThePicture)
{
    const Image picture = FlatsAboveGradients();
    for (const int bits : {1, 2, 3})
    {
        const Image converted = Convert(picture, bits, kConvertOptimizedPalette | kDitherFloydSteinberg);
        const auto colors = converted.GetPalette().Colors();
        ASSERT_EQ(std::ssize(colors), 1 << bits);
        // Two entries must already span nearly the whole range of luma, within 8 levels of black
        // and of white, since mixing cannot go beyond the darkest and the brightest.
        const auto luma = [](Rgb color) { return Luma(color.r, color.g, color.b); };
        EXPECT_LE(luma(*std::ranges::min_element(colors, {}, luma)), 8u) << bits;
        EXPECT_GE(luma(*std::ranges::max_element(colors, {}, luma)), 247u) << bits;
    }

    // Eight entries are enough for the inside of each flat stripe to keep its colour on the whole.
    const Image eight = Convert(picture, 3, kConvertOptimizedPalette | kDitherFloydSteinberg);
    for (int stripe = 0; stripe < 6; ++stripe)
    {
        int sums[3]{};
        // Leaves out two pixels at each side of the stripe, where error from its neighbours
        // arrives. That leaves 12 rows of 4 pixels, the 48 of the divisions below.
        for (int y = 2; y < 14; ++y)
            for (int x = stripe * 8 + 2; x < stripe * 8 + 6; ++x)
            {
                const Rgb shown = eight.ColorAt(x, y);
                sums[0] += shown.r, sums[1] += shown.g, sums[2] += shown.b;
            }
        const Rgb wanted = picture.ColorAt(stripe * 8, 0);
        EXPECT_NEAR(sums[0] / 48, wanted.r, 24) << stripe;
        EXPECT_NEAR(sums[1] / 48, wanted.g, 24) << stripe;
        EXPECT_NEAR(sums[2] / 48, wanted.b, 24) << stripe;
    }
}

TEST(ColorResolution, AnOptimisedPaletteKeepsFewColoursExactlyAndSpreadsMany)
{
    // The colours are held at 16 bits a channel, so the palette has to find them again after
    // reduction to 8 bits. They change with each row and every third column, which would show any
    // error that the dither carried on.
    Image few(30, 20, Format::Of(48, kOrderRgb));
    const Rgb colors[] = {{10, 20, 30}, {200, 100, 0}, {7, 7, 7}, {255, 255, 254}};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
        {
            const Pixel pixel = Widen(colors[(x / 3 + y) % 4]);
            few.Write(x, y, {&pixel, 1});
        }
    // At 2 bits the four colours fill the palette exactly; at 8 bits there is room to spare. Both
    // times each pixel has its own entry, so there is no error to diffuse and the dither must
    // change nothing.
    for (const int bits : {2, 8})
    {
        const Image converted = Convert(few, bits, kConvertOptimizedPalette | kDitherFloydSteinberg);
        EXPECT_EQ(ColorsOf(converted), ColorsOf(few)) << bits;
    }

    const Image many = Picture(64, 64, Format::Of(24, kOrderRgb));
    const Image converted = Convert(many, 8, kConvertOptimizedPalette);
    const std::vector<Rgb> shown = ColorsOf(converted);
    std::set<std::uint32_t> distinct;
    for (const Rgb color : shown)
        distinct.insert(ToColorRef(color));
    // Guards against a palette that fills only part of its 256 entries or repeats colours.
    EXPECT_GT(distinct.size(), 200u);
    double error = 0;
    const std::vector<Rgb> wanted = ColorsOf(many);
    for (std::size_t index = 0; index < shown.size(); ++index)
        error += SquaredDistance(shown[index], wanted[index]);
    // The same picture in the fixed palette is the yardstick: a palette made for the picture must
    // come closer in total squared distance.
    const double fixedError = [&] {
        double sum = 0;
        const std::vector<Rgb> fixed = ColorsOf(Convert(many, 8, kConvertFixedPalette));
        for (std::size_t index = 0; index < fixed.size(); ++index)
            sum += SquaredDistance(fixed[index], wanted[index]);
        return sum;
    }();
    EXPECT_LT(error, fixedError);
}

// Between the direct formats, the picture keeps what both depths can hold.
TEST(ColorResolution, DirectDepthsKeepWhatTheyCan)
{
    const Image deep = Picture(19, 6, Format::Of(64, kOrderRgb));
    EXPECT_EQ(PixelsOf(Convert(Convert(deep, 64, kConvertOrderBgr), 64, kConvertOrderRgb)), PixelsOf(deep));

    const Image bytes = Picture(19, 6, Format::Of(32, kOrderBgr));
    // Going to 16 bits a channel and back must return each 8-bit value unchanged, so widening and
    // narrowing have to be exact inverses.
    EXPECT_EQ(PixelsOf(Convert(Convert(bytes, 64, kConvertOrderRgb), 32, kConvertOrderBgr)), PixelsOf(bytes));
    // Compared by colour and not by pixel, because 24 bits leave no room for a fourth channel.
    EXPECT_EQ(ColorsOf(Convert(bytes, 24, kConvertOrderRgb)), ColorsOf(bytes));

    const Image gray = Picture(19, 6, SignedGray16());
    const Image back = Convert(Convert(gray, 48, kConvertOrderRgb), 16, kConvertOrderGray);
    EXPECT_EQ(PixelsOf(back), PixelsOf(gray));
    EXPECT_EQ(back.GetFormat(), gray.GetFormat()) << "the sign comes back from colour";
    const Image twelve = Convert(gray, 12, kConvertOrderGray);
    // Fewer bits must not lose the sign, and the highest bit moves down with the depth: 12 bits
    // end at bit 11.
    EXPECT_TRUE(twelve.GetFormat().levels.isSigned);
    EXPECT_EQ(twelve.GetFormat().levels.highBit, 11);

    // 16-bit colour has five bits a channel.
    const Image packed = Convert(bytes, 16, kConvertOrderRgb);
    EXPECT_EQ(packed.GetFormat().GetLayout(), Layout::Packed);
    const Rgb first = packed.ColorAt(0, 0);
    const Rgb source = bytes.ColorAt(0, 0);
    // Five bits give 31 steps of about 8.2 levels, so the nearest one is at most 4 whole levels
    // away.
    EXPECT_NEAR(first.r, source.r, 4);
    EXPECT_NEAR(first.b, source.b, 4);
}

TEST(ColorResolution, EveryPairOfDepthsConverts)
{
    for (const Depth& from : AllDepths())
    {
        const Image picture = Picture(9, 4, from.format);
        for (const Depth& to : AllDepths())
        {
            // The depth alone does not settle the target, as 16 bits can be grey or packed colour,
            // so the order is requested too.
            const unsigned order = to.format.order == kOrderGray  ? kConvertOrderGray
                                   : to.format.order == kOrderBgr ? kConvertOrderBgr
                                                                  : kConvertOrderRgb;
            const Image converted = Convert(picture, to.format.bitsPerPixel, order | kDitherFloydSteinberg);
            ASSERT_EQ(converted.GetFormat().bitsPerPixel, to.format.bitsPerPixel) << from.name << " to " << to.name;
            ASSERT_EQ(converted.Width(), 9);
            ASSERT_EQ(converted.Height(), 4);
            // Between two deep greys the signedness belongs to the picture, so it follows the
            // source and not the listed target format.
            if (from.format.IsDeepGray() && to.format.IsDeepGray())
            {
                EXPECT_EQ(converted.GetFormat().levels.isSigned, from.format.levels.isSigned);
            }
        }
    }
}

TEST(ColorResolution, ThinPicturesDitherToo)
{
    // In a picture one pixel wide or high, most or all of a kernel's neighbours lie outside. The
    // test wants every combination to finish without an Error and keep the width.
    for (const auto& [width, height] : {std::pair(1, 1), std::pair(1, 7), std::pair(7, 1)})
    {
        const Image picture = Picture(width, height, Format::Of(48, kOrderRgb));
        for (const unsigned method : kAllDithers)
            for (const unsigned palette : {kConvertFixedPalette, kConvertOptimizedPalette, kConvertIdentityPalette})
            {
                const Image converted = Convert(picture, 8, palette | method);
                EXPECT_EQ(converted.Width(), width);
            }
    }
}

TEST(ColorResolution, BadRequestsAreRefused)
{
    const Image picture = Picture(4, 4, Format::Of(24, kOrderRgb));
    // Most of these lie right beside a depth that does exist, such as 9 after 8 or 25 after 24, so
    // a request must not be rounded to its neighbour.
    for (const int bits : {0, 9, 13, 15, 17, 25, 33, 65, -1})
        EXPECT_THROW(Convert(picture, bits, 0), Error) << bits;
    // Grey has no 24-bit form, so the depth and the order are valid apart but not together.
    EXPECT_THROW(Convert(picture, 24, kConvertOrderGray), Error);
    EXPECT_THROW(Convert(picture, 8, 0x90000), Error);
}

} // namespace
} // namespace imaging::test
