#pragma once

// The colors that the dialog kernel converts between. Nobody reads `reserved`.

#include <cstddef>
#include <cstdint>

// Each channel 0..255.
struct RgbColorRecord
{
    std::int32_t reserved = 0;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
};

// Hue in degrees, the others in percent.
struct HsbColorRecord
{
    std::int32_t reserved = 0;
    std::int32_t hue = 0;
    std::int32_t saturation = 0;
    std::int32_t brightness = 0;
};

// Hue in degrees, the others in percent.
struct HlsColorRecord
{
    std::int32_t reserved = 0;
    std::int32_t hue = 0;
    std::int32_t lightness = 0;
    std::int32_t saturation = 0;
};

// Each channel 0..255.
struct CmyColorRecord
{
    std::int32_t reserved = 0;
    std::int32_t cyan = 0;
    std::int32_t magenta = 0;
    std::int32_t yellow = 0;
};

// Each channel in percent.
struct CmykColorRecord
{
    std::int32_t reserved = 0;
    std::int32_t cyan = 0;
    std::int32_t magenta = 0;
    std::int32_t yellow = 0;
    std::int32_t black = 0;
};

// CIE L*a*b* under sRGB's own white, D65. Lightness is 0..100.
struct LabColorRecord
{
    std::int32_t reserved = 0;
    std::uint8_t lightness = 0;
    std::int8_t a = 0;
    std::int8_t b = 0;
    std::uint8_t spare = 0;
};

static_assert(sizeof(RgbColorRecord) == 16 && sizeof(HsbColorRecord) == 16 && sizeof(HlsColorRecord) == 16);
static_assert(sizeof(CmyColorRecord) == 16 && sizeof(CmykColorRecord) == 20);
static_assert(sizeof(LabColorRecord) == 8 && offsetof(LabColorRecord, lightness) == 4);
