#pragma once

// The color models: what the Color Picker's value boxes can mean.

#include "color/spaces/color_records.h"
#include "toolkit/include/dialog_texts.h"

#include <array>
#include <span>

enum class ColorModel
{
    Rgb = 1,
    Cmy = 2,
    Cmyk = 3,
    Hsb = 4,
    Hls = 5,
    Lab = 7,
};

inline constexpr size_t kMaxChannels = 4;

// A model of three channels has 0 in the fourth.
using ChannelValues = std::array<int, kMaxChannels>;

// One value box of a model: its label and the range that it takes.
struct ModelChannel
{
    const wchar_t* label;
    int minimum;
    int maximum;
};

struct ColorModelInfo
{
    ColorModel model;
    DWORD flag; // the caller's COLOR_COLORMODEL_SHOW_ bit
    Text name;
    UINT command; // in the context menu
};

// In the order of the model list.
std::span<const ColorModelInfo> ColorModels();
const ColorModelInfo& InfoOf(ColorModel model);

// Whether the dialog kernel offers the model.
bool IsColorModelAvailable(ColorModel model);

// A channel that the model lacks has an empty label.
std::array<ModelChannel, kMaxChannels> ChannelsOf(ColorModel model);

ChannelValues ToChannelValues(ColorModel model, const ColorRecords& color);

// A value outside its channel's range counts as the nearer end.
ColorRecords FromChannelValues(ColorModel model, ChannelValues values);
