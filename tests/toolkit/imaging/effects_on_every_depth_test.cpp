// What every effect owes every format: a neutral argument changes nothing, the region is kept to, a fourth channel
// stays, progress is reported from the start, and a stop is a kErrorUserAbort.

#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/effects/detect.h"
#include "toolkit/imaging/effects/equalize.h"
#include "toolkit/imaging/effects/halftone.h"
#include "toolkit/imaging/effects/hue.h"
#include "toolkit/imaging/effects/mixer.h"
#include "toolkit/imaging/effects/tone.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace imaging::test {
namespace {

using Effect = std::function<void(Image&, Progress&)>;

// Pairs an effect, its arguments already bound in a lambda, with the name that failure messages
// print. NeutralEffects and ChangingEffects build lists of these, and each test runs a whole list
// over several formats, giving every effect a fresh image because the effects work in place. Some
// tests also pick entries out by name, so the spelling of a name matters.
struct NamedEffect
{
    const char* name;
    Effect apply;
};

// Entry i holds i, so a remap through the table gives back what it was given. The length sets how
// finely the range is divided: 256 and 65536 serve for levels, 360 and 4096 for hues.
std::vector<int> IdentityTable(int length)
{
    std::vector<int> table(length);
    std::iota(table.begin(), table.end(), 0);
    return table;
}

// Each channel takes all of itself and nothing of the other two.
const PerChannel<PerChannel<double>> kUnmixed{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Each entry must leave every pixel exactly as it was, even where the effect has to convert a
// colour and convert it back.
std::vector<NamedEffect> NeutralEffects()
{
    // Neutral is not always 0: gamma counts in hundredths, so 100 stands for 1. The entry named
    // "hue 360" passes -720, two whole turns backwards, so negative angles and angles beyond one
    // turn have to wrap to no change.
    return {
        {"brightness 0", [](Image& image, Progress& progress) { ChangeBrightness(image, 0, progress); }},
        {"contrast 0", [](Image& image, Progress& progress) { ChangeContrast(image, 0, progress); }},
        {"histo contrast 0", [](Image& image, Progress& progress) { ChangeHistoContrast(image, 0, progress); }},
        {"hue 0", [](Image& image, Progress& progress) { ChangeHue(image, 0, progress); }},
        {"hue 360", [](Image& image, Progress& progress) { ChangeHue(image, -720, progress); }},
        {"saturation 0", [](Image& image, Progress& progress) { ChangeSaturation(image, 0, progress); }},
        {"solarize 255", [](Image& image, Progress& progress) { Solarize(image, 255, progress); }},
        {"gamma 1", [](Image& image, Progress& progress) { CorrectGamma(image, 100, progress); }},
        {"balance by the unit matrix",
         [](Image& image, Progress& progress) { BalanceColors(image, kUnmixed, progress); }},
        {"remap by 256 levels",
         [](Image& image, Progress& progress) { RemapIntensity(image, IdentityTable(256), kRemapMaster, progress); }},
        {"remap by 65536 levels",
         [](Image& image, Progress& progress) { RemapIntensity(image, IdentityTable(65536), kRemapMaster, progress); }},
        {"remap hue by 4096 levels",
         [](Image& image, Progress& progress) {
             // The first table is all ones, so that no hue is left out; the other three are
             // identities. Their 4096 entries show that a table need not have one entry per
             // degree.
             const std::vector<int> same = IdentityTable(4096);
             const std::vector<int> all(4096, 1);
             RemapHue(image, {all, same, same, same}, progress);
         }},
    };
}

// Effects that change most pixels of a varied picture.
std::vector<NamedEffect> ChangingEffects()
{
    // Arguments lie well away from neutral, since the region test expects at least one colour to
    // differ after each entry. Other tests skip entries by comparing these names, so a renamed
    // entry needs the same change there.
    return {
        {"brightness", [](Image& image, Progress& progress) { ChangeBrightness(image, 300, progress); }},
        {"contrast", [](Image& image, Progress& progress) { ChangeContrast(image, -400, progress); }},
        {"histo contrast", [](Image& image, Progress& progress) { ChangeHistoContrast(image, 500, progress); }},
        {"hue", [](Image& image, Progress& progress) { ChangeHue(image, 90, progress); }},
        {"saturation", [](Image& image, Progress& progress) { ChangeSaturation(image, -600, progress); }},
        {"solarize", [](Image& image, Progress& progress) { Solarize(image, 100, progress); }},
        {"posterize", [](Image& image, Progress& progress) { Posterize(image, 3, progress); }},
        {"gamma", [](Image& image, Progress& progress) { CorrectGamma(image, 250, progress); }},
        {"gamma by channel", [](Image& image, Progress& progress) { CorrectGammas(image, 200, 150, 70, progress); }},
        {"balance",
         [](Image& image, Progress& progress) {
             // A permutation matrix: each channel moves whole into the place of another. As each
             // weight is 0 or 1 and each row has a single 1, no result can leave the range and be
             // clipped.
             BalanceColors(image, {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}, progress);
         }},
        {"grey",
         [](Image& image, Progress& progress) {
             // The weights are thousandths and add up to 1000, so white stays white. The empty
             // braces ask for no tint.
             ConvertToGray(image, {500, 300, 200}, {}, progress);
         }},
        {"coloured grey",
         [](Image& image, Progress& progress) {
             // Again the weights add up to 1000; the second triple pushes the first and last
             // channels in opposite directions, so the result is tinted rather than grey.
             ConvertToGray(image, {333, 333, 334}, {800, 0, -800}, progress);
         }},
        {"intensity detect",
         [](Image& image, Progress& progress) {
             // Both result colours are made of 0 and 255 alone, so no level in between can
             // survive; the test of deep channels leaves this entry out.
             DetectIntensity(image, 60, 180, {255, 0, 0}, {0, 0, 255}, kDetectMaster, progress);
         }},
        {"remap",
         [](Image& image, Progress& progress) {
             // Turns the levels round: 0 becomes 255 and 100 becomes 155. No level maps to itself,
             // as that would need 127.5. Deep formats get this table of 256 entries too, and are
             // still expected to show levels between its steps.
             std::vector<int> inverse(256);
             for (int level = 0; level < 256; ++level)
                 inverse[level] = 255 - level;
             RemapIntensity(image, inverse, kRemapMaster, progress);
         }},
        {"remap hue",
         [](Image& image, Progress& progress) {
             // One entry per degree, all of them 1, so that the turn applies to every hue.
             const std::vector<int> all(360, 1);
             std::vector<int> turned(360);
             // The remainder keeps each result inside the circle: hue 300 goes to 420, which
             // becomes 60.
             for (int hue = 0; hue < 360; ++hue)
                 turned[hue] = (hue + 120) % 360;
             const std::vector<int> same = IdentityTable(360);
             RemapHue(image, {all, turned, same, same}, progress);
         }},
        {"halftone", [](Image& image, Progress& progress) { Halftone(image, kHalftoneRandom, 0, 4, progress); }},
    };
}

// Collects colours row by row, from the pixels in the region or from those out of it. Two images
// read with the same region therefore give lists that match pixel for pixel. The region must be at
// least as large as the image.
std::vector<Rgb> ColorsInRegion(const Image& image, const Grid& region, bool inside)
{
    std::vector<Rgb> colors;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if ((region.Row(y)[x] != 0) == inside)
                colors.push_back(image.ColorAt(x, y));
    return colors;
}

// A palette image keeps the indices too, for a caller that reads them.
std::vector<std::uint8_t> IndicesOutside(const Image& image, const Grid& region)
{
    // Takes one byte per pixel as the index, so it suits indexed formats only. Comparing colours
    // would not be enough, since two palette entries can hold the same colour.
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (!region.Row(y)[x])
                indices.push_back(image.Row(y)[x]);
    return indices;
}

TEST(EffectsOnEveryDepth, ANeutralArgumentChangesNothing)
{
    for (const Depth& depth : AllDepths())
    {
        const Image original = Picture(23, 7, depth.format);
        for (const NamedEffect& effect : NeutralEffects())
        {
            // A fresh copy for each effect, so that a change made by one cannot hide or cause a
            // failure in the next.
            Image image = original.Copy();
            Progress progress;
            effect.apply(image, progress);
            EXPECT_EQ(PixelsOf(image), PixelsOf(original)) << depth.name << ", " << effect.name;
            EXPECT_EQ(image.GetFormat(), original.GetFormat()) << depth.name << ", " << effect.name;
        }
    }
}

TEST(EffectsOnEveryDepth, OnlyTheRegionChangesAndTheFormatStays)
{
    for (const Depth& depth : AllDepths())
    {
        Image original = Picture(24, 9, depth.format);
        // Set before the loop, so that every copy carries the region with it.
        original.SetRegion(LeftHalf(24, 9));
        for (const NamedEffect& effect : ChangingEffects())
        {
            Image image = original.Copy();
            Progress progress;
            effect.apply(image, progress);
            const std::string what = depth.name + ", " + effect.name;
            EXPECT_EQ(image.GetFormat(), original.GetFormat()) << what;
            // The region comes from the original for both lists, so the same pixels are compared
            // even if an effect altered the region of its image.
            EXPECT_TRUE(ColorsInRegion(image, original.Region(), false) ==
                        ColorsInRegion(original, original.Region(), false))
                << what;
            if (depth.format.IsIndexed())
            {
                EXPECT_EQ(IndicesOutside(image, original.Region()), IndicesOutside(original, original.Region()))
                    << what;
            }
            // A small palette may have no entry for a new colour, and a grey one none for a new hue.
            const bool canChange = !depth.format.IsIndexed() && !depth.format.IsDeepGray();
            if (canChange)
            {
                // One differing colour inside the region is enough: the check is that the effect
                // did something, not that it did the right thing.
                EXPECT_NE(ColorsInRegion(image, original.Region(), true) ==
                              ColorsInRegion(original, original.Region(), true),
                          true)
                    << what;
            }
            // The effect must leave the region on the image, not use it up.
            ASSERT_TRUE(image.HasRegion()) << what;
        }
    }
}

// Pictures of one row or one column have neighbours on one side only. The sanitizers watch every access.
TEST(EffectsOnEveryDepth, ThinPicturesAreNoSpecialCase)
{
    std::vector<NamedEffect> effects = ChangingEffects();
    // This effect returns a new image instead of changing its argument, so the lambda assigns the
    // result back to fit the common signature. Rectangles of 8 with extensions of 3 and a
    // smoothing of 4 are all larger than a side of one pixel.
    effects.push_back({"local equalisation", [](Image& image, Progress& progress) {
                           image = EqualizeLocally(image, {8, 8, 3, 3, kEqualizeYuv, 4}, progress);
                       }});
    for (const auto& [width, height] : {std::pair(1, 1), std::pair(1, 9), std::pair(9, 1)})
    {
        for (const Format& format : {Format::Of(1, kOrderBgr), Format::Of(8, kOrderBgr), Format::Of(12),
                                     Format::Of(24, kOrderRgb), Format::Of(64, kOrderBgr)})
        {
            for (const NamedEffect& effect : effects)
            {
                Image image = Picture(width, height, format);
                Progress progress;
                effect.apply(image, progress);
                // No pixel values are compared, because running the effect is itself the test;
                // size and format show that the result is still the same kind of picture.
                EXPECT_EQ(image.Width(), width) << effect.name;
                EXPECT_EQ(image.GetFormat(), format) << effect.name;
            }
        }
    }
}

TEST(EffectsOnEveryDepth, TheFourthChannelStays)
{
    for (const int bits : {32, 64})
    {
        const Image original = Picture(17, 5, Format::Of(bits, kOrderBgr));
        for (const NamedEffect& effect : ChangingEffects())
        {
            Image image = original.Copy();
            Progress progress;
            effect.apply(image, progress);
            const std::vector<Pixel> before = PixelsOf(original);
            const std::vector<Pixel> after = PixelsOf(image);
            // Halftone is in the list too: it turns the colours black or white but must still
            // leave this channel alone.
            for (std::size_t index = 0; index < before.size(); ++index)
                ASSERT_EQ(after[index].a, before[index].a) << bits << " bits, " << effect.name << ", pixel " << index;
        }
    }
}

// Each channel of a 48-bit picture keeps its 16 bits: a change does not round it to one of 256 levels.
TEST(EffectsOnEveryDepth, DeepChannelsAreNotCutToEightBits)
{
    for (const int bits : {12, 16, 48, 64})
    {
        const Format format = Format::Of(bits, bits == 16 ? kOrderGray : kOrderRgb);
        for (const NamedEffect& effect : ChangingEffects())
        {
            // The three skipped effects reduce a picture to a few fixed levels, so they may leave
            // nothing in between. The string_view makes == compare the text; on plain char
            // pointers it would compare addresses.
            if (std::string_view(effect.name) == "posterize" || std::string_view(effect.name) == "halftone" ||
                std::string_view(effect.name) == "intensity detect")
                continue;
            Image image = Picture(64, 4, format);
            Progress progress;
            effect.apply(image, progress);
            const std::vector<Pixel> pixels = PixelsOf(image);
            // On the 16-bit scale the 256 levels of a byte are the multiples of 257, from 0 to 255
            // * 257 = 65535. Level 100 sits at 25700, so a green of 25701 leaves a remainder of 1
            // and proves finer detail. One such pixel is enough.
            const bool between = std::ranges::any_of(pixels, [](Pixel pixel) { return pixel.g % 257 != 0; });
            EXPECT_TRUE(between) << bits << " bits, " << effect.name;
        }
    }
}

TEST(EffectsOnEveryDepth, ProgressComesFromTheStartAboutOnceAPercent)
{
    std::vector<NamedEffect> effects = ChangingEffects();
    effects.push_back({"local equalisation", [](Image& image, Progress& progress) {
                           image = EqualizeLocally(image, {8, 8, 2, 2, kEqualizeRgb, 2}, progress);
                       }});
    for (const NamedEffect& effect : effects)
    {
        for (const Format& format : {Format::Of(8, kOrderBgr), Format::Of(16, kOrderGray), Format::Of(24, kOrderBgr),
                                     Format::Of(48, kOrderRgb)})
        {
            // A palette image without a region changes only its palette, which takes no time.
            Image image = Picture(8, 400, format);
            if (format.IsIndexed())
                image.SetRegion(LeftHalf(8, 400));
            Listener listener;
            Progress progress = listener.Make();
            effect.apply(image, progress);
            const std::string what = std::to_string(format.bitsPerPixel) + " bits, " + effect.name;
            // Fatal, because front() and back() below need at least one report.
            ASSERT_FALSE(listener.percents.empty()) << what;
            EXPECT_EQ(listener.percents.front(), 0) << what;
            // Percentages must rise strictly: 3, 4, 5 passes, while 3, 4, 4 fails on the repeat.
            EXPECT_TRUE(std::ranges::is_sorted(listener.percents, std::less_equal<>()) &&
                        std::ranges::adjacent_find(listener.percents) == listener.percents.end())
                << what;
            // Some percentages may be jumped over, but not more than 20 of the 100 from 0 to 99.
            EXPECT_GE(listener.percents.size(), 80u) << what;
            // An effect does not report 100 itself.
            EXPECT_LE(listener.percents.back(), 99) << what;
        }
    }
}

TEST(EffectsOnEveryDepth, AStopRequestEndsTheWork)
{
    for (const NamedEffect& effect : ChangingEffects())
    {
        Image image = Picture(8, 300, Format::Of(24, kOrderBgr));
        Listener listener;
        listener.stopAt = 40;
        Progress progress = listener.Make();
        try
        {
            effect.apply(image, progress);
            // Reached only when the effect returns normally. The failure is not fatal, so the
            // remaining effects are still tried.
            ADD_FAILURE() << effect.name << " did not stop";
        }
        catch (const Error& error)
        {
            EXPECT_EQ(error.status, kErrorUserAbort) << effect.name;
        }
        // 40 must be the last report: work that went on after the request would add higher ones.
        // The 300 rows give three to each percent.
        EXPECT_EQ(listener.percents.back(), 40) << effect.name;
    }
}

// A palette image stops with its picture as it was, since its pixels change only once the palette is final.
TEST(EffectsOnEveryDepth, APaletteImageThatIsStoppedIsAsItWas)
{
    Image original = Picture(8, 300, Format::Of(8, kOrderBgr));
    // The region makes the effect work through the pixels; with the palette alone to change there
    // would be no progress to stop at.
    original.SetRegion(LeftHalf(8, 300));
    for (const NamedEffect& effect : ChangingEffects())
    {
        // Halftone is exempt from this promise.
        if (std::string_view(effect.name) == "halftone")
            continue;
        Image image = original.Copy();
        Listener listener;
        listener.stopAt = 50;
        Progress progress = listener.Make();
        EXPECT_THROW(effect.apply(image, progress), Error) << effect.name;
        // Colours are compared, so a change to either the palette or the indices would show, even
        // with half of the work already done.
        EXPECT_EQ(ColorsOf(image), ColorsOf(original)) << effect.name;
    }
}

} // namespace
} // namespace imaging::test
