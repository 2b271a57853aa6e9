#pragma once

#include "toolkit/imaging/image.h"

namespace imaging {

struct ChosenColors
{
    Palette palette; // From dark to light
    bool isComplete; // It has every colour that the image shows
};

// At most `limit` colours for an image: its own when they are that few, else the means of the groups that repeatedly
// halving the most varied group gives.
ChosenColors ChooseColors(const Image& image, int limit, Progress& progress);

} // namespace imaging
