#pragma once

// The kernels that turn the hue, change the saturation or remap the hue of runs of 8-bit pixels, one for each level of
// instructions that has its own. Each does what it can of a run and answers how many pixels that was, from the first;
// the caller does the rest with the formulas of hue.cpp, with which the kernels agree to the bit.
//
// Included by the kernels of the wider levels, so it defines no function (toolkit/imaging/simd_level.h says why).

#include <cstdint>

namespace imaging::hexcone {

// Hue and saturation have as many fraction bits as it takes to get every 16-bit color back exactly.
constexpr int kFractionBits = 16;
constexpr int kOne = 1 << kFractionBits;
constexpr int kSector = kOne;
constexpr int kTurn = 6 * kSector;
// The lightness is half of high + low, so the gains of saturation have one fraction bit less than the result.
constexpr int kGainBits = kFractionBits - 1;

// Where the samples of an 8-bit pixel are.
struct ByteLayout
{
    int channels; // 3 or 4; a fourth sample stays as it is
    int red;      // 0 or 2, and blue the other
};

// Turns the hue by 0 to kTurn - 1.
int TurnHuesSse2(std::uint8_t* pixel, int count, const ByteLayout& layout, int turn);
int TurnHuesSse41(std::uint8_t* pixel, int count, const ByteLayout& layout, int turn);
int TurnHuesAvx2(std::uint8_t* pixel, int count, const ByteLayout& layout, int turn);

// Scales the distance of each channel from the lightness by `wanted`, with kGainBits of fraction, or as far as it goes.
int SaturateSse2(std::uint8_t* pixel, int count, const ByteLayout& layout, unsigned wanted);
int SaturateSse41(std::uint8_t* pixel, int count, const ByteLayout& layout, unsigned wanted);
int SaturateAvx2(std::uint8_t* pixel, int count, const ByteLayout& layout, unsigned wanted);

// What Remap Hue looks up for 8-bit pixels; hue.cpp says how each table is made.
struct HueRemap
{
    const int* mask;             // for each entry of the caller's tables; 0 leaves a pixel as it is
    const int* hueShifts;        // how far each entry moves a hue, and one entry more
    std::uint32_t entriesPerHue; // entries for each unit of hue, with 32 bits of fraction
    const int* values;           // the new value of each value
    const std::uint8_t* chromas; // the new chroma at value << 8 | chroma, and three bytes more to read past the last
};

int RemapHuesSse41(std::uint8_t* pixel, int count, const ByteLayout& layout, const HueRemap& remap);
int RemapHuesAvx2(std::uint8_t* pixel, int count, const ByteLayout& layout, const HueRemap& remap);

} // namespace imaging::hexcone
