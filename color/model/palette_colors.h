#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

// Red in the low byte, then green and blue. On Windows this is the very type of COLORREF.
using PackedColor = std::conditional_t<sizeof(long) == 4, unsigned long, std::uint32_t>;

using PaletteColors = std::vector<PackedColor>;

inline constexpr int kMaxPaletteColors = 256;

constexpr PackedColor PackColor(int red, int green, int blue)
{
    return static_cast<PackedColor>(red | green << 8 | blue << 16);
}

// A colour that came from a palette file may carry a fourth byte.
constexpr PackedColor WithoutFourthByte(PackedColor color)
{
    return color & 0xFFFFFF;
}
