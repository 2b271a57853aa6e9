#pragma once

// The six palettes that the palette editor offers as sources, three of which Color Resolution also converts to.
// Converted images store indices into them, so their order, their repeats and their odd entries must never change.

#include "color/model/palette_colors.h"

enum class BuiltinPaletteId : int
{
    Grays = 1,
    WebSafe = 2,
    Browser = 3,
    Svga = 4,
    Standard = 5,
    Uniform = 6,
};

// No colours for a number that names no palette.
PaletteColors GetBuiltinPalette(BuiltinPaletteId id);
