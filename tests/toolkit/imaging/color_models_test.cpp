/*
 * Checks the conversions between RGB and five other colour models against tables of known values.
 * Rows are converted from RGB and compared, then converted back where the model's whole numbers
 * can hold the colour, or within a tolerance where they cannot. The last test feeds values outside
 * the models' ranges, which must still give channels from 0 to 255.
 */
#include "toolkit/imaging/color_models.h"

#include <gtest/gtest.h>

#include <tuple>

namespace imaging {
namespace {

RgbColorRecord Rgb(int red, int green, int blue)
{
    return {.red = red, .green = green, .blue = blue};
}

// As a tuple, all three channels are compared and printed by a single expectation.
std::tuple<int, int, int> Channels(const RgbColorRecord& rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

// CMY counts like RGB, 0..255; the others in percent and degrees.
TEST(ColorModels, KnownColoursInEveryModel)
{
    // The last row worked out: brightness is 128 / 255, or 50 %, and hue is 60 * 64 / 128 = 30.
    // Lightness is half of that brightness, 25 %. CMY is 255 less each channel, so 127, 191, 255.
    // CMYK takes the black out first, 50 %, and magenta is then (128 - 64) / 128 = 50 %.
    const struct
    {
        RgbColorRecord rgb;
        std::tuple<int, int, int> hsb, hls, cmy;
        std::tuple<int, int, int, int> cmyk;
    } cases[] = {
        {Rgb(255, 0, 0), {0, 100, 100}, {0, 50, 100}, {0, 255, 255}, {0, 100, 100, 0}},
        {Rgb(0, 255, 0), {120, 100, 100}, {120, 50, 100}, {255, 0, 255}, {100, 0, 100, 0}},
        {Rgb(0, 0, 255), {240, 100, 100}, {240, 50, 100}, {255, 255, 0}, {100, 100, 0, 0}},
        {Rgb(255, 255, 255), {0, 0, 100}, {0, 100, 0}, {0, 0, 0}, {0, 0, 0, 0}},
        {Rgb(0, 0, 0), {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0, 100}},
        {Rgb(128, 64, 0), {30, 100, 50}, {30, 25, 100}, {127, 191, 255}, {0, 50, 100, 50}},
    };
    for (const auto& test : cases)
    {
        const HsbColorRecord hsb = RgbToHsb(test.rgb);
        EXPECT_EQ(std::tuple(hsb.hue, hsb.saturation, hsb.brightness), test.hsb) << &test - cases;
        const HlsColorRecord hls = RgbToHls(test.rgb);
        EXPECT_EQ(std::tuple(hls.hue, hls.lightness, hls.saturation), test.hls) << &test - cases;
        const CmyColorRecord cmy = RgbToCmy(test.rgb);
        EXPECT_EQ(std::tuple(cmy.cyan, cmy.magenta, cmy.yellow), test.cmy) << &test - cases;
        const CmykColorRecord cmyk = RgbToCmyk(test.rgb);
        EXPECT_EQ(std::tuple(cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black), test.cmyk) << &test - cases;

        // Colours of whole percents come back exactly.
        if (test.rgb.red % 255 == 0 && test.rgb.green % 255 == 0 && test.rgb.blue % 255 == 0)
        {
            // The row of 128, 64, 0 does not get here: its brightness was rounded to 50 %, which
            // is 127.5 of 255.
            EXPECT_EQ(Channels(HsbToRgb(hsb)), Channels(test.rgb)) << &test - cases;
            EXPECT_EQ(Channels(HlsToRgb(hls)), Channels(test.rgb)) << &test - cases;
            EXPECT_EQ(Channels(CmyToRgb(cmy)), Channels(test.rgb)) << &test - cases;
            EXPECT_EQ(Channels(CmykToRgb(cmyk)), Channels(test.rgb)) << &test - cases;
        }
    }
}

// CIE Lab of sRGB under D65, as the standard tables give it.
TEST(ColorModels, LabOfSrgb)
{
    const struct
    {
        RgbColorRecord rgb;
        int lightness, a, b;
    } cases[] = {
        {Rgb(255, 255, 255), 100, 0, 0}, {Rgb(0, 0, 0), 0, 0, 0},        {Rgb(255, 0, 0), 53, 80, 67},
        {Rgb(0, 255, 0), 88, -86, 83},   {Rgb(0, 0, 255), 32, 79, -108}, {Rgb(128, 128, 128), 54, 0, 0},
    };
    for (const auto& test : cases)
    {
        const LabColorRecord lab = RgbToLab(test.rgb);
        EXPECT_EQ(std::tuple(int{lab.lightness}, int{lab.a}, int{lab.b}), std::tuple(test.lightness, test.a, test.b))
            << &test - cases;
        // Whole Lab units are coarse where sRGB is steep, near its darkest levels.
        const RgbColorRecord back = LabToRgb(lab);
        // Near black one unit of lightness spans about 3.6 levels of sRGB, so rounding L, a and b
        // can move a dark channel by several levels.
        EXPECT_NEAR(back.red, test.rgb.red, 12) << &test - cases;
        EXPECT_NEAR(back.green, test.rgb.green, 12) << &test - cases;
        EXPECT_NEAR(back.blue, test.rgb.blue, 12) << &test - cases;
    }
}

TEST(ColorModels, OutOfRangeChannelsAreClampedAndHuesWrap)
{
    // 480 - 360 = 120 is green, and -120 + 360 = 240 is blue. A brightness below 0 counts as 0,
    // which is black at any saturation.
    EXPECT_EQ(Channels(HsbToRgb({.hue = 480, .saturation = 100, .brightness = 100})), Channels(Rgb(0, 255, 0)));
    EXPECT_EQ(Channels(HsbToRgb({.hue = -120, .saturation = 100, .brightness = 100})), Channels(Rgb(0, 0, 255)));
    EXPECT_EQ(Channels(HsbToRgb({.hue = 0, .saturation = 500, .brightness = -3})), Channels(Rgb(0, 0, 0)));
    // Cyan becomes 0 and magenta 255, which leaves full red and no green.
    EXPECT_EQ(Channels(CmyToRgb({.cyan = -50, .magenta = 300, .yellow = 255})), Channels(Rgb(255, 0, 0)));
    // No sRGB colour lies here: unclamped, red and blue would fall below 0 and green would exceed
    // 255. Only the range is checked.
    const RgbColorRecord outOfGamut = LabToRgb({.lightness = 100, .a = -128, .b = 127});
    for (const int channel : {outOfGamut.red, outOfGamut.green, outOfGamut.blue})
        EXPECT_TRUE(channel >= 0 && channel <= 255);
}

} // namespace
} // namespace imaging
