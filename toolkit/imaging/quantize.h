#pragma once

#include "toolkit/imaging/image.h"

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
// nearest colour they are the means of the groups that repeatedly halving the most varied group gives. A few colours
// to be mixed must enclose the picture, or no mix reaches its edges; so below 16 they are the picture's extremes.
ChosenColors ChooseColors(const Image& image, int limit, Rendering rendering, Progress& progress);

// The colours of a picture that comes a run at a time, tallied as ChooseColors tallies an image's, so that the colours
// can be chosen without the picture ever being whole.
class ColorSurvey
{
public:
    ColorSurvey();
    ~ColorSurvey();

    void Add(std::span<const Rgb> colors);

    // What ChooseColors gives for an image of the colours added so far.
    ChosenColors Choose(int limit, Rendering rendering) const;

private:
    struct Tally;
    std::unique_ptr<Tally> m_tally;
};

// At most `limit` of the given colours, those that serve the image best, in the order given. Repeats count once.
Palette ChooseAmong(const Image& image, std::span<const Rgb> colors, int limit, Rendering rendering,
                    Progress& progress);

} // namespace imaging
