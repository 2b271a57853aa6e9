#pragma once

// Patterns are laid over the picture as it is shown, from its top left corner. An argument out of range throws
// kErrorInvalidParameter. The depth and the fourth channel stay.

#include "toolkit/imaging/image.h"
#include "toolkit/include/effect_constants.h"

namespace imaging {

// Makes each pixel black or white, by the screen of any HalftoneKind but kHalftoneUserImages. The angle turns
// counterclockwise; the dimension is the side of a cell in pixels.
void Halftone(Image& image, int kind, int hundredthsOfDegree, int dimension, Progress& progress);

// How many images HalftoneWithImages needs: one for each tone that a cell can have.
int HalftoneImageCount(int dimension);

// Fills each cell with the image for its mean tone, stretched to fit. The first image stands for black.
Image HalftoneWithImages(const Image& image, int dimension, std::span<const Image* const> tones, Progress& progress);

} // namespace imaging
