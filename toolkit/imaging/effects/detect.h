#pragma once

#include "toolkit/imaging/image.h"
#include "toolkit/include/effect_constants.h"

namespace imaging {

// Marks the pixels that lie in the band between two levels of 0..255, ends included and in either order.
// kDetectMaster looks at the luma and answers in white and black. Any other DetectChannels must all lie in the band for
// a pixel to become `inside` rather than `outside`.
void DetectIntensity(Image& image, int low, int high, Rgb inside, Rgb outside, int channels, Progress& progress);

} // namespace imaging
