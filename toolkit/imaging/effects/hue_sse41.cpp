// Hue and saturation for SSE4.1: four pixels at a time.

#include "toolkit/imaging/effects/hue_lanes.h"

#include <smmintrin.h>

namespace imaging::hexcone {
namespace {

struct Sse41
{
    typedef int Ints __attribute__((vector_size(16)));
    typedef unsigned Unsigned __attribute__((vector_size(16)));
    typedef float Floats __attribute__((vector_size(16)));
    static constexpr int kPixels = 4;

    // A 16-byte read of 24-bit pixels, so six must lie ahead.
    static int Groups(int count, int channels) { return (channels == 4 ? count : count < 2 ? 0 : count - 2) / 4; }

    // A pixel in each lane, its samples at places 0 to 2 (and 3).
    static Ints Read(const std::uint8_t* pixel, int channels)
    {
        const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        if (channels == 4)
            return reinterpret_cast<Ints>(read);
        return reinterpret_cast<Ints>(
            _mm_shuffle_epi8(read, _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1)));
    }

    // Writes the samples at places 0 to 2 only, and for 24-bit pixels no byte past the group: the next group's read
    // would wait for a store that overlapped it.
    static void Write(std::uint8_t* pixel, int channels, Ints places, Ints read)
    {
        if (channels == 4)
        {
            const Ints kept = read & static_cast<int>(0xFF000000);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), reinterpret_cast<__m128i>(places | kept));
            return;
        }
        const __m128i packed = _mm_shuffle_epi8(reinterpret_cast<__m128i>(places),
                                                _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), packed);
        const int last = _mm_extract_epi32(packed, 2);
        __builtin_memcpy(pixel + 8, &last, sizeof last);
    }

    // The low 32 bits of a 64-bit product shifted down by 16, of signed or unsigned lanes.
    template <bool Signed>
    static Ints ProductDown16(Ints a, Ints b)
    {
        const auto multiply = [](__m128i x, __m128i y) { return Signed ? _mm_mul_epi32(x, y) : _mm_mul_epu32(x, y); };
        const __m128i even = multiply(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b));
        const __m128i odd = multiply(_mm_srli_epi64(reinterpret_cast<__m128i>(a), 32),
                                     _mm_srli_epi64(reinterpret_cast<__m128i>(b), 32));
        return reinterpret_cast<Ints>(_mm_blend_epi16(_mm_srli_epi64(even, 16), _mm_slli_epi64(odd, 16), 0xCC));
    }
};

} // namespace

int TurnHuesSse41(std::uint8_t* pixel, int count, const ByteLayout& layout, int turn)
{
    return RecolorGroups<Sse41>(pixel, count, layout,
                                [=](const Channels<Sse41::Ints>& color) { return TurnHue<Sse41>(color, turn); });
}

int RemapHuesSse41(std::uint8_t* pixel, int count, const ByteLayout& layout, const HueRemap& remap)
{
    return RemapHues<Sse41>(pixel, count, layout, remap);
}

int SaturateSse41(std::uint8_t* pixel, int count, const ByteLayout& layout, unsigned wanted)
{
    return RecolorGroups<Sse41>(pixel, count, layout, [=](const Channels<Sse41::Ints>& color) {
        return Saturate<Sse41>(color, static_cast<int>(wanted));
    });
}

} // namespace imaging::hexcone
