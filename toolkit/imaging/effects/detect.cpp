/*
 * Reduces an image to two colors by testing the levels of each pixel against a band.
 * DetectIntensity checks its arguments and builds a test on either the luma or the separate
 * channels; Mark hands that test to Recolor together with the two colors. Levels are compared as
 * bytes whatever the depth, and the colors are scaled up to it.
 */
#include "toolkit/imaging/effects/detect.h"

#include "toolkit/imaging/effects/recolor.h"

namespace imaging {
namespace {

struct Band
{
    // One comparison, since a level below the band wraps around to a large number.
    bool Holds(unsigned level) const { return level - low <= width; }

    // The defaults hold every byte level.
    unsigned low = 0;
    unsigned width = kFullByte;
};

template <int Top>
unsigned AsByte(unsigned level)
{
    return Top == kFullByte ? level : Narrow(static_cast<std::uint16_t>(level));
}

// Colors are looked up rather than chosen by a branch, which noise in the picture would defeat.
template <class Test>
void Mark(Image& image, Rgb inside, Rgb outside, Progress& progress, Test isInside)
{
    Recolor(image, progress, [isInside, marks = std::array{outside, inside}]<int Top>(Color<Top> color) {
        // 1 for byte channels; a Top of 65535 gives 257, which takes 255 to exactly 65535.
        constexpr int kScale = Top / kFullByte;
        const Rgb& mark = marks[isInside(color)];
        return Color<Top>{mark.r * kScale, mark.g * kScale, mark.b * kScale};
    });
}

} // namespace

void DetectIntensity(Image& image, int low, int high, Rgb inside, Rgb outside, int channels, Progress& progress)
{
    if (low > high)
        std::swap(low, high);
    Require(low >= 0 && high <= kFullByte && (channels & ~(kDetectRed | kDetectGreen | kDetectBlue)) == 0);
    const Band band{static_cast<unsigned>(low), static_cast<unsigned>(high - low)};

    if (channels == kDetectMaster)
    {
        return Mark(image, {kFullByte, kFullByte, kFullByte}, {}, progress, [band]<int Top>(Color<Top> color) {
            return band.Holds(AsByte<Top>(Luma(color.r, color.g, color.b)));
        });
    }

    // A channel that is not asked for gets the default band and so cannot rule a pixel out: with
    // red alone and 100 to 150, (120, 7, 250) is inside.
    const auto bandOf = [&](DetectChannels channel) { return channels & channel ? band : Band{}; };
    const std::array bands{bandOf(kDetectRed), bandOf(kDetectGreen), bandOf(kDetectBlue)};
    Mark(image, inside, outside, progress, [bands]<int Top>(Color<Top> color) {
        return bands[0].Holds(AsByte<Top>(color.r)) & bands[1].Holds(AsByte<Top>(color.g)) &
               bands[2].Holds(AsByte<Top>(color.b));
    });
}

} // namespace imaging
