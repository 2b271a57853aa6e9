#pragma once

#include "toolkit/imaging/image.h"

namespace imaging {

// Fills an indexed image of the source's size with the source's picture, in the palette that it has. The method is one
// of the kDither values. A palette of greys is matched by luma. An empty palette is refused.
void Dither(const Image& source, Image& target, unsigned method, Progress& progress);

} // namespace imaging
