#pragma once

// The effects on hue and saturation. An argument out of range throws kErrorInvalidParameter. docs/effects.md has the
// formulas.

#include "toolkit/imaging/image.h"

namespace imaging {

// Any number of degrees; a positive angle turns red toward green.
void ChangeHue(Image& image, int degrees, Progress& progress);

// -1000..1000 tenths of a percent.
void ChangeSaturation(Image& image, int change, Progress& progress);

// Callers' tables (see ResampleTable), all of one length. The mask and the hue table span 0 to 360 degrees.
struct HueTables
{
    std::span<const int> mask;
    std::span<const int> hue;
    std::span<const int> saturation;
    std::span<const int> value;
};

// Puts the hue, saturation and value of a pixel through their tables if the mask is not 0 at its hue.
void RemapHue(Image& image, const HueTables& tables, Progress& progress);

} // namespace imaging
