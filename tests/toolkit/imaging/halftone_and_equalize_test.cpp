#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/effects/equalize.h"
#include "toolkit/imaging/effects/halftone.h"
#include "toolkit/imaging/simd_level.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace imaging::test {
namespace {

constexpr int kBuiltInKinds[] = {kHalftonePrint,      kHalftoneView,   kHalftoneRectangular, kHalftoneCircular,
                                 kHalftoneElliptical, kHalftoneRandom, kHalftoneLinear};

TEST(Halftone, EveryKindMakesBlackAndWhiteAndKeepsTheTone)
{
    for (const int kind : kBuiltInKinds)
    {
        for (const int angle : {0, 4500, -3000})
        {
            for (const std::uint8_t level : {40, 128, 220})
            {
                Image image = Flat(96, 96, Format::Of(24, kOrderRgb), Widen(Rgb{level, level, level}));
                Progress progress;
                Halftone(image, kind, angle, 8, progress);
                const std::string what = "kind " + std::to_string(kind) + ", angle " + std::to_string(angle) +
                                         ", level " + std::to_string(level);
                for (const Rgb color : ColorsOf(image))
                    ASSERT_TRUE(color == Rgb{} || color == (Rgb{255, 255, 255})) << what;
                EXPECT_NEAR(MeanGreen(image), level, 16) << what;
            }
        }
    }
}

TEST(Halftone, PaletteImagesGetBlackAndWhiteInTheirPalette)
{
    Image image = Picture(30, 30, Format::Of(4, kOrderBgr));
    Progress progress;
    Halftone(image, kHalftoneCircular, 0, 5, progress);
    std::set<std::uint32_t> shown;
    for (const Rgb color : ColorsOf(image))
        shown.insert(ToColorRef(color));
    EXPECT_EQ(shown, (std::set<std::uint32_t>{0x000000, 0xFFFFFF}));
}

TEST(Halftone, UserImagesFillTheCellsByTone)
{
    // dimension 2: five tones, each image a flat colour that tells which tone chose it.
    std::vector<Image> tones;
    for (int tone = 0; tone <= 4; ++tone)
        tones.push_back(Flat(3, 3, Format::Of(24, kOrderRgb), Widen(Rgb{static_cast<std::uint8_t>(tone * 50), 7, 9})));
    std::vector<const Image*> list;
    for (const Image& tone : tones)
        list.push_back(&tone);

    Image image(4, 2, Format::Of(24, kOrderRgb));
    const std::uint8_t levels[] = {0, 0, 255, 255, 0, 0, 255, 128};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            std::fill_n(image.Row(y) + 3 * x, 3, levels[4 * y + x]);
    Progress progress;
    const Image result = HalftoneWithImages(image, 2, list, progress);
    EXPECT_EQ(result.ColorAt(0, 0), result.ColorAt(0, 1));
    // Black cell: tone 0. The other is (255 + 255 + 255 + 128) / 4 of 255, four fifths: tone 3.6, so 4.
    EXPECT_EQ(result.ColorAt(0, 0), (Rgb{0, 7, 9}));
    EXPECT_EQ(result.ColorAt(3, 1), (Rgb{200, 7, 9}));

    EXPECT_THROW(HalftoneWithImages(image, 2, std::span(list).first(4), progress), Error);
    EXPECT_THROW(Halftone(image, kHalftoneUserImages, 0, 2, progress), Error);
    EXPECT_THROW(Halftone(image, 8, 0, 2, progress), Error);
    EXPECT_THROW(Halftone(image, kHalftoneCircular, 0, 0, progress), Error);
    EXPECT_THROW(Halftone(image, kHalftoneCircular, 0, 101, progress), Error);
}

TEST(LocalEqualisation, SpreadsTheLevelsOfEachRectangle)
{
    // A dull picture, levels 100..115, becomes one that spans nearly the whole range.
    Image image(32, 32, Format::Of(24, kOrderRgb));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32 * 3; ++x)
            image.Row(y)[x] = static_cast<std::uint8_t>(100 + (x / 3 + y) % 16);
    for (const int space : {kEqualizeRgb, kEqualizeYuv, kEqualizeGray})
    {
        Progress progress;
        const Image result = EqualizeLocally(image, {16, 16, 0, 0, space, 0}, progress);
        int lowest = 255;
        int highest = 0;
        for (const Rgb color : ColorsOf(result))
        {
            lowest = std::min<int>(lowest, color.g);
            highest = std::max<int>(highest, color.g);
            if (space != kEqualizeRgb)
            {
                ASSERT_TRUE(color.IsGray()) << space;
            }
        }
        EXPECT_LT(lowest, 40) << space;
        EXPECT_GT(highest, 220) << space;
    }
}

