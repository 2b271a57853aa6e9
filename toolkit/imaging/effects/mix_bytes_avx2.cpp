// The mixers' kernel for AVX2: eight pixels at a time, with the arithmetic of the SSE2 kernel (mix_bytes.cpp), which
// says how a 20-bit weight is split so that 16-bit multiply-adds give the exact sum.

#include "toolkit/imaging/effects/mix_bytes_kernels.h"

#include <immintrin.h>

namespace imaging {
namespace {

struct PlaceWeights
{
    __m256i u02;
    __m256i v02;
    __m256i u13;
    __m256i v13;
};

__m256i Pair(int even, int odd)
{
    return _mm256_set1_epi32(static_cast<int>(static_cast<std::uint16_t>(even) |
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
    __m256i low;
    __m256i high;
    __m256i low128;
    __m256i high128;
};

// A pixel in each 32-bit lane, its samples at places 0 to 2 and 0 at place 3.
Lanes Spread(__m256i pixels)
{
    const __m256i withOne = _mm256_or_si256(pixels, _mm256_set1_epi32(0x01000000));
    const __m256i low = _mm256_and_si256(withOne, _mm256_set1_epi32(0x00FF00FF));
    const __m256i high = _mm256_srli_epi16(withOne, 8);
    return {low, high, _mm256_slli_epi16(low, 7), _mm256_slli_epi16(high, 7)};
}

// The same for one weighing only, with one shift of the sum in place of the two of the samples.
__m256i WeighOnce8(const Lanes& lanes, const PlaceWeights& weights)
{
    const __m256i u =
        _mm256_add_epi32(_mm256_madd_epi16(lanes.low, weights.u02), _mm256_madd_epi16(lanes.high, weights.u13));
    const __m256i v =
        _mm256_add_epi32(_mm256_madd_epi16(lanes.low, weights.v02), _mm256_madd_epi16(lanes.high, weights.v13));
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_slli_epi32(u, 7), v), 20);
}

__m256i Weigh8(const Lanes& lanes, const PlaceWeights& weights)
{
    const __m256i low =
        _mm256_add_epi32(_mm256_madd_epi16(lanes.low128, weights.u02), _mm256_madd_epi16(lanes.low, weights.v02));
    const __m256i high =
        _mm256_add_epi32(_mm256_madd_epi16(lanes.high128, weights.u13), _mm256_madd_epi16(lanes.high, weights.v13));
    return _mm256_srai_epi32(_mm256_add_epi32(low, high), 20);
}

// In each half: the bytes of four places in turn, for places 0 to 2 (and 2 again), clamped to 0..255.
__m256i Bytes(__m256i place0, __m256i place1, __m256i place2)
{
    return _mm256_packus_epi16(_mm256_packs_epi32(place0, place1), _mm256_packs_epi32(place2, place2));
}

// A gray in each 32-bit lane, clamped to 0..255 in its low byte.
__m256i Bytes(__m256i gray)
{
    return _mm256_min_epi32(_mm256_max_epi32(gray, _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

// The same pattern of bytes for each half; -1 clears a byte.
__m256i EachHalf(char b0, char b1, char b2, char b3, char b4, char b5, char b6, char b7, char b8, char b9, char b10,
                 char b11, char b12, char b13, char b14, char b15)
{
    return _mm256_setr_epi8(b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15, b0, b1, b2, b3, b4,
                            b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15);
}

// Sixteen bytes of four places in turn to four pixels of four places, in each half.
__m256i Interleaved(bool oneGray)
{
    return oneGray ? EachHalf(0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1)
                   : EachHalf(0, 4, 8, -1, 1, 5, 9, -1, 2, 6, 10, -1, 3, 7, 11, -1);
}

// The same, packed three bytes a pixel into the first twelve bytes of each half.
__m256i InterleavedPacked(bool oneGray)
{
    return oneGray ? EachHalf(0, 0, 0, 4, 4, 4, 8, 8, 8, 12, 12, 12, -1, -1, -1, -1)
                   : EachHalf(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1);
}

// Four 24-bit pixels to a pixel in each 32-bit lane, in each half.
__m256i UnpackedPattern()
{
    return EachHalf(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
}

template <int Channels, bool OneGray>
int MixInEights(const MixPlan& plan, std::uint8_t* pixel, int count)
{
    PlaceWeights weights[3];
    for (int place = 0; place < (OneGray ? 1 : 3); ++place)
        weights[place] = Split(plan.byPlace[place]);
    // Twice sixteen bytes are read for each eight 24-bit pixels, the second twelve on, so ten must lie ahead.
    const int eights = (Channels == 4 ? count : count < 2 ? 0 : count - 2) / 8;
    const __m256i unpacked = UnpackedPattern();
    const __m256i interleave = Channels == 4 ? Interleaved(OneGray) : InterleavedPacked(OneGray);
    // Twelve bytes from each half, one after the other.
    const __m256i twelveOfEach = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    for (int group = 0; group < eights; ++group, pixel += 8 * Channels)
    {
        __m256i read;
        __m256i pixels;
        if constexpr (Channels == 4)
        {
            read = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel));
            pixels = _mm256_andnot_si256(_mm256_set1_epi32(static_cast<int>(0xFF000000)), read);
        }
        else
        {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 12));
            pixels = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1), unpacked);
        }
        const Lanes lanes = Spread(pixels);
        __m256i bytes;
        if constexpr (OneGray)
            bytes = Bytes(WeighOnce8(lanes, weights[0]));
        else
            bytes = Bytes(Weigh8(lanes, weights[0]), Weigh8(lanes, weights[1]), Weigh8(lanes, weights[2]));
        const __m256i mixed = _mm256_shuffle_epi8(bytes, interleave);
        if constexpr (Channels == 4)
        {
            const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel),
                                _mm256_or_si256(mixed, _mm256_and_si256(read, alpha)));
        }
        else
        {
            // The 24 bytes only: the next group's read would wait for a store that overlapped it.
            const __m256i packed = _mm256_permutevar8x32_epi32(mixed, twelveOfEach);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm256_castsi256_si128(packed));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel + 16), _mm256_extracti128_si256(packed, 1));
        }
    }
    return 8 * eights;
}

} // namespace

int MixBytesAvx2(const MixPlan& plan, std::uint8_t* pixel, int count)
{
    if (plan.channels == 4)
        return plan.oneGray ? MixInEights<4, true>(plan, pixel, count) : MixInEights<4, false>(plan, pixel, count);
    return plan.oneGray ? MixInEights<3, true>(plan, pixel, count) : MixInEights<3, false>(plan, pixel, count);
}

} // namespace imaging
