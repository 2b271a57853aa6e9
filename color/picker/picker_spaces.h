#pragma once

// How the Color Picker names each color space: to its caller, in its menus, and among its controls.

#include "color/picker/color_models.h"
#include "color/spaces/color_spaces.h"
#include "resources/dialog_constants.h"
#include "resources/dialogs/color_picker_ids.h"

struct PickerSpace
{
    ColorSpace space;
    DWORD flag;       // the caller's COLOR_COLORSPACE_SHOW_ bit
    int controlId;    // of the space's window
    ColorModel model; // What the dialog reports when the space is its default and the caller shows no model.
    Text menuText;
    UINT menuCommand;    // in the space button's menu
    UINT contextCommand; // in the context menu
};

// The first of these that the caller shows is taken when the one it asks for is not shown.
// clang-format off
inline constexpr PickerSpace kPickerSpaces[] = {
    {ColorSpace::HsbHue, COLOR_COLORSPACE_SHOW_HUE, IDC_PICKER_HUE_WND, ColorModel::Rgb,
     Text::PickerSpaceHue, ID_PICKER_SPACE_HUE, ID_PICKER_CONTEXT_HUE},
    {ColorSpace::Rgb, COLOR_COLORSPACE_SHOW_RGB, IDC_PICKER_RGB_WND, ColorModel::Rgb,
     Text::PickerSpaceRgb, ID_PICKER_SPACE_RGB, ID_PICKER_CONTEXT_RGB},
    {ColorSpace::HsbBrightness, COLOR_COLORSPACE_SHOW_BRIGHTNESS, IDC_PICKER_BRIGHTNESS_WND, ColorModel::Hsb,
     Text::PickerSpaceBrightness, ID_PICKER_SPACE_BRIGHTNESS, ID_PICKER_CONTEXT_BRIGHTNESS},
    {ColorSpace::HsbWheel, COLOR_COLORSPACE_SHOW_WHEEL, IDC_PICKER_WHEEL_WND, ColorModel::Hsb,
     Text::PickerSpaceWheel, ID_PICKER_SPACE_WHEEL, ID_PICKER_CONTEXT_WHEEL},
    {ColorSpace::Cmy, COLOR_COLORSPACE_SHOW_CMY, IDC_PICKER_CMY_WND, ColorModel::Cmy,
     Text::PickerSpaceCmy, ID_PICKER_SPACE_CMY, ID_PICKER_CONTEXT_CMY},
    {ColorSpace::Cmyk, COLOR_COLORSPACE_SHOW_CMYK, IDC_PICKER_CMYK_WND, ColorModel::Cmyk,
     Text::PickerSpaceCmyk, ID_PICKER_SPACE_CMYK, ID_PICKER_CONTEXT_CMYK},
    {ColorSpace::Lab, COLOR_COLORSPACE_SHOW_LAB, IDC_PICKER_LAB_WND, ColorModel::Lab,
     Text::PickerSpaceLab, ID_PICKER_SPACE_LAB, ID_PICKER_CONTEXT_LAB},
};
// clang-format on

// When the caller shows no space, the first of these that exists is the current one.
inline constexpr ColorSpace kDefaultSpaceOrder[] = {ColorSpace::HsbHue,   ColorSpace::Lab,           ColorSpace::Cmyk,
                                                    ColorSpace::HsbWheel, ColorSpace::HsbBrightness, ColorSpace::Cmy,
                                                    ColorSpace::Rgb};

inline const PickerSpace& InfoOf(ColorSpace space)
{
    return *std::ranges::find(kPickerSpaces, space, &PickerSpace::space);
}