// Windows that reach across the whole width all see one histogram, whatever the width of their rectangles. The
// picture is wide enough for one level of a window to count more pixels than 16 bits can.
TEST(LocalEqualisation, WideWindowsCountEveryPixel)
{
    Image image = Flat(4100, 40, Format::Of(24, kOrderRgb), Widen(Rgb{100, 100, 100}));
    for (int y = 0; y < 40; ++y)
        std::fill_n(image.Row(y) + 3 * (y * 97), 3, static_cast<std::uint8_t>(y * 6));
    Progress progress;
    const Image narrow = EqualizeLocally(image, {8, 16, 1 << 20, 0, kEqualizeRgb, 0}, progress);
    const Image whole = EqualizeLocally(image, {4100, 16, 0, 0, kEqualizeRgb, 0}, progress);
    EXPECT_TRUE(PixelsOf(narrow) == PixelsOf(whole));
}

// Across a ramp, rectangles 16 wide whose windows reach 8 further: each maps the levels of its window linearly onto the
// whole range (the darkest black), and over `smooth` pixels at a border a pixel fades from one map to the next.
TEST(LocalEqualisation, FadesFromEachRectanglesMapToTheNextOverTheSmoothing)
{
    constexpr int kWidth = 48;
    constexpr int kTile = 16;
    constexpr int kExtension = 8;
    Image image(kWidth, 4, Format::Of(24, kOrderRgb));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kWidth * 3; ++x)
            image.Row(y)[x] = static_cast<std::uint8_t>(x / 3 * 5);
    const auto mapOf = [&](int tile, int x) {
        const int begin = std::max(tile * kTile - kExtension, 0);
        const int end = std::min((tile + 1) * kTile + kExtension, kWidth);
        return (x - begin) * 255.0 / (end - begin - 1);
    };
    for (const int smooth : {0, 4})
    {
        Progress progress;
        const std::vector<Rgb> colors =
            ColorsOf(EqualizeLocally(image, {kTile, 4, kExtension, 0, kEqualizeRgb, smooth}, progress));
        for (int x = 0; x < kWidth; ++x)
        {
            // The seam before the border of tile t takes its first pixel smooth / 2 before it.
            const int next = (x + smooth / 2) / kTile;
            const int step = x + smooth / 2 - next * kTile;
            const bool inSeam = next > 0 && next < kWidth / kTile && step < smooth;
            const double fade = inSeam ? (step + 1.0) / (smooth + 1) : 0;
            const int tile = inSeam ? next - 1 : x / kTile;
            const double expected = mapOf(tile, x) * (1 - fade) + (inSeam ? mapOf(next, x) * fade : 0);
            EXPECT_NEAR(colors[3 * kWidth + x].g, expected, 1.5) << "smooth " << smooth << ", x " << x;
        }
    }
}

