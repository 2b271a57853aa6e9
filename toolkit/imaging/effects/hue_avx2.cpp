// Hue and saturation for AVX2: eight pixels at a time.

#include "toolkit/imaging/effects/hue_lanes.h"

#include <immintrin.h>

namespace imaging::hexcone {
namespace {

struct Avx2
{
    typedef int Ints __attribute__((vector_size(32)));
    typedef unsigned Unsigned __attribute__((vector_size(32)));
    typedef float Floats __attribute__((vector_size(32)));
    static constexpr int kPixels = 8;

    // The same sixteen bytes in each half, since a byte shuffle works within each.
    static __m256i EachHalf(__m128i bytes) { return _mm256_broadcastsi128_si256(bytes); }

    // Two 16-byte reads of 24-bit pixels, the second twelve bytes on, so ten pixels must lie ahead.
    static int Groups(int count, int channels) { return (channels == 4 ? count : count < 2 ? 0 : count - 2) / 8; }

    // A pixel in each lane, its samples at places 0 to 2 (and 3).
    static Ints Read(const std::uint8_t* pixel, int channels)
    {
        if (channels == 4)
            return reinterpret_cast<Ints>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel)));
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 12));
        const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
        const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
        return reinterpret_cast<Ints>(_mm256_shuffle_epi8(both, EachHalf(spread)));
    }

    // Writes the samples at places 0 to 2 only, and for 24-bit pixels no byte past the group: the next group's read
    // would wait for a store that overlapped it.
    static void Write(std::uint8_t* pixel, int channels, Ints places, Ints read)
    {
        if (channels == 4)
        {
            const Ints kept = read & static_cast<int>(0xFF000000);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), reinterpret_cast<__m256i>(places | kept));
            return;
        }
        const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
        const __m256i packed =
            _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(reinterpret_cast<__m256i>(places), EachHalf(pack)),
                                        _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel + 16), _mm256_extracti128_si256(packed, 1));
    }

    // The low 32 bits of a 64-bit product shifted down by 16, of signed or unsigned lanes.
    template <bool Signed>
    static Ints ProductDown16(Ints a, Ints b)
    {
        const auto multiply = [](__m256i x, __m256i y) {
            return Signed ? _mm256_mul_epi32(x, y) : _mm256_mul_epu32(x, y);
        };
        const __m256i even = multiply(reinterpret_cast<__m256i>(a), reinterpret_cast<__m256i>(b));
        const __m256i odd = multiply(_mm256_srli_epi64(reinterpret_cast<__m256i>(a), 32),
                                     _mm256_srli_epi64(reinterpret_cast<__m256i>(b), 32));
        return reinterpret_cast<Ints>(
            _mm256_blend_epi32(_mm256_srli_epi64(even, 16), _mm256_slli_epi64(odd, 16), 0xAA));
    }
};

} // namespace

int TurnHuesAvx2(std::uint8_t* pixel, int count, const ByteLayout& layout, int turn)
{
    return RecolorGroups<Avx2>(pixel, count, layout,
                               [=](const Channels<Avx2::Ints>& color) { return TurnHue<Avx2>(color, turn); });
}

int RemapHuesAvx2(std::uint8_t* pixel, int count, const ByteLayout& layout, const HueRemap& remap)
{
    return RemapHues<Avx2>(pixel, count, layout, remap);
}

int SaturateAvx2(std::uint8_t* pixel, int count, const ByteLayout& layout, unsigned wanted)
{
    return RecolorGroups<Avx2>(pixel, count, layout, [=](const Channels<Avx2::Ints>& color) {
        return Saturate<Avx2>(color, static_cast<int>(wanted));
    });
}

} // namespace imaging::hexcone
