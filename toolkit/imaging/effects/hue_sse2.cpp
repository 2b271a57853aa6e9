// Hue and saturation for SSE2, which every processor has that the product runs on: four pixels at a time, with the
// compiler making what SSE2 lacks (the minimum and maximum of 32-bit lanes, their product) out of what it has.

#include "toolkit/imaging/effects/hue_lanes.h"

#include <emmintrin.h>

namespace imaging::hexcone {
namespace {

struct Sse2
{
    typedef int Ints __attribute__((vector_size(16)));
    typedef unsigned Unsigned __attribute__((vector_size(16)));
    typedef float Floats __attribute__((vector_size(16)));
    static constexpr int kPixels = 4;

    // A 16-byte read of 24-bit pixels, so six must lie ahead.
    static int Groups(int count, int channels) { return (channels == 4 ? count : count < 2 ? 0 : count - 2) / 4; }

    // The first pixel of each 64-bit half, and the second.
    static __m128i FirstOfPair() { return _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF); }
    static __m128i SecondOfPair() { return _mm_set_epi32(0x00FFFFFF, 0, 0x00FFFFFF, 0); }

    // A pixel in each lane, its samples at places 0 to 2 (and 3).
    static Ints Read(const std::uint8_t* pixel, int channels)
    {
        const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        if (channels == 4)
            return reinterpret_cast<Ints>(read);
        const __m128i pairs = _mm_unpacklo_epi64(read, _mm_srli_si128(read, 6));
        return reinterpret_cast<Ints>(
            _mm_or_si128(_mm_and_si128(pairs, FirstOfPair()), _mm_and_si128(_mm_slli_epi64(pairs, 8), SecondOfPair())));
    }

    // Writes the samples at places 0 to 2 only, and for 24-bit pixels no byte past the group.
    static void Write(std::uint8_t* pixel, int channels, Ints places, Ints read)
    {
        if (channels == 4)
        {
            const Ints kept = read & static_cast<int>(0xFF000000);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), reinterpret_cast<__m128i>(places | kept));
            return;
        }
        const __m128i pixels = reinterpret_cast<__m128i>(places);
        const __m128i pairs = _mm_or_si128(_mm_and_si128(pixels, FirstOfPair()),
                                           _mm_srli_epi64(_mm_and_si128(pixels, SecondOfPair()), 8));
        const __m128i packed = _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_unpackhi_epi64(pairs, pairs), 6));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), packed);
        const int last = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
        __builtin_memcpy(pixel + 8, &last, sizeof last);
    }
};

} // namespace

int TurnHuesSse2(std::uint8_t* pixel, int count, const ByteLayout& layout, int turn)
{
    return RecolorGroups<Sse2>(pixel, count, layout,
                               [=](const Channels<Sse2::Ints>& color) { return TurnHue<Sse2>(color, turn); });
}

int SaturateSse2(std::uint8_t* pixel, int count, const ByteLayout& layout, unsigned wanted)
{
    return RecolorGroups<Sse2>(pixel, count, layout, [=](const Channels<Sse2::Ints>& color) {
        return Saturate<Sse2>(color, static_cast<int>(wanted));
    });
}

} // namespace imaging::hexcone
