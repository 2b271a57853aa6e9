#pragma once

#include "toolkit/imaging/image.h"
#include "toolkit/include/conversion_flags.h"

namespace imaging {

// The same picture at another depth, by ConversionFlags; the colours are for kConvertSuppliedPalette. It keeps the view
// perspective, a fourth channel where both depths have one, and the sign of grey levels, but has no region.
Image ConvertDepth(const Image& source, int bitsPerPixel, unsigned flags, std::span<const Rgb> supplied,
                   Progress& progress);

} // namespace imaging
