// The color spaces' conversions, limits and pictures.

#include "toolkit/imaging/color_models.h"
#include "toolkit/include/mvuikern.h"

namespace {

// Both record types are deduced from the pointers and from the formula, so a formula that does not
// fit the pair fails to compile.
template <class From, class To>
int Convert(const From* from, To* to, To (*formula)(const From&))
{
    // Both pointers are tested before either is used, so on failure the target keeps its old
    // values.
    if (!from || !to)
        return kErrorInvalidParameter;
    *to = formula(*from);
    return kSuccess;
}

} // namespace

int WINAPI ConvertRgbToHsb(const RgbColorRecord* rgb, HsbColorRecord* hsb)
{
    return Convert(rgb, hsb, imaging::RgbToHsb);
}

int WINAPI ConvertRgbToHls(const RgbColorRecord* rgb, HlsColorRecord* hls)
{
    return Convert(rgb, hls, imaging::RgbToHls);
}

int WINAPI ConvertRgbToCmy(const RgbColorRecord* rgb, CmyColorRecord* cmy)
{
    return Convert(rgb, cmy, imaging::RgbToCmy);
}

int WINAPI ConvertRgbToCmyk(const RgbColorRecord* rgb, CmykColorRecord* cmyk)
{
    return Convert(rgb, cmyk, imaging::RgbToCmyk);
}

int WINAPI ConvertRgbToLab(const RgbColorRecord* rgb, LabColorRecord* lab)
{
    return Convert(rgb, lab, imaging::RgbToLab);
}

// Each conversion here has RGB on one side, so going from HSB to Lab, for instance, takes two
// calls.
int WINAPI ConvertHsbToRgb(const HsbColorRecord* hsb, RgbColorRecord* rgb)
{
    return Convert(hsb, rgb, imaging::HsbToRgb);
}

int WINAPI ConvertHlsToRgb(const HlsColorRecord* hls, RgbColorRecord* rgb)
{
    return Convert(hls, rgb, imaging::HlsToRgb);
}

int WINAPI ConvertCmyToRgb(const CmyColorRecord* cmy, RgbColorRecord* rgb)
{
    return Convert(cmy, rgb, imaging::CmyToRgb);
}

int WINAPI ConvertCmykToRgb(const CmykColorRecord* cmyk, RgbColorRecord* rgb)
{
    return Convert(cmyk, rgb, imaging::CmykToRgb);
}

int WINAPI ConvertLabToRgb(const LabColorRecord* lab, RgbColorRecord* rgb)
{
    return Convert(lab, rgb, imaging::LabToRgb);
}

// Gives the ends of the channels' ranges in the units that the color records use.
int WINAPI GetColorChannelLimit(ColorChannelLimitIndex index)
{
    switch (index)
    {
    case kLimitHueMax: return imaging::kFullTurn;
    case kLimitSaturationMax:
    case kLimitBrightnessMax:
    case kLimitLightnessMax:
    case kLimitCyanMax:
    case kLimitMagentaMax:
    case kLimitYellowMax:
    case kLimitBlackMax:
    case kLimitLabLMax: return imaging::kFullPercent;
    // The a and b channels of Lab are signed and run from -128 to 127, so unlike the percentages
    // they need a minimum of their own.
    case kLimitLabAMax:
    case kLimitLabBMax: return INT8_MAX;
    case kLimitLabAMin:
    case kLimitLabBMin: return INT8_MIN;
    // Any other index gives 0, so the result cannot tell an unknown index from a limit of zero.
    default: return 0;
    }
}

// Refuses whatever the arguments are, and leaves the record untouched.
int WINAPI GetColorPickerSpaceImage(BitmapRecord*, SpaceImageIndex)
{
    return kErrorFeatureNotAvailable;
}

int WINAPI GetPaletteEditorSpaceImage(BitmapRecord*, SpaceImageIndex)
{
    return kErrorFeatureNotAvailable;
}
