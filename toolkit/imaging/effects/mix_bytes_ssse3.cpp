// The mixers' kernel for SSSE3: four pixels at a time, as the SSE2 kernel (mix_bytes.cpp) mixes them, but with a byte
// shuffle in place of the unpacking and packing of 24-bit pixels that takes most of that one's time.

#include "toolkit/imaging/effects/mix_bytes_kernels.h"

#include <tmmintrin.h>

namespace imaging {
namespace {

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
    return {Pair(u(0), u(2)), Pair(v(0), v(2)), Pair(u(1), 4096), Pair(v(1), 0)};
}

struct Lanes
{
    __m128i low;
    __m128i high;
    __m128i low128;
    __m128i high128;
};

// A pixel in each 32-bit lane, its samples at places 0 to 2; what is at place 3 does not matter.
Lanes Spread(__m128i pixels)
{
    const __m128i withOne = _mm_or_si128(_mm_and_si128(pixels, _mm_set1_epi32(0x00FFFFFF)), _mm_set1_epi32(0x01000000));
    const __m128i low = _mm_and_si128(withOne, _mm_set1_epi32(0x00FF00FF));
    const __m128i high = _mm_srli_epi16(withOne, 8);
    return {low, high, _mm_slli_epi16(low, 7), _mm_slli_epi16(high, 7)};
}

__m128i Weigh4(const Lanes& lanes, const PlaceWeights& weights)
{
    const __m128i low =
        _mm_add_epi32(_mm_madd_epi16(lanes.low128, weights.u02), _mm_madd_epi16(lanes.low, weights.v02));
    const __m128i high =
        _mm_add_epi32(_mm_madd_epi16(lanes.high128, weights.u13), _mm_madd_epi16(lanes.high, weights.v13));
    return _mm_srai_epi32(_mm_add_epi32(low, high), 20);
}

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