// Counting the pixels of each window gives what its histogram gives, pixel for pixel: on every kind of binning (8 bits,
// deep with and without places in a bin), on every way of storing bytes, with luma and without, in a region and out of
// it, at the area's edges, and across the seams of the smoothing.
TEST(LocalEqualisation, CountingAndHistogramsAgree)
{
    struct Kind
    {
        const char* name;
        Format format;
        int lowest; // of the levels drawn, out of 65535
        int span;
    };
    const Kind kinds[] = {
        {"8-bit palette", Format::Of(8, kOrderBgr), 0, 65536},
        {"8-bit grey", Format::Of(8, kOrderGray), 0, 65536},
        {"16-bit grey", Format::Of(16, kOrderGray), 1000, 60000},
        {"16-bit grey, fewer levels than bins", Format::Of(16, kOrderGray), 30000, 200},
        {"24-bit colour", Format::Of(24, kOrderRgb), 0, 65536},
        {"32-bit colour", Format::Of(32, kOrderBgr), 0, 65536},
        {"48-bit colour", Format::Of(48, kOrderRgb), 500, 9000},
    };
    const EqualizeParams shapes[] = {
        {1, 1, 1, 1}, {1, 1, 2, 2}, {1, 1, 3, 0}, {2, 3, 1, 2}, {3, 2, 0, 0},
        {4, 4, 2, 2}, {5, 1, 0, 3}, {1, 6, 2, 0}, {9, 9, 1, 1}, {40, 40, 0, 0},
    };
    constexpr int kWidth = 23;
    constexpr int kHeight = 17;
    std::mt19937 random(7);
    const auto ragged = [] {
        Grid region(kWidth, kHeight, 1);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                region.Row(y)[x] = (x * x + 3 * y) % 7 < 4;
        return region;
    };

    for (const Kind& kind : kinds)
    {
        // Few distinct levels, so that windows share their darkest bin and have bins of one level.
        std::vector<std::uint16_t> levels(12);
        for (std::uint16_t& level : levels)
            level = static_cast<std::uint16_t>(kind.lowest + random() % kind.span);
        Image image(kWidth, kHeight, kind.format);
        std::vector<Pixel> row(kWidth);
        for (int y = 0; y < kHeight; ++y)
        {
            for (Pixel& pixel : row)
                pixel = {levels[random() % 12], levels[random() % 12], levels[random() % 12],
                         static_cast<std::uint16_t>(random())};
            image.Write(0, y, row);
        }
        for (const bool inRegion : {false, true})
        {
            if (inRegion)
                image.SetRegion(ragged());
            for (EqualizeParams params : shapes)
            {
                for (const int smooth : {0, 1, 3})
                {
                    for (const int space : {kEqualizeRgb, kEqualizeYuv, kEqualizeGray})
                    {
                        params.smooth = smooth;
                        params.space = space;
                        Progress progress;
                        const Image counted = EqualizeLocally(image, params, progress, EqualizeMethod::Counting);
                        const Image tallied = EqualizeLocally(image, params, progress, EqualizeMethod::Histograms);
                        ASSERT_TRUE(PixelsOf(counted) == PixelsOf(tallied))
                            << kind.name << (inRegion ? ", in a region" : "") << ", " << params.width << " x "
                            << params.height << ", extensions " << params.xExtension << " and " << params.yExtension
                            << ", smooth " << smooth << ", space " << space;
                    }
                }
            }
        }
    }
}

// The histograms of 8-bit colour take the lumas and map them back row by row with the processor's wider instructions;
// at every level that this machine has, and at every width up to a few of the widest steps, they give what counting
// the pixels through the plain formula gives: with tables for whole tiles and without, with the lumas of the rows kept
// and found again, and in a region, whose runs end anywhere.
TEST(LocalEqualisation, EveryLevelOfInstructionsGivesWhatCountingGives)
{
    const Format formats[] = {Format::Of(24, kOrderRgb), Format::Of(24, kOrderBgr), Format::Of(32, kOrderBgr)};
    const EqualizeParams shapes[] = {{16, 16, 4, 4, 0, 3}, {3, 2, 1, 0, 0, 1}};
    constexpr int kHeight = 24;
    for (const SimdLevel level : LevelsOfThisMachine())
    {
        const SimdCeiling ceiling(level);
        for (int width = 1; width <= 40; ++width)
        {
            for (const Format& format : formats)
            {
                Image image = Picture(width, kHeight, format);
                for (const bool inRegion : {false, true})
                {
                    if (inRegion)
                    {
                        Grid region(width, kHeight, 1);
                        for (int y = 0; y < kHeight; ++y)
                            for (int x = 0; x < width; ++x)
                                region.Row(y)[x] = (x * x + 5 * y) % 11 < 7;
                        image.SetRegion(std::move(region));
                    }
                    for (EqualizeParams params : shapes)
                    {
                        for (const int space : {kEqualizeYuv, kEqualizeGray})
                        {
                            params.space = space;
                            Progress progress;
                            const Image counted = EqualizeLocally(image, params, progress, EqualizeMethod::Counting);
                            const Image tallied = EqualizeLocally(image, params, progress, EqualizeMethod::Histograms);
                            ASSERT_TRUE(PixelsOf(counted) == PixelsOf(tallied))
                                << NameOf(level) << ", width " << width << ", " << format.bitsPerPixel << " bits"
                                << (inRegion ? ", in a region" : "") << ", " << params.width << " x " << params.height
                                << ", space " << space;
                        }
                    }
                }
            }
        }
    }
}

