// The formulas of docs/effects.md, checked against values worked out by hand.

#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/effects/detect.h"
#include "toolkit/imaging/effects/hue.h"
#include "toolkit/imaging/effects/mixer.h"
#include "toolkit/imaging/effects/tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace imaging::test {
namespace {

using Effect = std::function<void(Image&, Progress&)>;

// Runs an effect on a single pixel, which suits effects that compute each pixel from itself alone.
// With 48 bits the image is deep, but the result is still read as 8-bit colour, so the same
// expected values serve both depths.
Rgb Apply(const Effect& effect, Rgb color, int bits = 24)
{
    Image image = Flat(1, 1, Format::Of(bits, kOrderBgr), Widen(color));
    Progress progress;
    effect(image, progress);
    return image.ColorAt(0, 0);
}

// The level goes in and comes out on the full 16-bit scale, whatever the format stores. All three
// channels start equal, so green stands for the result.
std::uint16_t ApplyDeep(const Effect& effect, std::uint16_t level, const Format& format)
{
    Image image = Flat(1, 1, format, {level, level, level});
    Progress progress;
    effect(image, progress);
    Pixel pixel;
    image.Read(0, 0, std::span(&pixel, 1));
    return pixel.g;
}

// Rounding decides several cases: brightening 100 by half gives 100 + 155 / 2 = 177.5, so 178, and
// contrast -1000 leaves 127.5, so 128. Solarize inverts levels above the threshold but not the
// threshold itself. Four levels lie 85 apart, and 100 falls to 85. Gamma is passed in hundredths:
// 200 turns 64 into 255 x sqrt(64 / 255) = 127.7, so 128.
TEST(ToneFormulas, EightBitChannels)
{
    const struct
    {
        const char* what;
        Effect effect;
        std::uint8_t in;
        std::uint8_t out;
    } cases[] = {
        // Halfway to black or to white.
        {"darker", [](Image& i, Progress& p) { ChangeBrightness(i, -500, p); }, 200, 100},
        {"brighter", [](Image& i, Progress& p) { ChangeBrightness(i, 500, p); }, 100, 178},
        {"white", [](Image& i, Progress& p) { ChangeBrightness(i, 1000, p); }, 3, 255},
        // (v - 127.5) x 2 + 127.5, rounded half up and clamped.
        {"more contrast", [](Image& i, Progress& p) { ChangeContrast(i, 1000, p); }, 140, 153},
        {"clipped contrast", [](Image& i, Progress& p) { ChangeContrast(i, 1000, p); }, 200, 255},
        {"less contrast", [](Image& i, Progress& p) { ChangeContrast(i, -500, p); }, 227, 177},
        {"no contrast", [](Image& i, Progress& p) { ChangeContrast(i, -1000, p); }, 10, 128},
        {"solarized", [](Image& i, Progress& p) { Solarize(i, 128, p); }, 200, 55},
        {"at the threshold", [](Image& i, Progress& p) { Solarize(i, 128, p); }, 128, 128},
        {"solarized from 0", [](Image& i, Progress& p) { Solarize(i, 0, p); }, 1, 254},
        {"two levels, dark", [](Image& i, Progress& p) { Posterize(i, 2, p); }, 127, 0},
        {"two levels, light", [](Image& i, Progress& p) { Posterize(i, 2, p); }, 128, 255},
        {"four levels", [](Image& i, Progress& p) { Posterize(i, 4, p); }, 100, 85},
        // 255 (v / 255)^(1 / gamma)
        {"gamma 2", [](Image& i, Progress& p) { CorrectGamma(i, 200, p); }, 64, 128},
        {"gamma 0.5", [](Image& i, Progress& p) { CorrectGamma(i, 50, p); }, 128, 64},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Apply(test.effect, {test.in, test.in, test.in}).g, test.out) << test.what;
}

// 34816 is not a multiple of 257, so a result computed on 8 bits and then widened by 257 could not
// match it.
TEST(ToneFormulas, DeepLevelsUseTheirOwnRange)
{
    const Effect brighter = [](Image& i, Progress& p) { ChangeBrightness(i, 500, p); };
    // 4097 + (65535 - 4097) / 2
    EXPECT_EQ(ApplyDeep(brighter, 4097, Format::Of(48, kOrderRgb)), 34816);
    EXPECT_EQ(ApplyDeep(brighter, 4097, Format::Of(16, kOrderGray)), 34816);
    // On 12 bits: level 1000 becomes 1000 + 3095 / 2, rounded up: 2548 of 4095.
    const GrayLevels twelve = Format::Of(12).levels;
    // ApplyDeep speaks in full-scale levels, so both the 12-bit input and the expected 12-bit
    // result are scaled up before the comparison.
    EXPECT_EQ(ApplyDeep(brighter, twelve.ToFullScale(1000), Format::Of(12)), twelve.ToFullScale(2548));

    // A signed level 0 is the middle of the range; -32768 is the darkest.
    Image image(2, 1, SignedGray16());
    // The levels are stored straight into the row, without the conversion of Image::Write, so that
    // the test fixes what the signed numbers themselves mean.
    image.Row<std::int16_t>(0)[0] = -32768;
    image.Row<std::int16_t>(0)[1] = 0;
    Progress progress;
    ChangeBrightness(image, 1000, progress);
    EXPECT_EQ(image.Row<std::int16_t>(0)[0], 32767);
    EXPECT_EQ(image.Row<std::int16_t>(0)[1], 32767);
    // This goes on from the whitened image. No contrast leaves the middle of the range, 32767.5
    // counted from the darkest level, which rounds up to 32768 and is stored as signed 0. Rounding
    // down would store -1.
    ChangeContrast(image, -1000, progress);
    EXPECT_EQ(image.Row<std::int16_t>(0)[0], 0);
}

TEST(ToneFormulas, RemapIntensityPicksItsChannel)
{
    std::vector<int> inverse(256);
    for (int level = 0; level < 256; ++level)
        inverse[level] = 255 - level;
    const auto remap = [&](int channel) {
        // The channel is copied because it is a parameter of the outer lambda and is gone when the
        // effect runs; the table outlives both and is held by reference.
        return [&, channel](Image& i, Progress& p) { RemapIntensity(i, inverse, channel, p); };
    };
    EXPECT_EQ(Apply(remap(kRemapMaster), {10, 20, 30}), (Rgb{245, 235, 225}));
    EXPECT_EQ(Apply(remap(kRemapRed), {10, 20, 30}), (Rgb{245, 20, 30}));
    EXPECT_EQ(Apply(remap(kRemapGreen), {10, 20, 30}), (Rgb{10, 235, 30}));
    EXPECT_EQ(Apply(remap(kRemapBlue), {10, 20, 30}), (Rgb{10, 20, 225}));

    // A table of 4096 entries spans the 256 levels of a byte; its values beyond the table are clamped.
    std::vector<int> half(4096);
    for (int index = 0; index < 4096; ++index)
        half[index] = index / 2;
    // Level 255 must reach this last entry, whose value is clamped to 4095 and so gives 255. Level
    // 200 falls near entry 200 x 4095 / 255 = 3212, whose value 1606 is level 100 again.
    half[4095] = 99999;
    EXPECT_EQ(Apply([&](Image& i, Progress& p) { RemapIntensity(i, half, kRemapMaster, p); }, {200, 254, 255}),
              (Rgb{100, 127, 255}));
}

// Each call must throw before it writes a pixel or reports any progress, even 0 percent. An effect
// that checks an argument after starting its work fails here.
TEST(ToneFormulas, BadArgumentsAreRefusedBeforeAnyChange)
{
    const Effect refused[] = {
        [](Image& i, Progress& p) { ChangeBrightness(i, 1001, p); },
        [](Image& i, Progress& p) { ChangeContrast(i, -1001, p); },
        [](Image& i, Progress& p) { ChangeHistoContrast(i, 5000, p); },
        [](Image& i, Progress& p) { ChangeSaturation(i, 1001, p); },
        [](Image& i, Progress& p) { Solarize(i, 256, p); },
        [](Image& i, Progress& p) { Solarize(i, -1, p); },
        [](Image& i, Progress& p) { Posterize(i, 1, p); },
        [](Image& i, Progress& p) { Posterize(i, 257, p); },
        [](Image& i, Progress& p) { CorrectGamma(i, 0, p); },
        [](Image& i, Progress& p) { RemapIntensity(i, std::vector<int>(1), kRemapMaster, p); },
        [](Image& i, Progress& p) { RemapIntensity(i, std::vector<int>(65537), kRemapMaster, p); },
        [](Image& i, Progress& p) { RemapIntensity(i, std::vector<int>(256), 4, p); },
        [](Image& i, Progress& p) {
            BalanceColors(i, {{{1.01, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, p);
        },
        [](Image& i, Progress& p) {
            BalanceColors(i, {{{-0.01, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, p);
        },
        [](Image& i, Progress& p) {
            // NaN compares false with everything, so a check for "below 0 or above 1" would let it
            // pass.
            BalanceColors(i, {{{std::nan(""), 0, 0}, {0, 1, 0}, {0, 0, 1}}}, p);
        },
        [](Image& i, Progress& p) {
            // The weights add up to 1001 thousandths instead of 1000.
            ConvertToGray(i, {500, 500, 1}, {}, p);
        },
        [](Image& i, Progress& p) {
            // Here the weights add up to 1000, so the refusal has to come from the tint.
            ConvertToGray(i, {333, 333, 334}, {1001, 0, 0}, p);
        },
        [](Image& i, Progress& p) {
            // These also add up to exactly 1000, so a check of the sum is not enough: the size of
            // each weight has to be limited too.
            ConvertToGray(i, {2000000000, -1000000000, -999999000}, {}, p);
        },
        [](Image& i, Progress& p) { DetectIntensity(i, -1, 10, {}, {}, kDetectMaster, p); },
        [](Image& i, Progress& p) { DetectIntensity(i, 0, 256, {}, {}, kDetectMaster, p); },
        [](Image& i, Progress& p) { DetectIntensity(i, 0, 20, {}, {}, 2, p); },
        [](Image& i, Progress& p) {
            // The first three tables agree at 300 entries, so the refusal rests on the fourth
            // differing in length.
            const std::vector<int> table(300);
            RemapHue(i, {table, table, table, std::vector<int>(299)}, p);
        },
    };
    const Image original = Picture(5, 3, Format::Of(24, kOrderRgb));
    for (const Effect& effect : refused)
    {
        // A fresh copy for each case keeps a change made by one from showing up in the next.
        Image image = original.Copy();
        Listener listener;
        Progress progress = listener.Make();
        try
        {
            effect(image, progress);
            // ADD_FAILURE does not leave the test, so the remaining cases still run. The effect is
            // a reference into the array, so subtracting the array's start gives the index of the
            // case.
            ADD_FAILURE() << "case " << &effect - refused << " was taken";
        }
        catch (const Error& error)
        {
            EXPECT_EQ(error.status, kErrorInvalidParameter) << "case " << &effect - refused;
        }
        EXPECT_EQ(PixelsOf(image), PixelsOf(original)) << "case " << &effect - refused;
        EXPECT_TRUE(listener.percents.empty()) << "case " << &effect - refused;
    }
}

TEST(ColorFormulas, HueSaturationAndMixing)
{
    const auto hue = [](int degrees) { return [=](Image& i, Progress& p) { ChangeHue(i, degrees, p); }; };
    EXPECT_EQ(Apply(hue(120), {255, 0, 0}), (Rgb{0, 255, 0})) << "a positive angle turns red toward green";
    EXPECT_EQ(Apply(hue(60), {255, 0, 0}), (Rgb{255, 255, 0}));
    EXPECT_EQ(Apply(hue(-120), {255, 0, 0}), (Rgb{0, 0, 255}));
    // 480 is a full turn and 120 more. The largest and smallest channel keep their values, 200 and
    // 100, and just change places.
    EXPECT_EQ(Apply(hue(480), {200, 100, 100}), (Rgb{100, 200, 100}));
    EXPECT_EQ(Apply(hue(77), {90, 90, 90}), (Rgb{90, 90, 90})) << "a grey has no hue";
    EXPECT_EQ(Apply(hue(120), {255, 0, 0}, 48), (Rgb{0, 255, 0}));

    // Each channel moves away from the lightness (max + min) / 2, or toward it.
    const auto saturation = [](int change) { return [=](Image& i, Progress& p) { ChangeSaturation(i, change, p); }; };
    // The lightness is 125 and the channels lie 25 from it. Doubling that gives 175 and 75;
    // halving it, in the next case, gives 137.5 and 112.5, which round up.
    EXPECT_EQ(Apply(saturation(1000), {150, 100, 100}), (Rgb{175, 75, 75}));
    EXPECT_EQ(Apply(saturation(-500), {150, 100, 100}), (Rgb{138, 113, 113}));
    EXPECT_EQ(Apply(saturation(-1000), {255, 0, 0}), (Rgb{128, 128, 128}));
    // Doubling the distance of 25 from lightness 225 would reach 275. The distance is held to 30
    // on both sides instead; clamping red alone would give 255, 175, 175 and darken the colour.
    EXPECT_EQ(Apply(saturation(1000), {250, 200, 200}), (Rgb{255, 195, 195})) << "the lightness stays";

    const Effect swap = [](Image& i, Progress& p) { BalanceColors(i, {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}, p); };
    EXPECT_EQ(Apply(swap, {200, 50, 10}), (Rgb{50, 200, 10}));
    // A row holds the shares that one source channel gives to red, green and blue. The swap above
    // is symmetric and cannot tell rows from columns, but this matrix can: all three sources go to
    // red, 200 + 50 + 10 = 260, clamped to 255. Read the other way, it would give 200 in each
    // channel.
    const Effect sum = [](Image& i, Progress& p) { BalanceColors(i, {{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}}, p); };
    EXPECT_EQ(Apply(sum, {200, 50, 10}), (Rgb{255, 0, 0}));

    // 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2; tints scale that by 1.5 and 0.5.
    const Effect gray = [](Image& i, Progress& p) { ConvertToGray(i, {299, 587, 114}, {}, p); };
    EXPECT_EQ(Apply(gray, {200, 100, 50}), (Rgb{124, 124, 124}));
    const Effect tinted = [](Image& i, Progress& p) { ConvertToGray(i, {299, 587, 114}, {500, 0, -500}, p); };
    EXPECT_EQ(Apply(tinted, {200, 100, 50}), (Rgb{186, 124, 62}));
    const Effect negative = [](Image& i, Progress& p) { ConvertToGray(i, {2000, -500, -500}, {}, p); };
    EXPECT_EQ(Apply(negative, {100, 200, 200}), (Rgb{0, 0, 0})) << "clamped, not wrapped";
    // 2 x 200 - 0.5 x 10 - 0.5 x 10 = 390, which is clamped to white.
    EXPECT_EQ(Apply(negative, {200, 10, 10}), (Rgb{255, 255, 255}));
}

// With kDetectMaster the result is white or black, and the two colours passed do not appear. With
// named channels, the first colour marks a match and the second a miss.
TEST(ColorFormulas, IntensityDetection)
{
    const auto detect = [](int low, int high, int channels) {
        return [=](Image& i, Progress& p) { DetectIntensity(i, low, high, {255, 0, 0}, {0, 0, 255}, channels, p); };
    };
    const Rgb white{255, 255, 255};
    const Rgb black{};
    EXPECT_EQ(Apply(detect(100, 150, kDetectMaster), {120, 120, 120}), white);
    EXPECT_EQ(Apply(detect(150, 100, kDetectMaster), {150, 150, 150}), white) << "either order, ends included";
    EXPECT_EQ(Apply(detect(100, 150, kDetectMaster), {151, 151, 151}), black);
    EXPECT_EQ(Apply(detect(100, 150, kDetectRed), {120, 0, 255}), (Rgb{255, 0, 0}));
    // Every named channel has to lie in the range: red 120 does, but blue 255 does not, so the
    // pixel is a miss.
    EXPECT_EQ(Apply(detect(100, 150, kDetectRed | kDetectBlue), {120, 0, 255}), (Rgb{0, 0, 255}));
    // The bounds stay on the 0 to 255 scale for a deep image. Blue is again out of range but is
    // not asked about.
    EXPECT_EQ(Apply(detect(100, 150, kDetectGreen), {120, 130, 255}, 48), (Rgb{255, 0, 0}));
}

} // namespace
} // namespace imaging::test
