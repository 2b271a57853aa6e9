// The kernels for SSSE3, whose shuffle of bytes takes the channels of four 3- or 4-byte pixels apart in one step and
// spreads one byte a pixel over the channels of sixteen.

#include "toolkit/imaging/effects/equalize_bytes.h"

#include <tmmintrin.h>

namespace imaging::equalizing {
namespace {

// For the four pixels at the start of 16 bytes, the shuffles that give each 32-bit lane red and blue as two 16-bit
// words, and green twice.
struct LumaShuffles
{
    __m128i redAndBlue;
    __m128i greens;
};

LumaShuffles LumaShufflesFor(ByteLayout layout)
{
    alignas(16) std::int8_t redAndBlue[16];
    alignas(16) std::int8_t greens[16];
    for (int pixel = 0; pixel < 4; ++pixel)
    {
        const int first = pixel * layout.step;
        const std::int8_t lane[] = {static_cast<std::int8_t>(first + layout.red), -1,
                                    static_cast<std::int8_t>(first + 2 - layout.red), -1};
        for (int byte = 0; byte < 4; ++byte)
        {
            redAndBlue[4 * pixel + byte] = lane[byte];
            greens[4 * pixel + byte] = byte % 2 == 0 ? static_cast<std::int8_t>(first + 1) : -1;
        }
    }
    return {_mm_load_si128(reinterpret_cast<const __m128i*>(redAndBlue)),
            _mm_load_si128(reinterpret_cast<const __m128i*>(greens))};
}

// The bins of four lumas, in the low bytes of 32-bit lanes.
__m128i LumaBinsOfFour(__m128i bytes, const LumaShuffles& shuffles)
{
    const __m128i redAndBlue =
        _mm_madd_epi16(_mm_shuffle_epi8(bytes, shuffles.redAndBlue), _mm_set1_epi32(kLumaRed | kLumaBlue << 16));
    const __m128i greens =
        _mm_madd_epi16(_mm_shuffle_epi8(bytes, shuffles.greens), _mm_set1_epi32(kHalfGreen | kHalfGreen << 16));
    const __m128i sums = _mm_add_epi32(redAndBlue, greens);
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(sums, 8), sums), _mm_set1_epi32(32768)), 24);
}

// For each 16 bytes of sixteen pixels, the shuffle that takes each channel's byte of the pixel's one byte, and zero for
// alpha.
struct Spreads
{
    __m128i of[4];
};

Spreads SpreadsFor(ByteLayout layout)
{
    Spreads spreads;
    for (int part = 0; part < layout.step; ++part)
    {
        alignas(16) std::int8_t shuffle[16];
        for (int byte = 0; byte < 16; ++byte)
        {
            const int at = 16 * part + byte;
            shuffle[byte] = at % layout.step < 3 ? static_cast<std::int8_t>(at / layout.step) : -1;
        }
        spreads.of[part] = _mm_load_si128(reinterpret_cast<const __m128i*>(shuffle));
    }
    return spreads;
}

} // namespace

void LumaBinsSsse3(const std::uint8_t* pixels, int count, ByteLayout layout, std::uint8_t* bins)
{
    const LumaShuffles shuffles = LumaShufflesFor(layout);
    const int step = layout.step;
    int x = 0;
    // Eight a time, in two loads of 16 bytes of which the last may reach past the eighth pixel.
    for (; (x + 4) * step + 16 <= count * step; x += 8)
    {
        const __m128i first =
            LumaBinsOfFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x * step)), shuffles);
        const __m128i second =
            LumaBinsOfFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + (x + 4) * step)), shuffles);
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bins + x), packed);
    }
    for (; x < count; ++x)
        bins[x] = LumaBin(pixels + x * step, layout.red);
}

void SpreadGreysSsse3(const std::uint8_t* greys, int count, ByteLayout layout, const std::uint8_t* from,
                      std::uint8_t* to)
{
    const Spreads spreads = SpreadsFor(layout);
    const int step = layout.step;
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000));
    int x = 0;
    for (; x + 16 <= count; x += 16)
    {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(greys + x));
        for (int part = 0; part < step; ++part)
        {
            __m128i bytes = _mm_shuffle_epi8(sixteen, spreads.of[part]);
            const int at = x * step + 16 * part;
            if (step == 4)
                bytes = _mm_or_si128(
                    bytes, _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)), alpha));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), bytes);
        }
    }
    for (; x < count; ++x)
    {
        std::uint8_t* const pixel = to + x * step;
        pixel[0] = pixel[1] = pixel[2] = greys[x];
        if (step == 4)
            pixel[3] = from[x * step + 3];
    }
}

void MoveLevelsSsse3(const std::uint16_t* moves, int count, ByteLayout layout, const std::uint8_t* from,
                     std::uint8_t* to)
{
    const Spreads spreads = SpreadsFor(layout);
    const int step = layout.step;
    const __m128i low = _mm_set1_epi16(0xFF);
    int x = 0;
    for (; x + 16 <= count; x += 16)
    {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(moves + x));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(moves + x + 8));
        const __m128i ups = _mm_packus_epi16(_mm_and_si128(first, low), _mm_and_si128(second, low));
        const __m128i downs = _mm_packus_epi16(_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8));
        for (int part = 0; part < step; ++part)
        {
            const int at = x * step + 16 * part;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
            const __m128i up = _mm_adds_epu8(bytes, _mm_shuffle_epi8(ups, spreads.of[part]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at),
                             _mm_subs_epu8(up, _mm_shuffle_epi8(downs, spreads.of[part])));
        }
    }
    for (; x < count; ++x)
    {
        const int move = (moves[x] & 0xFF) - (moves[x] >> 8);
        for (int channel = 0; channel < 3; ++channel)
        {
            const int level = from[x * step + channel] + move;
            to[x * step + channel] = static_cast<std::uint8_t>(level < 0 ? 0 : level > 255 ? 255 : level);
        }
        if (step == 4)
            to[x * step + 3] = from[x * step + 3];
    }
}

} // namespace imaging::equalizing
