/*
 * Describes the six color models and carries colors between their channel numbers and
 * ColorRecords. A static table ties each model to its flag, name and command, while ChannelsOf
 * supplies the labels and ranges of the value boxes. ToChannelValues and FromChannelValues are the
 * two directions of one mapping, and both rely on the channel order that ChannelsOf sets. The
 * conversions are the dialog kernel's, and no state is kept between calls.
 */
#include "color/picker/color_models.h"

#include "resources/dialog_constants.h"
#include "resources/dialogs/color_picker_ids.h"
#include "toolkit/include/mvuikern.h"

#include <algorithm>

namespace {

constexpr int kByteMax = 255;

constexpr ColorModelInfo kModels[] = {
    {ColorModel::Rgb, COLOR_COLORMODEL_SHOW_RGB, Text::PickerModelRgb, ID_PICKER_MODEL_RGB},
    {ColorModel::Hsb, COLOR_COLORMODEL_SHOW_HSB, Text::PickerModelHsb, ID_PICKER_MODEL_HSB},
    {ColorModel::Cmy, COLOR_COLORMODEL_SHOW_CMY, Text::PickerModelCmy, ID_PICKER_MODEL_CMY},
    {ColorModel::Cmyk, COLOR_COLORMODEL_SHOW_CMYK, Text::PickerModelCmyk, ID_PICKER_MODEL_CMYK},
    {ColorModel::Lab, COLOR_COLORMODEL_SHOW_LAB, Text::PickerModelLab, ID_PICKER_MODEL_LAB},
    {ColorModel::Hls, COLOR_COLORMODEL_SHOW_HLS, Text::PickerModelHls, ID_PICKER_MODEL_HLS},
};

ModelChannel Byte(const wchar_t* label)
{
    return {label, 0, kByteMax};
}

ModelChannel UpTo(const wchar_t* label, ColorChannelLimitIndex maximum)
{
    return {label, 0, GetColorChannelLimit(maximum)};
}

ModelChannel Between(const wchar_t* label, ColorChannelLimitIndex minimum, ColorChannelLimitIndex maximum)
{
    return {label, GetColorChannelLimit(minimum), GetColorChannelLimit(maximum)};
}

// Both record types are deduced from the kernel function, so a caller names just the conversion
// and the source color.
template <class To, class From>
To Converted(int(WINAPI* convert)(const From*, To*), const From& from)
{
    To to;
    convert(&from, &to);
    return to;
}

} // namespace

std::span<const ColorModelInfo> ColorModels()
{
    return kModels;
}

const ColorModelInfo& InfoOf(ColorModel model)
{
    // The result is dereferenced without a test for the end, so every ColorModel must have a row
    // in kModels; a new enumerator without one would read past the table.
    return *std::ranges::find(kModels, model, &ColorModelInfo::model);
}

bool IsColorModelAvailable(ColorModel model)
{
    switch (model)
    {
    case ColorModel::Rgb: return IsRgbColorSpaceInitialized();
    case ColorModel::Cmy: return IsCmyColorSpaceInitialized();
    case ColorModel::Cmyk: return IsCmykColorSpaceInitialized();
    case ColorModel::Hls: return IsHlsColorModelInitialized();
    case ColorModel::Lab: return IsLabColorSpaceInitialized();
    case ColorModel::Hsb: break;
    }
    // Three color spaces work in HSB, and any one of them is enough to offer the model.
    return IsHsbHueColorSpaceInitialized() || IsHsbBrightnessColorSpaceInitialized() ||
           IsHsbWheelColorSpaceInitialized();
}

