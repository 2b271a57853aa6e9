#pragma once

// Each sort is ascending and stable, so sorting by one key after another refines the order.

#include "color/model/palette_colors.h"
#include "toolkit/include/color_records.h"

#include <span>

// The colour formulas are the dialog kernel's.
using HsbConverter = HsbColorRecord (*)(const RgbColorRecord& rgb);

// By red, then green, then blue.
void SortPaletteByRgb(std::span<PackedColor> colors);

// By hue, then saturation, then brightness.
void SortPaletteByHsb(std::span<PackedColor> colors, HsbConverter toHsb);

void SortPaletteByHue(std::span<PackedColor> colors, HsbConverter toHsb);
void SortPaletteBySaturation(std::span<PackedColor> colors, HsbConverter toHsb);
void SortPaletteByBrightness(std::span<PackedColor> colors, HsbConverter toHsb);
