#pragma once

// An image as three gray ones, in the order blue, green, red.

#include "toolkit/imaging/image.h"

#include <vector>

namespace imaging {

inline constexpr int kPlaneCount = 3;

// The planes have 16 bits when the image's channels have more than 8, else 8, and carry its view and its region. The
// first plane of an image with a fourth channel has the image's own depth, so as to carry that too.
std::vector<Image> SplitPlanes(const Image& image, Progress& progress);

// 24, 32, 48 or 64 bits: as deep as the planes need, and without a region. The planes must be of one size and view.
Image MergePlanes(const std::array<const Image*, kPlaneCount>& planes, Progress& progress);

} // namespace imaging
