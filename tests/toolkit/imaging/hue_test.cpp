// Hue, saturation and Remap Hue take their own way through 8-bit pixels at each level of instructions. Every way must
// give what the formulas give, which the hand-worked values of tone_test.cpp check at the lowest level.

#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/effects/hue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace imaging::test {
namespace {

struct HueCase
{
    std::string name;
    std::function<void(Image&, Progress&)> effect;
    bool atEveryWidth = false; // one of each effect tells whether its kernels stop at the end of a run
};

std::vector<HueCase> Cases()
{
    std::vector<HueCase> cases;
    for (const int degrees : {0, 1, 40, 90, 180, 299, -1})
        cases.push_back({"hue " + std::to_string(degrees), [=](Image& i, Progress& p) { ChangeHue(i, degrees, p); }});
    for (const int change : {-1000, -999, -300, 0, 1, 300, 999, 1000})
        cases.push_back(
            {"saturation " + std::to_string(change), [=](Image& i, Progress& p) { ChangeSaturation(i, change, p); }});
    // Tables of a few lengths, over 0 to length - 1: turned, folded, raised, and a mask with gaps.
    const auto table = [](int length, const std::function<int(int)>& entry) {
        std::vector<int> entries(length);
        for (int index = 0; index < length; ++index)
            entries[index] = std::clamp(entry(index), 0, length - 1);
        return entries;
    };
    for (const int length : {2, 360, 1000})
    {
        const std::vector<int> all = table(length, [](int) { return 1; });
        const std::vector<int> gaps = table(length, [](int index) { return index % 3 == 1 ? 0 : 1; });
        const std::vector<int> turned = table(length, [=](int index) { return (index + length / 9) % length; });
        const std::vector<int> folded = table(length, [=](int index) { return length - 1 - index / 2; });
        const std::vector<int> raised = table(length, [=](int index) { return index * 3 / 2 + 1; });
        const auto remap = [](std::vector<int> mask, std::vector<int> hue, std::vector<int> saturation,
                              std::vector<int> value) {
            return [=](Image& i, Progress& p) { RemapHue(i, {mask, hue, saturation, value}, p); };
        };
        const std::string of = " of " + std::to_string(length);
        cases.push_back({"remap hue, turned" + of, remap(all, turned, raised, folded), length == 360});
        cases.push_back({"remap hue, folded and raised in gaps" + of, remap(gaps, folded, raised, folded)});
        cases.push_back({"remap hue, raised and folded" + of, remap(all, raised, folded, raised)});
    }
    return cases;
}

// Each distance from the lowest channel to the middle one, for each distance to the highest, in each order of the
// three and from several lows: every division that the hue and the saturation make of a byte's colour.
Image EveryRise(const Format& format)
{
    std::vector<Pixel> colors;
    for (int chroma = 0; chroma <= 255; ++chroma)
    {
        for (int rise = 0; rise <= chroma; ++rise)
        {
            const int low = (chroma * 37 + rise * 11) % (256 - chroma);
            const std::uint8_t levels[] = {static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(low + rise),
                                           static_cast<std::uint8_t>(low + chroma)};
            static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
            const int(&order)[3] = kOrders[(chroma + rise) % 6];
            colors.push_back(Widen({levels[order[0]], levels[order[1]], levels[order[2]]}));
        }
    }
    constexpr int kWidth = 256;
    const int height = static_cast<int>(colors.size() + kWidth - 1) / kWidth;
    colors.resize(std::size_t{kWidth} * height, Widen({10, 200, 90}));
    Image image(kWidth, height, format);
    for (int y = 0; y < height; ++y)
        image.Write(0, y, std::span(colors).subspan(std::size_t{kWidth} * y, kWidth));
    return image;
}

std::vector<Pixel> AtLevel(SimdLevel level, const HueCase& effect, const Image& picture)
{
    const SimdCeiling held(level);
    Image changed = picture.Copy();
    Progress none;
    effect.effect(changed, none);
    return PixelsOf(changed);
}

// A picture one pixel wide leaves every pixel to the formula, since no kernel takes fewer than four at a time.
std::vector<Pixel> ByFormula(const HueCase& effect, const Image& picture)
{
    const std::vector<Pixel> pixels = PixelsOf(picture);
    Image column(1, static_cast<int>(pixels.size()), picture.GetFormat());
    for (int y = 0; y < column.Height(); ++y)
        column.Write(0, y, std::span(&pixels[y], 1));
    Progress none;
    effect.effect(column, none);
    return PixelsOf(column);
}

TEST(HueAndSaturation, EveryLevelOfInstructionsGivesTheFormulaOnEveryColourAndAtEveryWidth)
{
    for (const Depth& depth : ByteColorDepths())
    {
        const Image every = EveryRise(depth.format);
        for (const HueCase& effect : Cases())
        {
            const std::vector<Pixel> expected = ByFormula(effect, every);
            for (const SimdLevel level : LevelsOfThisMachine())
                ASSERT_EQ(AtLevel(level, effect, every), expected)
                    << effect.name << " on " << depth.name << " with " << NameOf(level);
        }
        for (int width = 1; width <= 40; ++width)
        {
            const Image picture = Picture(width, 2, depth.format);
            for (const HueCase& effect : Cases())
            {
                if (!effect.atEveryWidth)
                    continue;
                const std::vector<Pixel> expected = ByFormula(effect, picture);
                for (const SimdLevel level : LevelsOfThisMachine())
                    ASSERT_EQ(AtLevel(level, effect, picture), expected)
                        << effect.name << " on " << depth.name << ", " << width << " wide, with " << NameOf(level);
            }
        }
    }
}

} // namespace
} // namespace imaging::test
