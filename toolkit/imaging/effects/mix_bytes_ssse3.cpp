// The mixers' kernel for SSSE3: four pixels at a time, as the SSE2 kernel (mix_bytes.cpp) mixes them, but with a byte
// shuffle in place of the unpacking and packing of 24-bit pixels that takes most of that one's time.

#include "toolkit/imaging/effects/mix_bytes_lanes.h"

#include <tmmintrin.h>

namespace imaging {
namespace {

// The bytes of four places in turn, for places 0 to 2 (and 2 again), clamped to 0..255.
__m128i Bytes(__m128i place0, __m128i place1, __m128i place2)
{
    return _mm_packus_epi16(_mm_packs_epi32(place0, place1), _mm_packs_epi32(place2, place2));
}

__m128i Bytes(__m128i gray)
{
    const __m128i words = _mm_packs_epi32(gray, gray);
    return _mm_packus_epi16(words, words);
}

// Sixteen bytes of four places in turn to four pixels, of four places or packed in three; -1 clears a byte.
__m128i Interleaved(bool oneGray, bool packed)
{
    if (packed)
        return oneGray ? _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, -1, -1, -1, -1)
                       : _mm_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1);
    return oneGray ? _mm_setr_epi8(0, 0, 0, -1, 1, 1, 1, -1, 2, 2, 2, -1, 3, 3, 3, -1)
                   : _mm_setr_epi8(0, 4, 8, -1, 1, 5, 9, -1, 2, 6, 10, -1, 3, 7, 11, -1);
}

template <int Channels, bool OneGray>
int MixInFours(const MixPlan& plan, std::uint8_t* pixel, int count)
{
    PlaceWeights weights[3];
    for (int place = 0; place < (OneGray ? 1 : 3); ++place)
        weights[place] = Split(plan.byPlace[place]);
    // Sixteen bytes are read for each four pixels, so six 24-bit pixels must lie ahead.
    const int fours = (Channels == 4 ? count : count < 2 ? 0 : count - 2) / 4;
    const __m128i unpacked = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i interleave = Interleaved(OneGray, Channels == 3);
    for (int group = 0; group < fours; ++group, pixel += 4 * Channels)
    {
        const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        const Lanes lanes = Spread(Channels == 4 ? read : _mm_shuffle_epi8(read, unpacked));
        __m128i bytes;
        if constexpr (OneGray)
            bytes = Bytes(Weigh4(lanes, weights[0]));
        else
            bytes = Bytes(Weigh4(lanes, weights[0]), Weigh4(lanes, weights[1]), Weigh4(lanes, weights[2]));
        const __m128i mixed = _mm_shuffle_epi8(bytes, interleave);
        if constexpr (Channels == 4)
        {
            const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_or_si128(mixed, _mm_and_si128(read, alpha)));
        }
        else
        {
            // The twelve bytes only: the next group's read would wait for a store that overlapped it.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), mixed);
            const int last = _mm_cvtsi128_si32(_mm_srli_si128(mixed, 8));
            __builtin_memcpy(pixel + 8, &last, sizeof last);
        }
    }
    return 4 * fours;
}

} // namespace

int MixBytesSsse3(const MixPlan& plan, std::uint8_t* pixel, int count)
{
    if (plan.channels == 4)
        return plan.oneGray ? MixInFours<4, true>(plan, pixel, count) : MixInFours<4, false>(plan, pixel, count);
    return plan.oneGray ? MixInFours<3, true>(plan, pixel, count) : MixInFours<3, false>(plan, pixel, count);
}

} // namespace imaging