// A given image takes the whole result, whatever it held: the rows outside the region's bounds, the region and the
// palette too. One of another size or format is refused.
TEST(LocalEqualisation, WritesIntoAGivenImageWhatItWouldMake)
{
    for (const Format& format : {Format::Of(24, kOrderBgr), Format::Of(8, kOrderBgr)})
    {
        Image image = Picture(20, 12, format);
        Grid region(20, 12, 1);
        for (int y = 3; y < 9; ++y)
            std::fill_n(region.Row(y) + 2, 12, 1);
        image.SetRegion(std::move(region));
        for (const int space : {kEqualizeRgb, kEqualizeYuv, kEqualizeGray})
        {
            Progress progress;
            const EqualizeParams params{5, 4, 1, 1, space, 1};
            const Image made = EqualizeLocally(image, params, progress);
            Image given = Flat(20, 12, format, Pixel{40000, 1000, 20000});
            given.SetRegion(LeftHalf(20, 12));
            given.GetPalette() = Palette::GrayRamp(8);
            EqualizeLocally(image, params, given, progress);
            EXPECT_TRUE(PixelsOf(given) == PixelsOf(made)) << format.bitsPerPixel << " bits, space " << space;
            EXPECT_TRUE(given.Region().Row(5)[10] == 1 && given.Region().Row(0)[0] == 0) << "the region";
            EXPECT_TRUE(given.GetPalette() == made.GetPalette()) << "the palette";
        }
        Progress progress;
        Image smaller(19, 12, format);
        EXPECT_THROW(EqualizeLocally(image, {5, 4, 1, 1, kEqualizeRgb, 1}, smaller, progress), Error);
    }
    Progress progress;
    const Image image = Picture(4, 4, Format::Of(24, kOrderBgr));
    Image deeper(4, 4, Format::Of(32, kOrderBgr));
    EXPECT_THROW(EqualizeLocally(image, {2, 2, 0, 0, kEqualizeRgb, 0}, deeper, progress), Error);
}

// Counting reports its progress as the histograms do, and stops when asked.
TEST(LocalEqualisation, CountingReportsProgressAndStops)
{
    const Image image = Picture(8, 400, Format::Of(24, kOrderBgr));
    Listener listener;
    Progress progress = listener.Make();
    (void)EqualizeLocally(image, {1, 1, 2, 2, kEqualizeRgb, 0}, progress, EqualizeMethod::Counting);
    ASSERT_GE(listener.percents.size(), 80u);
    EXPECT_EQ(listener.percents.front(), 0);
    EXPECT_LE(listener.percents.back(), 99);

    Listener stopping;
    stopping.stopAt = 40;
    Progress stopped = stopping.Make();
    try
    {
        (void)EqualizeLocally(image, {1, 1, 2, 2, kEqualizeRgb, 0}, stopped, EqualizeMethod::Counting);
        ADD_FAILURE() << "did not stop";
    }
    catch (const Error& error)
    {
        EXPECT_EQ(error.status, kErrorUserAbort);
        EXPECT_EQ(stopping.percents.back(), 40);
    }
}

TEST(LocalEqualisation, KeepsColourInYuvAndTheFormat)
{
    for (const Depth& depth : AllDepths())
    {
        Image image = Picture(20, 12, depth.format);
        image.SetRegion(LeftHalf(20, 12));
        for (const int space : {kEqualizeRgb, kEqualizeYuv, kEqualizeGray})
        {
            for (const EqualizeParams& params :
                 {EqualizeParams{1, 1, 0, 0, space, 0}, EqualizeParams{8, 8, 3, 3, space, 2},
                  EqualizeParams{1000, -5, 1 << 30, -9, space, 1000}})
            {
                Progress progress;
                const Image result = EqualizeLocally(image, params, progress);
                ASSERT_EQ(result.GetFormat(), image.GetFormat()) << depth.name;
                const std::vector<Rgb> before = ColorsOf(image);
                const std::vector<Rgb> after = ColorsOf(result);
                for (int y = 0; y < 12; ++y)
                    for (int x = 10; x < 20; ++x)
                        ASSERT_EQ(after[y * 20 + x], before[y * 20 + x]) << depth.name << ", outside the region";
            }
        }
    }
    Progress progress;
    EXPECT_THROW(EqualizeLocally(Picture(4, 4, Format::Of(24, kOrderRgb)), {2, 2, 0, 0, 3, 0}, progress), Error);
}

} // namespace
} // namespace imaging::test
