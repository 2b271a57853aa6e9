// The dialogs' English texts. Keep them to ASCII: they are handed out as ANSI, in whatever code page the host has.

#include "toolkit/include/mvuikern.h"

#include <cstring>

namespace {

// Null for a number without a name. There is no default, so that the compiler finds a name without a wording.
const char* Wording(Text number)
{
    // clang-format off
    switch (number)
    {
    // Every dialog
    case Text::Ok: return "OK";
    case Text::Cancel: return "Cancel";
    case Text::Help: return "&Help";

    // Preview
    case Text::Before: return "Before";
    case Text::After: return "After";
    case Text::ZoomNormalTip: return "Actual size";
    case Text::ZoomToFitTip: return "Zoom to fit";
    case Text::OnScreenTip: return "Preview on screen";
    case Text::ShowEffectTip: return "Show the effect";
    case Text::ResetTip: return "Reset";
    case Text::NoImage: return "No image";
    case Text::StatusCopying: return "Copying...";
    case Text::StatusProcessing: return "Processing...";
    case Text::StatusReady: return "Ready";

    // One-value dialogs
    case Text::SolarizeCaption: return "Solarize";
    case Text::SolarizeGroup: return "&Threshold";
    case Text::PosterizeCaption: return "Posterize";
    case Text::PosterizeGroup: return "&Levels per channel";
    case Text::BrightnessCaption: return "Brightness";
    case Text::BrightnessGroup: return "&Brightness change (tenths of a percent)";
    case Text::ContrastCaption: return "Contrast";
    case Text::ContrastGroup: return "&Contrast change (tenths of a percent)";
    case Text::HueCaption: return "Hue";
    case Text::HueGroup: return "Hue &angle (degrees)";
    case Text::SaturationCaption: return "Saturation";
    case Text::SaturationGroup: return "&Saturation change (tenths of a percent)";
    case Text::HistoContrastCaption: return "Histo Contrast";
    case Text::HistoContrastGroup: return "&Contrast change (tenths of a percent)";

    // Balance Colors

    // Gray Scale and Colored Gray

    // Local Histo Equalize

    // Gamma Adjustment

    // Color Picker

    // Intensity Detect

    // Window Level

    // Remap dialogs

    // Customize Palette

    // Color Resolution

    // Halftone
    }
    // clang-format on
    return nullptr;
}

} // namespace

int WINAPI GetDialogStringLength(Text number, int* length)
{
    const char* text = Wording(number);
    if (!text || !length)
        return kErrorInvalidParameter;
    *length = static_cast<int>(std::strlen(text));
    return kSuccess;
}

int WINAPI GetDialogString(Text number, char* buffer)
{
    const char* text = Wording(number);
    if (!text || !buffer)
        return kErrorInvalidParameter;
    std::strcpy(buffer, text);
    return kSuccess;
}
