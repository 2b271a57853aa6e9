#pragma once

// The formulas behind the color dialogs' models. Results are rounded to the nearest value. A hue wraps around, and any
// other channel is clamped to its range. The ways back to RGB are all in integers, because the color windows take them
// once for every pixel they draw.

#include "toolkit/include/color_records.h"

namespace imaging {

inline constexpr int kFullTurn = 360;
inline constexpr int kFullPercent = 100;

HsbColorRecord RgbToHsb(const RgbColorRecord& rgb);
HlsColorRecord RgbToHls(const RgbColorRecord& rgb);
CmyColorRecord RgbToCmy(const RgbColorRecord& rgb);
CmykColorRecord RgbToCmyk(const RgbColorRecord& rgb);
LabColorRecord RgbToLab(const RgbColorRecord& rgb);

RgbColorRecord HsbToRgb(const HsbColorRecord& hsb);
RgbColorRecord HlsToRgb(const HlsColorRecord& hls);
RgbColorRecord CmyToRgb(const CmyColorRecord& cmy);
RgbColorRecord CmykToRgb(const CmykColorRecord& cmyk);
RgbColorRecord LabToRgb(const LabColorRecord& lab);

} // namespace imaging
