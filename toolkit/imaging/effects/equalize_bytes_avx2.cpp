// The bins of lumas for AVX2: sixteen pixels at a time, eight in each of two registers of 32-bit lanes.

#include "toolkit/imaging/effects/equalize_bytes.h"

#include <immintrin.h>

namespace imaging::equalizing {
namespace {

// For the four pixels at the start of each 128-bit half, the shuffles that give each 32-bit lane red and blue as two
// 16-bit words, and green twice.
struct LumaShuffles
{
    __m256i redAndBlue;
    __m256i greens;
};

LumaShuffles LumaShufflesFor(ByteLayout layout)
{
    alignas(32) std::int8_t redAndBlue[32];
    alignas(32) std::int8_t greens[32];
    for (int byte = 0; byte < 32; ++byte)
    {
        const int first = byte % 16 / 4 * layout.step;
        const int inLane = byte % 4;
        redAndBlue[byte] = inLane == 0   ? static_cast<std::int8_t>(first + layout.red)
                           : inLane == 2 ? static_cast<std::int8_t>(first + 2 - layout.red)
                                         : -1;
        greens[byte] = inLane % 2 == 0 ? static_cast<std::int8_t>(first + 1) : -1;
    }
    return {_mm256_load_si256(reinterpret_cast<const __m256i*>(redAndBlue)),
            _mm256_load_si256(reinterpret_cast<const __m256i*>(greens))};
}

// The pixels at `four` and `four` + 4 pixels.
__m256i EightPixels(const std::uint8_t* four, int step)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(four));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(four + 4 * step));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// The bins of eight lumas, in the low bytes of 32-bit lanes.
__m256i LumaBinsOfEight(__m256i bytes, const LumaShuffles& shuffles)
{
    const __m256i redAndBlue = _mm256_madd_epi16(_mm256_shuffle_epi8(bytes, shuffles.redAndBlue),
                                                 _mm256_set1_epi32(kLumaRed | kLumaBlue << 16));
    const __m256i greens = _mm256_madd_epi16(_mm256_shuffle_epi8(bytes, shuffles.greens),
                                             _mm256_set1_epi32(kHalfGreen | kHalfGreen << 16));
    const __m256i sums = _mm256_add_epi32(redAndBlue, greens);
    return _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_add_epi32(_mm256_slli_epi32(sums, 8), sums), _mm256_set1_epi32(32768)), 24);
}

} // namespace

void LumaBinsAvx2(const std::uint8_t* pixels, int count, ByteLayout layout, std::uint8_t* bins)
{
    const LumaShuffles shuffles = LumaShufflesFor(layout);
    const int step = layout.step;
    // The packs work within halves: pixels 0-3 and 8-11 end in the low half, 4-7 and 12-15 in the high one.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    // Sixteen a time, in four loads of 16 bytes of which the last may reach past the sixteenth pixel.
    for (; (x + 12) * step + 16 <= count * step; x += 16)
    {
        const __m256i first = LumaBinsOfEight(EightPixels(pixels + x * step, step), shuffles);
        const __m256i second = LumaBinsOfEight(EightPixels(pixels + (x + 8) * step, step), shuffles);
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(first, second), _mm256_setzero_si256());
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bins + x),
                         _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bytes, inOrder)));
    }
    for (; x < count; ++x)
        bins[x] = LumaBin(pixels + x * step, layout.red);
}

} // namespace imaging::equalizing
