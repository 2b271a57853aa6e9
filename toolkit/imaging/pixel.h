#pragma once

#include <cstdint>

namespace imaging {

// A colour as it is shown, and an entry of a palette.
struct Rgb
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
    constexpr bool IsGray() const { return r == g && g == b; }
};

inline constexpr std::uint8_t Rgb::*kRgbChannels[] = {&Rgb::r, &Rgb::g, &Rgb::b};

inline constexpr int kFullScale = 0xFFFF;

// A pixel of any format without loss: every channel runs from 0 to kFullScale.
struct Pixel
{
    std::uint16_t r = 0;
    std::uint16_t g = 0;
    std::uint16_t b = 0;
    std::uint16_t a = kFullScale;

    bool operator==(const Pixel&) const = default;
};

constexpr std::uint16_t Widen(std::uint8_t value)
{
    return static_cast<std::uint16_t>(value * 257);
}

// The nearest 8-bit value: value / 257, rounded.
constexpr std::uint8_t Narrow(std::uint16_t value)
{
    return static_cast<std::uint8_t>((value * 255u + 32895u) >> 16);
}

constexpr Pixel Widen(Rgb color)
{
    return {Widen(color.r), Widen(color.g), Widen(color.b)};
}

constexpr Rgb Narrow(Pixel pixel)
{
    return {Narrow(pixel.r), Narrow(pixel.g), Narrow(pixel.b)};
}

// 0.299 R + 0.587 G + 0.114 B, rounded, for channels of up to 16 bits. A grey keeps its value.
constexpr unsigned Luma(unsigned r, unsigned g, unsigned b)
{
    return (19595 * r + 38470 * g + 7471 * b + 32768) >> 16;
}

// From and to 0x00BBGGRR.
constexpr Rgb FromColorRef(std::uint32_t color)
{
    return {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color >> 16)};
}

constexpr std::uint32_t ToColorRef(Rgb color)
{
    return color.r | color.g << 8 | color.b << 16;
}

} // namespace imaging
