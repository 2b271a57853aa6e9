#pragma once

#include "toolkit/include/color_records.h"

#include <windows.h>

// From the low byte of each channel.
constexpr COLORREF ToColorRef(const RgbColorRecord& rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}

constexpr RgbColorRecord ToRgbRecord(COLORREF color)
{
    return {.red = GetRValue(color), .green = GetGValue(color), .blue = GetBValue(color)};
}

// Through the dialog kernel's conversions.
RgbColorRecord ToRgbRecord(const HsbColorRecord& hsb);
RgbColorRecord ToRgbRecord(const CmyColorRecord& cmy);
RgbColorRecord ToRgbRecord(const CmykColorRecord& cmyk);
RgbColorRecord ToRgbRecord(const LabColorRecord& lab);

// One color in each of the forms that the color-space windows hold. The record it is made from is kept as it is, since
// a trip through RGB would lose the hue of a gray or the inks under a black; the others are converted from its RGB.
struct ColorRecords
{
    explicit ColorRecords(COLORREF color) : ColorRecords(ToRgbRecord(color)) {}
    explicit ColorRecords(const RgbColorRecord& color);
    explicit ColorRecords(const HsbColorRecord& color) : ColorRecords(ToRgbRecord(color)) { hsb = color; }
    explicit ColorRecords(const CmykColorRecord& color) : ColorRecords(ToRgbRecord(color)) { cmyk = color; }
    explicit ColorRecords(const LabColorRecord& color) : ColorRecords(ToRgbRecord(color)) { lab = color; }

    COLORREF ColorRef() const { return ToColorRef(rgb); }

    RgbColorRecord rgb;
    HsbColorRecord hsb;
    CmykColorRecord cmyk;
    LabColorRecord lab;
};
