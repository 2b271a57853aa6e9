#pragma once

#include "toolkit/imaging/pixel.h"
#include "toolkit/include/bitmap_record.h"

namespace imaging {

// How a pixel is stored.
enum class Layout
{
    Indexed, // 1 to 8 bits: one byte, an index into the palette
    Gray,    // 12 or 16 bits: one uint16_t, see GrayLevels
    Packed,  // 16 bits: one uint16_t of three 5-bit channels, the order's first in the lowest bits
    Color8,  // 24 or 32 bits: three or four bytes
    Color16, // 48 or 64 bits: three or four uint16_t
};

// Which bits of a deep grey sample count. A "rank" numbers the levels from the darkest, 0, to MaxRank(), so it is the
// same thing for signed and unsigned data.
struct GrayLevels
{
    int lowBit = 0;
    int highBit = 15;
    bool isSigned = false;

    bool operator==(const GrayLevels&) const = default;

    constexpr bool Fits(int bitsPerPixel) const { return 0 <= lowBit && lowBit <= highBit && highBit < bitsPerPixel; }
    constexpr int Bits() const { return highBit - lowBit + 1; }
    constexpr unsigned MaxRank() const { return (1u << Bits()) - 1; }
    constexpr unsigned RankOfZero() const { return isSigned ? 1u << (Bits() - 1) : 0; }

    constexpr unsigned RankOf(std::uint16_t sample) const { return (sample >> lowBit & MaxRank()) ^ RankOfZero(); }
    // A negative level is sign-extended, so that the sample reads as an int16_t.
    constexpr std::uint16_t SampleOf(unsigned rank) const
    {
        return static_cast<std::uint16_t>((rank - RankOfZero()) << lowBit);
    }

    // From and to 0..kFullScale.
    constexpr std::uint16_t ToFullScale(std::uint16_t sample) const
    {
        return static_cast<std::uint16_t>((RankOf(sample) * kFullScale + MaxRank() / 2) / MaxRank());
    }
    constexpr std::uint16_t FromFullScale(unsigned value) const
    {
        return SampleOf((value * MaxRank() + kFullScale / 2) / kFullScale);
    }
};

struct Format
{
    int bitsPerPixel = 24;
    ColorOrder order = kOrderBgr;
    // Of a deep grey image. A colour image made from one keeps them, unused, so that it can be turned back.
    GrayLevels levels;

    // Unsigned, with every bit significant. 12 bits are always grey. Throws for a depth or order that does not exist.
    static Format Of(int bitsPerPixel, int order = kOrderBgr);

    bool operator==(const Format&) const = default;

    constexpr Layout GetLayout() const
    {
        if (bitsPerPixel <= 8)
            return Layout::Indexed;
        if (bitsPerPixel <= 16)
            return order == kOrderGray ? Layout::Gray : Layout::Packed;
        return bitsPerPixel <= 32 ? Layout::Color8 : Layout::Color16;
    }
    constexpr bool IsIndexed() const { return GetLayout() == Layout::Indexed; }
    constexpr bool IsDeepGray() const { return GetLayout() == Layout::Gray; }
    constexpr bool HasAlpha() const { return bitsPerPixel == 32 || bitsPerPixel == 64; }
    constexpr int BytesPerPixel() const { return (bitsPerPixel + 7) / 8; }

    // For Color8 and Color16. Green is always sample 1 and the fourth channel sample 3.
    constexpr int Channels() const { return HasAlpha() ? 4 : 3; }
    constexpr int RedIndex() const { return order == kOrderRgb ? 0 : 2; }
    constexpr int BlueIndex() const { return 2 - RedIndex(); }
};

} // namespace imaging
