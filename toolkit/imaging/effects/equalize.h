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

// How the windows' tone maps are found; both ways give the same pixels. Histograms take a time that does not depend on
// the windows' size; counting the pixels of each window for each pixel costs less while the windows are small, and
// BySize chooses it then. Counting takes windows of up to 32767 pixels.
enum class EqualizeMethod
{
    BySize,
    Histograms,
    Counting,
};

// Cuts the region's bounds into rectangles and equalizes each by the histogram of itself and its extensions, fading
// from one to the next over `smooth` pixels. Throws kErrorInvalidParameter for an unknown EqualizeSpace, or for
// windows too large to count when counting is asked for.
Image EqualizeLocally(const Image& image, const EqualizeParams& params, Progress& progress,
                      EqualizeMethod method = EqualizeMethod::BySize);

// The same into an image of the same size and format, whose pixels, palette and region become those of the result;
// its memory is used again, which spares a host the cost of fresh pages. Throws kErrorInvalidParameter for another
// size or format.
void EqualizeLocally(const Image& image, const EqualizeParams& params, Image& result, Progress& progress,
                     EqualizeMethod method = EqualizeMethod::BySize);

} // namespace imaging
