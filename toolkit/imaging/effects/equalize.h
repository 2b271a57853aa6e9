#pragma once

#include "toolkit/imaging/image.h"
#include "toolkit/include/effect_constants.h"

namespace imaging {

// Sizes are in stored pixels. Each is clamped to what the region's bounds allow.
struct EqualizeParams
{
    int width = 1;
    int height = 1;
    int xExtension = 0;
    int yExtension = 0;
    int space = kEqualizeRgb;
    int smooth = 0;
};

// How the windows' tone maps are found. Both ways give the same pixels; the fastest is chosen by the windows' size.
enum class EqualizeMethod
{
    BySize,
    Histograms,
    Counting,
};

// Cuts the region's bounds into rectangles and equalizes each by the histogram of itself and its extensions, fading
// from one to the next over `smooth` pixels. The time does not depend on the extensions. Throws kErrorInvalidParameter
// for an unknown EqualizeSpace.
Image EqualizeLocally(const Image& image, const EqualizeParams& params, Progress& progress,
                      EqualizeMethod method = EqualizeMethod::BySize);

} // namespace imaging
