#pragma once

#include "toolkit/imaging/image.h"

namespace imaging {

// Both store an opaque colour, and add it to a palette that lacks it and has room.
void Fill(Image& image, Rgb color, Progress& progress);
void SetPixel(Image& image, int x, int y, Rgb color);

// A region mask of the pixels that are shown in the colour, or of all the others.
Grid SelectColor(const Image& image, Rgb color, bool others, Progress& progress);

} // namespace imaging
