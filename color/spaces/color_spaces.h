#pragma once

// The seven color spaces as a dialog that hosts their windows meets them.

#include "color/spaces/color_space_wnd.h"
#include "toolkit/include/mvuikern.h"

#include <memory>

enum class ColorSpace
{
    HsbHue = 1,
    HsbBrightness = 2,
    HsbWheel = 3,
    Rgb = 4,
    Cmyk = 5,
    Lab = 6,
    Cmy = 7,
};

inline constexpr ColorSpace kColorSpaces[] = {ColorSpace::HsbHue, ColorSpace::HsbBrightness, ColorSpace::HsbWheel,
                                              ColorSpace::Rgb,    ColorSpace::Cmyk,          ColorSpace::Lab,
                                              ColorSpace::Cmy};

// Whether the dialog kernel offers the space.
bool IsColorSpaceAvailable(ColorSpace space);

// GetColorPickerSpaceImage or GetPaletteEditorSpaceImage.
using SpaceImageFunction = int(WINAPI*)(BitmapRecord* record, SpaceImageIndex index);

// The space's window, not yet created, with the prerendered picture if `getImage` has one for it. Null when the space
// is not available.
std::unique_ptr<CMVColorSpaceWnd> MakeColorSpaceWnd(ColorSpace space, CSize dialogUnits, SpaceImageFunction getImage);
