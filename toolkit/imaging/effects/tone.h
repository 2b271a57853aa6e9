#pragma once

// The effects that put each channel through a curve. Changes are in tenths of a percent, -1000 to 1000. An argument
// out of range throws kErrorInvalidParameter. docs/effects.md has the formulas.

#include "toolkit/imaging/image.h"
#include "toolkit/include/effect_constants.h"

#include <vector>

namespace imaging {

// Towards black or white. Darkening scales the channels, so it keeps hue and saturation.
void ChangeBrightness(Image& image, int change, Progress& progress);

// About the middle of the range.
void ChangeContrast(Image& image, int change, Progress& progress);

// About the mean luma of the region.
void ChangeHistoContrast(Image& image, int change, Progress& progress);

// Inverts the levels above the threshold, 0..255.
void Solarize(Image& image, int threshold, Progress& progress);

// Leaves 2..256 levels in each channel.
void Posterize(Image& image, int levels, Progress& progress);

// From 1 on; above 100 brightens.
void CorrectGamma(Image& image, int gammaTimes100, Progress& progress);

// The same, with a gamma for each of red, green and blue. A gray image stores the luma of the three.
void CorrectGammas(Image& image, int red, int green, int blue, Progress& progress);

// Puts one RemapChannel through a caller's table.
void RemapIntensity(Image& image, std::span<const int> table, int channel, Progress& progress);

// A caller's table has 2..65536 entries, which span the range of a channel whatever the image's depth, and so do their
// values; those outside are clamped. This is the same curve for the levels 0..top.
std::vector<int> ResampleTable(std::span<const int> table, int top);

} // namespace imaging
