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
    case Text::BalanceCaption: return "Balance Colors";
    case Text::BalanceRedGroup: return "&Red (percent)";
    case Text::BalanceGreenGroup: return "&Green (percent)";
    case Text::BalanceBlueGroup: return "&Blue (percent)";
    case Text::BalanceToRed: return "To red:";
    case Text::BalanceToGreen: return "To green:";
    case Text::BalanceToBlue: return "To blue:";

    // Gray Scale and Colored Gray
    case Text::GrayScaleCaption: return "Gray Scale";
    case Text::GrayScaleGroup: return "Color weights (thousandths)";
    case Text::GrayScaleRed: return "Red:";
    case Text::GrayScaleGreen: return "Green:";
    case Text::GrayScaleBlue: return "Blue:";
    case Text::ColoredGrayCaption: return "Colored Gray";
    case Text::ColoredGrayGroup: return "Color weights (thousandths)";
    case Text::GrayWeightGroup: return "Gray weights (thousandths)";
    case Text::ColoredGrayRed: return "Red:";
    case Text::ColoredGrayGreen: return "Green:";
    case Text::ColoredGrayBlue: return "Blue:";
    case Text::GrayWeightRed: return "&Red:";
    case Text::GrayWeightGreen: return "&Green:";
    case Text::GrayWeightBlue: return "&Blue:";

    // Local Histo Equalize
    case Text::EqualizeCaption: return "Local Histo Equalize";
    case Text::EqualizeWidth: return "&Width:";
    case Text::EqualizeHeight: return "H&eight:";
    case Text::EqualizeSmooth: return "&Smoothing:";
    case Text::EqualizeXExtension: return "&X extension:";
    case Text::EqualizeYExtension: return "&Y extension:";
    case Text::EqualizeSpace: return "&Color space:";
    case Text::EqualizeSpaceRgb: return "RGB";
    case Text::EqualizeSpaceYuv: return "YUV";
    case Text::EqualizeSpaceGray: return "Gray";

    // Gamma Adjustment
    case Text::GammaCaption: return "Gamma Adjustment";
    case Text::GammaRed: return "&Red gamma (x 100):";
    case Text::GammaGreen: return "&Green gamma (x 100):";
    case Text::GammaBlue: return "&Blue gamma (x 100):";
    case Text::GammaLink: return "&Link channels";

    // Color Picker
    case Text::PickerSpaceHue: return "HSB - &Hue Based ( Default )";
    case Text::PickerSpaceWheel: return "HSB - &Wheel Based";
    case Text::PickerSpaceBrightness: return "HSB - &Brightness Based";
    case Text::PickerSpaceRgb: return "&RGB - 3D Additive";
    case Text::PickerSpaceCmy: return "&CMY - 3D Subtractive";
    case Text::PickerSpaceCmyk: return "CMY&K - 3D Subtractive";
    case Text::PickerSpaceLab: return "&Lab - Device Independent";
    case Text::PickerCaption: return "Color Picker";
    case Text::PickerName: return "Color &name:";
    case Text::PickerModelRgb: return "RGB";
    case Text::PickerModelHsb: return "HSB";
    case Text::PickerModelHls: return "HLS";
    case Text::PickerModelCmy: return "CMY";
    case Text::PickerModelCmyk: return "CMYK";
    case Text::PickerModelLab: return "Lab";

    // Intensity Detect
    case Text::IntensityDetectCaption: return "Intensity Detect";
    case Text::IntensityDetectLow: return "&Low intensity";
    case Text::IntensityDetectHigh: return "H&igh intensity";
    case Text::IntensityDetectChannel: return "&Channel:";
    case Text::IntensityDetectInColor: return "I&nside color:";
    case Text::IntensityDetectOutColor: return "&Outside color:";
    case Text::IntensityDetectMaster: return "Master";
    case Text::IntensityDetectColorChannels: return "Color channels";
    case Text::IntensityDetectColorGroup: return "Channels and colors";
    case Text::IntensityDetectRed: return "&Red";
    case Text::IntensityDetectGreen: return "&Green";
    case Text::IntensityDetectBlue: return "&Blue";

    // Window Level
    case Text::WindowLevelCaption: return "Window Level";
    case Text::WindowLevelRange: return "&Range:";
    case Text::WindowLevelInside: return "Inside the window";
    case Text::WindowLevelOutside: return "Outside the window";
    case Text::WindowLevelColors: return "Colors";
    case Text::WindowLevelEndColor: return "&End:";
    case Text::WindowLevelStartColor: return "&Start:";
    case Text::WindowLevelCurve: return "Curve";
    case Text::WindowLevelCurveKind: return "&Type:";
    case Text::WindowLevelFactor: return "&Factor:";
    case Text::WindowLevelLinear: return "Linear";
    case Text::WindowLevelExponential: return "Exponential";
    case Text::WindowLevelLogarithmic: return "Logarithmic";
    case Text::WindowLevelSigmoid: return "Sigmoid";
    case Text::WindowLevelLow: return "Low level:";
    case Text::WindowLevelHigh: return "High level:";
    case Text::WindowLevelWindow: return "Window";
    case Text::WindowLevelCenter: return "&Center:";
    case Text::WindowLevelWidth: return "&Width:";

    // Remap dialogs
    case Text::RemapIntensityCaption: return "Remap Intensity";
    case Text::RemapIntensityCurves: return "Curves";
    case Text::RemapIntensityChannel: return "&Channel:";
    case Text::RemapIntensityCurveMode: return "Curve &mode:";
    case Text::RemapIntensityFactor: return "&Factor:";
    case Text::RemapIntensityReset: return "&Reset";
    case Text::RemapIntensityResetAll: return "Reset &All";
    case Text::RemapIntensityLoad: return "&Load...";
    case Text::RemapIntensityLoadFilter: return "Remap Intensity curves (*.vri)|*.vri|All files (*.*)|*.*|";
    case Text::RemapIntensitySave: return "&Save...";
    case Text::RemapIntensitySaveFilter: return "Remap Intensity curves (*.vri)|*.vri|";
    case Text::RemapIntensityMaster: return "Master";
    case Text::RemapIntensityRed: return "Red";
    case Text::RemapIntensityGreen: return "Green";
    case Text::RemapIntensityBlue: return "Blue";
    case Text::RemapIntensitySmooth: return "Smooth curve";
    case Text::RemapIntensitySegments: return "Straight lines";
    case Text::RemapIntensityExponential: return "Exponential";
    case Text::RemapIntensityLogarithmic: return "Logarithmic";
    case Text::RemapIntensityFlip: return "Flip";
    case Text::RemapIntensityFlipBothTip: return "Flip both ways";
    case Text::RemapIntensityFlipUpsideDownTip: return "Flip upside down";
    case Text::RemapIntensityFlipLeftToRightTip: return "Flip left to right";
    case Text::RemapIntensityLoadError: return "Cannot Load the Curves";
    case Text::RemapIntensityBadFile: return "This is not a Remap Intensity curve file, or it is damaged.";
    case Text::RemapIntensitySaveError: return "Cannot Save the Curves";
    case Text::RemapHueCaption: return "Remap Hue";
    case Text::RemapHueCurves: return "Curves";
    case Text::RemapHueChannel: return "&Channel:";
    case Text::RemapHueCurveMode: return "Curve &mode:";
    case Text::RemapHueFactor: return "&Factor:";
    case Text::RemapHueReset: return "&Reset";
    case Text::RemapHueResetAll: return "Reset &All";
    case Text::RemapHueLoad: return "&Load...";
    case Text::RemapHueSaveFilter: return "Remap Hue curves (*.vrh)|*.vrh|";
    case Text::RemapHueSave: return "&Save...";
    case Text::RemapHueLoadFilter: return "Remap Hue curves (*.vrh)|*.vrh|All files (*.*)|*.*|";
    case Text::RemapHueHue: return "Hue";
    case Text::RemapHueSaturation: return "Saturation";
    case Text::RemapHueValue: return "Value";
    case Text::RemapHueSmooth: return "Smooth curve";
    case Text::RemapHueSegments: return "Straight lines";
    case Text::RemapHueExponential: return "Exponential";
    case Text::RemapHueLogarithmic: return "Logarithmic";
    case Text::RemapHueFlip: return "Flip";
    case Text::RemapHueFlipBothTip: return "Flip both ways";
    case Text::RemapHueFlipUpsideDownTip: return "Flip upside down";
    case Text::RemapHueFlipLeftToRightTip: return "Flip left to right";
    case Text::RemapHueMask: return "Range of hues to remap";
    case Text::RemapHueLoadError: return "Cannot Load the Curves";
    case Text::RemapHueBadFile: return "This is not a Remap Hue curve file, or it is damaged.";
    case Text::RemapHueSaveError: return "Cannot Save the Curves";

    // Customize Palette
    case Text::PaletteCaption: return "Customize Palette";
    case Text::PaletteSourceLabel: return "&Palette:";
    case Text::PaletteHost: return "Application palette";
    case Text::PaletteUniform: return "Uniform";
    case Text::PaletteGrays: return "Grayscale";
    case Text::PaletteWebSafe: return "Web-safe";
    case Text::PaletteBrowser: return "Browser";
    case Text::PaletteSvga: return "SVGA";
    case Text::PaletteStandard: return "Standard";
    case Text::PaletteReplace: return "&Replace";
    case Text::PaletteAdd: return "&Add";
    case Text::PaletteAddAtEnd: return "Add at the &end";
    case Text::PaletteAddAfter: return "Add &after the selected color";
    case Text::PaletteAddBefore: return "Add &before the selected color";
    case Text::PaletteRemove: return "Re&move";
    case Text::PaletteConfirmRemove: return "&Ask before removing";
    case Text::PaletteFindClosest: return "&Find Closest";
    case Text::PaletteSort: return "Sor&t";
    case Text::PaletteSortByHsb: return "By hue, saturation &and brightness";
    case Text::PaletteSortByHue: return "By &hue";
    case Text::PaletteSortBySaturation: return "By &saturation";
    case Text::PaletteSortByBrightness: return "By &brightness";
    case Text::PaletteSortByRgb: return "By red, &green and blue";
    case Text::PaletteReverse: return "&Reverse the order";
    case Text::PaletteColorDisplay: return "&Display";
    case Text::PaletteDisplayList: return "&Palette";
    case Text::PaletteNew: return "&New";
    case Text::PaletteOpen: return "&Open...";
    case Text::PaletteOpenFilter: return "Palette files (*.mvp)|*.mvp|All files (*.*)|*.*|";
    case Text::PaletteSave: return "&Save";
    case Text::PaletteSaveAs: return "Sa&ve As...";
    case Text::PaletteSaveFilter: return "Palette files (*.mvp)|*.mvp|";
    case Text::PaletteRgbLabel: return "RGB:";
    case Text::PaletteHtmlLabel: return "HTML:";
    case Text::PaletteIndexLabel: return "Index:";
    case Text::PaletteHtmlFormat: return "HTML: #%02X%02X%02X";
    case Text::PaletteRgbFormat: return "RGB: %d, %d, %d";
    case Text::PaletteIndexFormat: return "Index: %d";
    case Text::PaletteClose: return "&Close";
    case Text::PaletteApplyWhenExit: return "Apply the palette on e&xit";
    case Text::PaletteWriteErrorCaption: return "Save Palette";
    case Text::PaletteReadErrorCaption: return "Open Palette";
    case Text::PaletteDiscardCaption: return "Unsaved Palette";
    case Text::PaletteDiscard: return "The palette has changes that are not saved. Discard them?";
    case Text::PaletteBadFileCaption: return "Open Palette";
    case Text::PaletteBadFile: return "This is not a palette file, or it is incomplete.";
    case Text::PaletteNothingChosenCaption: return "Nothing Selected";
    case Text::PaletteNothingChosen: return "Select the colors to work on first.";
    case Text::PaletteNoClosestCaption: return "Find Closest";
    case Text::PaletteNoClosest: return "No close color was found.";
    case Text::PaletteNoAnchorCaption: return "Add Colors";
    case Text::PaletteNoAnchor: return "Select the color beside which the new colors go.";
    case Text::PaletteManyAnchorsCaption: return "Add Colors";
    case Text::PaletteManyAnchors: return "Select only one color beside which the new colors go.";
    case Text::PaletteFullCaption: return "Add Colors";
    case Text::PaletteFull: return "A palette holds at most 256 colors.";
    case Text::PaletteSkipPresentCaption: return "Color Already Present";
    case Text::PaletteSkipPresent: return "Color %d (RGB %d, %d, %d) is already in the palette. Go on without it?";
    case Text::PalettePresentCaption: return "Color Already Present";
    case Text::PalettePresent: return "The color RGB %d, %d, %d is already in the palette.";
    case Text::PaletteAskRemoveCaption: return "Remove Colors";
    case Text::PaletteAskRemove: return "Remove the selected colors from the palette?";
    case Text::PaletteEmptyCaption: return "Find Closest";
    case Text::PaletteEmpty: return "The palette has no colors to search.";
    case Text::PaletteManySoughtCaption: return "Find Closest";
    case Text::PaletteManySought: return "Select only one color to look for.";
    case Text::PaletteSizesDifferCaption: return "Replace Colors";
    case Text::PaletteSizesDiffer: return "Select the same number of colors in both lists.";
    case Text::PaletteManyTargetsCaption: return "Replace Colors";
    case Text::PaletteManyTargets: return "Select only one color to replace.";

    // Color Resolution
    case Text::ColorResCaption: return "Color Resolution";
    case Text::ColorResDepthLabel: return "&Bits per pixel:";
    case Text::ColorResDitherLabel: return "&Dithering:";
    case Text::ColorResPaletteLabel: return "&Palette:";
    case Text::ColorResOrderLabel: return "Byte o&rder:";
    case Text::ColorResOpenPalette: return "&Open Palette File...";
    case Text::ColorResOpenFilter: return "Palette files (*.mvp)|*.mvp|All files (*.*)|*.*|";
    case Text::ColorResFileErrorCaption: return "Open Palette File";
    case Text::ColorResBadFile: return "This is not a palette file, or it is incomplete or has no colors.";
    case Text::ColorRes1Bit: return "1 bit (2 colors)";
    case Text::ColorRes2Bit: return "2 bits (4 colors)";
    case Text::ColorRes3Bit: return "3 bits (8 colors)";
    case Text::ColorRes4Bit: return "4 bits (16 colors)";
    case Text::ColorRes5Bit: return "5 bits (32 colors)";
    case Text::ColorRes6Bit: return "6 bits (64 colors)";
    case Text::ColorRes7Bit: return "7 bits (128 colors)";
    case Text::ColorRes8Bit: return "8 bits (256 colors)";
    case Text::ColorRes12Bit: return "12 bits (grayscale)";
    case Text::ColorRes16Bit: return "16 bits";
    case Text::ColorRes24Bit: return "24 bits";
    case Text::ColorRes32Bit: return "32 bits";
    case Text::ColorRes48Bit: return "48 bits";
    case Text::ColorRes64Bit: return "64 bits";
    case Text::ColorResDitherNone: return "None";
    case Text::ColorResDitherFloyd: return "Floyd-Steinberg";
    case Text::ColorResDitherStucki: return "Stucki";
    case Text::ColorResDitherBurkes: return "Burkes";
    case Text::ColorResDitherSierra: return "Sierra";
    case Text::ColorResDitherStevenson: return "Stevenson-Arce";
    case Text::ColorResDitherJarvis: return "Jarvis";
    case Text::ColorResDitherOrdered: return "Ordered";
    case Text::ColorResDitherCluster: return "Clustered";
    case Text::ColorResPaletteFixed: return "Fixed";
    case Text::ColorResPaletteOptimized: return "Optimized";
    case Text::ColorResPaletteWebSafe: return "Web-safe";
    case Text::ColorResPaletteIdentity: return "Identity";
    case Text::ColorResPaletteSvga: return "SVGA";
    case Text::ColorResPaletteUniform: return "Uniform";
    case Text::ColorResPaletteBrowser: return "Browser";
    case Text::ColorResPaletteFile: return "From file";
    case Text::ColorResOrderBgr: return "Blue, green, red";
    case Text::ColorResOrderRgb: return "Red, green, blue";
    case Text::ColorResOrderGray: return "Grayscale";

    // Halftone
    case Text::HalftoneCaption: return "Halftone";
    case Text::HalftoneAngleGroup: return "A&ngle (degrees)";
    case Text::HalftoneTypeLabel: return "&Type:";
    case Text::HalftoneDimensionLabel: return "&Dimension:";
    case Text::HalftonePrint: return "For printing";
    case Text::HalftoneView: return "For viewing";
    case Text::HalftoneRectangular: return "Rectangular";
    case Text::HalftoneCircular: return "Circular";
    case Text::HalftoneElliptical: return "Elliptical";
    case Text::HalftoneRandom: return "Random";
    case Text::HalftoneLinear: return "Linear";
    case Text::HalftoneUserDefined: return "User-defined";
    case Text::HalftoneAvailableLabel: return "A&vailable images:";
    case Text::HalftoneSelectedLabel: return "&Selected images:";
    case Text::HalftoneAdd: return "&Add";
    case Text::HalftoneAddAll: return "Add A&ll";
    case Text::HalftoneRemove: return "&Remove";
    case Text::HalftoneRemoveAll: return "Re&move All";
    case Text::HalftoneAddBefore: return "Add &before the selected image";
    case Text::HalftoneAddAfter: return "Add &after the selected image";
    case Text::HalftoneHint: return "Select at least %d images.";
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