std::array<ModelChannel, kMaxChannels> ChannelsOf(ColorModel model)
{
    // Fills the fourth place of a three-channel model. The empty label marks it as absent, but its
    // range still counts: FromChannelValues clamps all four values, and the 0 kept there passes
    // unchanged.
    const ModelChannel none = UpTo(L"", kLimitBlackMax);
    // HSB and HLS share these two, though not their places: saturation is second in HSB and third
    // in HLS.
    const ModelChannel hue = UpTo(L"&H:", kLimitHueMax);
    const ModelChannel saturation = UpTo(L"&S:", kLimitSaturationMax);
    switch (model)
    {
    case ColorModel::Cmy: return {Byte(L"&C:"), Byte(L"&M:"), Byte(L"&Y:"), none};
    case ColorModel::Cmyk:
        return {UpTo(L"&C:", kLimitCyanMax), UpTo(L"&M:", kLimitMagentaMax), UpTo(L"&Y:", kLimitYellowMax),
                UpTo(L"&K:", kLimitBlackMax)};
    case ColorModel::Hsb: return {hue, saturation, UpTo(L"&B:", kLimitBrightnessMax), none};
    case ColorModel::Hls: return {hue, UpTo(L"&L:", kLimitLightnessMax), saturation, none};
    case ColorModel::Lab:
        return {Between(L"&L:", kLimitLabLMin, kLimitLabLMax), Between(L"&a:", kLimitLabAMin, kLimitLabAMax),
                Between(L"&b:", kLimitLabBMin, kLimitLabBMax), none};
    case ColorModel::Rgb: break;
    }
    return {Byte(L"&R:"), Byte(L"&G:"), Byte(L"&B:"), none};
}

ChannelValues ToChannelValues(ColorModel model, const ColorRecords& color)
{
    // CMY and HLS have no record in ColorRecords and are worked out from RGB on each call; the
    // other models read the record that is already held. Where three values are listed, the
    // array's initialization sets the fourth to 0.
    switch (model)
    {
    case ColorModel::Cmy:
    {
        const CmyColorRecord cmy = Converted(ConvertRgbToCmy, color.rgb);
        return {cmy.cyan, cmy.magenta, cmy.yellow};
    }
    case ColorModel::Hls:
    {
        const HlsColorRecord hls = Converted(ConvertRgbToHls, color.rgb);
        return {hls.hue, hls.lightness, hls.saturation};
    }
    case ColorModel::Cmyk: return {color.cmyk.cyan, color.cmyk.magenta, color.cmyk.yellow, color.cmyk.black};
    case ColorModel::Hsb: return {color.hsb.hue, color.hsb.saturation, color.hsb.brightness};
    case ColorModel::Lab: return {color.lab.lightness, color.lab.a, color.lab.b};
    case ColorModel::Rgb: break;
    }
    return {color.rgb.red, color.rgb.green, color.rgb.blue};
}

ColorRecords FromChannelValues(ColorModel model, ChannelValues values)
{
    // The clamp comes before any record is built, so what was typed into a box cannot leave the
    // model's range. For RGB, {300, -5, 128, 0} becomes {255, 0, 128, 0}.
    const auto channels = ChannelsOf(model);
    for (size_t i = 0; i < kMaxChannels; ++i)
        values[i] = std::clamp(values[i], channels[i].minimum, channels[i].maximum);

    const auto [first, second, third, fourth] = values;
    switch (model)
    {
    // CMY and HLS go in as RGB, since ColorRecords cannot be made from them. The hue typed for an
    // HLS gray is therefore not kept, while HSB, CMYK and Lab hand over their own record, which
    // survives exactly.
    case ColorModel::Cmy:
        return ColorRecords(ToRgbRecord(CmyColorRecord{.cyan = first, .magenta = second, .yellow = third}));
    case ColorModel::Cmyk:
        return ColorRecords(CmykColorRecord{.cyan = first, .magenta = second, .yellow = third, .black = fourth});
    case ColorModel::Hsb: return ColorRecords(HsbColorRecord{.hue = first, .saturation = second, .brightness = third});
    case ColorModel::Hls:
        return ColorRecords(
            Converted(ConvertHlsToRgb, HlsColorRecord{.hue = first, .lightness = second, .saturation = third}));
    case ColorModel::Lab:
        // The casts to eight bits see values already held to the kernel's Lab limits; lightness is
        // unsigned, while a and b can be negative.
        return ColorRecords(LabColorRecord{.lightness = static_cast<std::uint8_t>(first),
                                           .a = static_cast<std::int8_t>(second),
                                           .b = static_cast<std::int8_t>(third)});
    case ColorModel::Rgb: break;
    }
    return ColorRecords(RgbColorRecord{.red = first, .green = second, .blue = third});
}
