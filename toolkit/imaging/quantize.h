#pragma once

#include "toolkit/imaging/image.h"
#include "toolkit/include/conversion_flags.h"

#include <memory>

namespace imaging {

struct ChosenColors
{
    Palette palette; // From dark to light
    bool isComplete; // It has every colour that the image shows
};

// How a picture will be shown in the colours: each pixel as its nearest, or as a dither's mix of several.
enum class Rendering
{
    Nearest,
    Mixed,
};

// At most `limit` colours for an image: its own when they are that few, else colours of its own making. For the
// nearest colour they are the means of its main groups of colours. Colours that a dither mixes are chosen by trying
// a few ways on a small copy with that dither, as the eye would see it.
ChosenColors ChooseColors(const Image& image, int limit, Rendering rendering, Progress& progress,
                          unsigned dither = kDitherFloydSteinberg);

// The colours of a picture that comes a run at a time, tallied as ChooseColors tallies an image's, so that the colours
// can be chosen without the picture ever being whole.
class ColorSurvey
{
public:
    ColorSurvey();
    ~ColorSurvey();

    void Add(std::span<const Rgb> colors);

    // What ChooseColors gives for an image of the colours added so far, each to be shown as its nearest.
    ChosenColors Choose(int limit) const;

private:
    struct Tally;
    std::unique_ptr<Tally> m_tally;
};

// At most `limit` of the given colours, those that serve the image best, in the order given. Repeats count once.
Palette ChooseAmong(const Image& image, std::span<const Rgb> colors, int limit, Rendering rendering, Progress& progress,
                    unsigned dither = kDitherFloydSteinberg);

} // namespace imaging
