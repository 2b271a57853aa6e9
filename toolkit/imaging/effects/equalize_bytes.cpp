// The kernels for SSE2, which every processor that runs the product has, and the choice among the levels.

#include "toolkit/imaging/effects/equalize_bytes.h"

#include "toolkit/imaging/simd_level.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace imaging::equalizing {

ByteKernels ChooseByteKernels()
{
    static constexpr SimdKernels<LumaBinsKernel> kLumaBins{
        .sse2 = LumaBinsSse2, .ssse3 = LumaBinsSsse3, .avx2 = LumaBinsAvx2};
    static constexpr SimdKernels<SpreadGreysKernel> kSpreadGreys{.sse2 = SpreadGreysPlain, .ssse3 = SpreadGreysSsse3};
    static constexpr SimdKernels<MoveLevelsKernel> kMoveLevels{.sse2 = MoveLevelsPlain, .ssse3 = MoveLevelsSsse3};
    return {kLumaBins.Choose(), kSpreadGreys.Choose(), kMoveLevels.Choose()};
}

// Four at a time in the lanes of SSE2, which multiplies pairs of 16-bit numbers: red with blue, and green, whose weight
// does not fit, in two parts. Without a shuffle of bytes, each pixel is read as a word of its own.
void LumaBinsSse2(const std::uint8_t* pixels, int count, ByteLayout layout, std::uint8_t* bins)
{
    const int step = layout.step;
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i redAndBlue = _mm_set1_epi32(kLumaRed | kLumaBlue << 16);
    constexpr int kGreenBeyond = 15;
    const __m128i greenBelow = _mm_set1_epi32(kLumaGreen - (1 << kGreenBeyond));
    const __m128i redShift = _mm_cvtsi32_si128(8 * layout.red);
    const __m128i blueShift = _mm_cvtsi32_si128(8 * (2 - layout.red));
    int x = 0;
    // A pixel is read as four bytes, so the last one is left to the plain loop.
    for (; x + 4 < count; x += 4)
    {
        __m128i words[4];
        for (int lane = 0; lane < 4; ++lane)
        {
            std::uint32_t word;
            std::memcpy(&word, pixels + (x + lane) * step, sizeof word);
            words[lane] = _mm_cvtsi32_si128(static_cast<int>(word));
        }
        const __m128i four =
            _mm_unpacklo_epi64(_mm_unpacklo_epi32(words[0], words[1]), _mm_unpacklo_epi32(words[2], words[3]));
        const __m128i reds = _mm_and_si128(_mm_srl_epi32(four, redShift), low);
        const __m128i greens = _mm_and_si128(_mm_srli_epi32(four, 8), low);
        const __m128i blues = _mm_and_si128(_mm_srl_epi32(four, blueShift), low);
        __m128i sums = _mm_madd_epi16(_mm_or_si128(reds, _mm_slli_epi32(blues, 16)), redAndBlue);
        sums = _mm_add_epi32(sums, _mm_madd_epi16(greens, greenBelow));
        sums = _mm_add_epi32(sums, _mm_slli_epi32(greens, kGreenBeyond));
        sums = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(sums, 8), sums), _mm_set1_epi32(32768));
        const __m128i lumas = _mm_srli_epi32(sums, 24);
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(lumas, lumas), lumas);
        const auto fourBins = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
        std::memcpy(bins + x, &fourBins, sizeof fourBins);
    }
    for (; x < count; ++x)
        bins[x] = LumaBin(pixels + x * step, layout.red);
}

void SpreadGreysPlain(const std::uint8_t* greys, int count, ByteLayout layout, const std::uint8_t* from,
                      std::uint8_t* to)
{
    for (int x = 0; x < count; ++x, from += layout.step, to += layout.step)
    {
        to[0] = to[1] = to[2] = greys[x];
        if (layout.step == 4)
            to[3] = from[3];
    }
}

void MoveLevelsPlain(const std::uint16_t* moves, int count, ByteLayout layout, const std::uint8_t* from,
                     std::uint8_t* to)
{
    for (int x = 0; x < count; ++x, from += layout.step, to += layout.step)
    {
        const int move = (moves[x] & 0xFF) - (moves[x] >> 8);
        for (int channel = 0; channel < 3; ++channel)
            to[channel] = static_cast<std::uint8_t>(std::clamp(from[channel] + move, 0, 255));
        if (layout.step == 4)
            to[3] = from[3];
    }
}

} // namespace imaging::equalizing
