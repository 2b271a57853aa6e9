#pragma once

// The kernels that mix runs of 8-bit pixels, one for each level of instructions that has its own. Each mixes what it
// can of a run and answers how many pixels that was, from the first; the caller mixes the rest one by one.
//
// Included by the kernels of the wider levels, so it defines no function (toolkit/imaging/simd_level.h says why).

#include <cstdint>

namespace imaging {

// A weight of 1 in the mixers' fixed point.
inline constexpr int kMixFractionBits = 20;
inline constexpr int kMixOne = 1 << kMixFractionBits;

struct MixPlan
{
    // For the sample at each place of a pixel: the weights of the samples at places 0 to 2, in 20-bit fixed point and
    // no more than 2^21 either way.
    int byPlace[3][3];
    int channels; // 3 or 4; a fourth sample stays as it is
    bool oneGray; // the three places weigh alike
};

int MixBytesSse2(const MixPlan& plan, std::uint8_t* pixel, int count);
int MixBytesSsse3(const MixPlan& plan, std::uint8_t* pixel, int count);
int MixBytesAvx2(const MixPlan& plan, std::uint8_t* pixel, int count);

} // namespace imaging
