#pragma once

// The weighing of four pixels at a time that the mixers' SSE2 and SSSE3 kernels share; they differ only in how they
// move 24-bit pixels into lanes and back.
//
// Only those kernels include it, each compiled for its own level, and everything here has internal linkage, so that no
// copy compiled for SSSE3 can be taken for the SSE2 kernel's.

#include "toolkit/imaging/effects/mix_bytes_kernels.h"

#include <emmintrin.h>

namespace imaging {
namespace {

// Four pixels, one in each 32-bit lane, with their bytes at places 0 to 3. Seen as 16-bit halves, the low bytes hold
// places 0 and 2 and the high bytes places 1 and 3, so that one pmaddwd weighs two places. A weight w is split into
// 128 u + v with v from 0 to 127: u and v fit 16 bits, so does 128 times a byte, and 128 u c + v c is the exact product
// in 32 bits. Place 3 holds a 1 whose u is 4096, which adds the rounding half: 128 x 4096 = 2^19.
struct Lanes
{
    __m128i low;
    __m128i high;
    __m128i low128;
    __m128i high128;
};

struct PlaceWeights
{
    __m128i u02;
    __m128i v02;
    __m128i u13;
    __m128i v13;
};

__m128i Pair(int even, int odd)
{
    return _mm_set1_epi32(static_cast<int>(static_cast<std::uint16_t>(even) |
                                           static_cast<std::uint32_t>(static_cast<std::uint16_t>(odd)) << 16));
}

PlaceWeights Split(const int (&weights)[3])
{
    const auto u = [&](int place) { return weights[place] >> 7; };
    const auto v = [&](int place) { return weights[place] & 127; };
    static_assert(128 * 4096 == kMixOne / 2);
    return {Pair(u(0), u(2)), Pair(v(0), v(2)), Pair(u(1), 4096), Pair(v(1), 0)};
}

Lanes Spread(__m128i pixels)
{
    const __m128i withOne = _mm_or_si128(_mm_and_si128(pixels, _mm_set1_epi32(0x00FFFFFF)), _mm_set1_epi32(0x01000000));
    const __m128i low = _mm_and_si128(withOne, _mm_set1_epi32(0x00FF00FF));
    const __m128i high = _mm_srli_epi16(withOne, 8);
    return {low, high, _mm_slli_epi16(low, 7), _mm_slli_epi16(high, 7)};
}

// The whole sum stays below 2^31, since no weight is beyond 2^21: 3 x 2^21 x 255 + 2^19 < 2^31.
__m128i Weigh4(const Lanes& lanes, const PlaceWeights& weights)
{
    const __m128i low =
        _mm_add_epi32(_mm_madd_epi16(lanes.low128, weights.u02), _mm_madd_epi16(lanes.low, weights.v02));
    const __m128i high =
        _mm_add_epi32(_mm_madd_epi16(lanes.high128, weights.u13), _mm_madd_epi16(lanes.high, weights.v13));
    return _mm_srai_epi32(_mm_add_epi32(low, high), kMixFractionBits);
}

} // namespace
} // namespace imaging
