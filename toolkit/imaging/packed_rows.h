#pragma once

// Rows as the world outside has them. Files and device-independent bitmaps put several indices into a byte, the first
// in the highest bits; `bits` is their depth: 1, 2, 4 or a multiple of 8.

#include "toolkit/imaging/image.h"

namespace imaging {

std::size_t PackedRowSize(int width, int bits);
void PackRow(const Image& image, int y, std::uint8_t* packed, int bits);
void UnpackRow(Image& image, int y, const std::uint8_t* packed, int bits);

// Stores samples that are in the image's own layout. Throws for an index that the depth cannot hold.
void PutRow(Image& image, int y, const std::uint8_t* samples);

} // namespace imaging
