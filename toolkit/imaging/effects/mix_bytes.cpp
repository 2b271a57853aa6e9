#include "toolkit/imaging/effects/mix_bytes.h"

#include "toolkit/imaging/simd_level.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The kernel that every processor has: the product is a 32-bit DLL, and every processor that runs a supported 32-bit
// Windows has SSE2. The wider ones are in files of their own.
#if defined(__SSE2__)
#include "toolkit/imaging/effects/mix_bytes_lanes.h"
#endif

namespace imaging {
namespace {

int ChannelAt(const Format& format, int place)
{
    return place == format.RedIndex() ? 0 : place == 1 ? 1 : 2;
}

void MixOneByOne(const MixPlan& plan, std::uint8_t* pixel, int count)
{
    for (std::uint8_t* const end = pixel + count * plan.channels; pixel != end; pixel += plan.channels)
    {
        const Color<kFullByte> color{pixel[0], pixel[1], pixel[2]};
        for (int place = 0; place < 3; ++place)
        {
            const int(&weights)[3] = plan.byPlace[place];
            pixel[place] = static_cast<std::uint8_t>(Weigh(PerChannel<int>{weights[0], weights[1], weights[2]}, color));
        }
    }
}

#if defined(__SSE2__)

// Results of four pixels back in their lanes, clamped to 0..255 by the saturating packs. Place 3 is left undefined.
__m128i Gather(__m128i place0, __m128i place1, __m128i place2)
{
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(place0, place1), _mm_packs_epi32(place2, place2));
    const __m128i first = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 4));
    const __m128i third = _mm_unpacklo_epi8(_mm_srli_si128(bytes, 8), _mm_setzero_si128());
    return _mm_unpacklo_epi16(first, third);
}

__m128i Gather(__m128i gray)
{
    const __m128i words = _mm_packs_epi32(gray, gray);
    const __m128i bytes = _mm_packus_epi16(words, words);
    const __m128i twice = _mm_unpacklo_epi8(bytes, bytes);
    return _mm_unpacklo_epi16(twice, twice);
}

// Twelve bytes of four 24-bit pixels, read as sixteen, to a pixel in each lane and back.
__m128i FirstOfPair()
{
    return _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
}

__m128i SecondOfPair()
{
    return _mm_set_epi32(0x00FFFFFF, 0, 0x00FFFFFF, 0);
}

__m128i SecondPacked()
{
    return _mm_set_epi32(0x0000FFFF, static_cast<int>(0xFF000000), 0x0000FFFF, static_cast<int>(0xFF000000));
}

__m128i Unpack(__m128i bytes)
{
    const __m128i pairs = _mm_unpacklo_epi64(bytes, _mm_srli_si128(bytes, 6));
    return _mm_or_si128(_mm_and_si128(pairs, FirstOfPair()), _mm_and_si128(_mm_slli_epi64(pairs, 8), SecondOfPair()));
}

// Writes the twelve bytes only, so that nothing past the run is touched.
void StorePacked(std::uint8_t* to, __m128i pixels)
{
    const __m128i pairs =
        _mm_or_si128(_mm_and_si128(pixels, FirstOfPair()), _mm_and_si128(_mm_srli_epi64(pixels, 8), SecondPacked()));
    const __m128i packed = _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_unpackhi_epi64(pairs, pairs), 6));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), packed);
    const int last = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
    std::memcpy(to + 8, &last, sizeof last);
}

// Mixes whole groups of four and answers how many pixels it did. A 24-bit group is read as sixteen bytes, which must
// lie inside the run, so the last two to five pixels of a run are left to the caller.
template <int Channels, bool OneGray>
int MixInFours(const MixPlan& plan, std::uint8_t* pixel, int count)
{
    const PlaceWeights weights[3] = {Split(plan.byPlace[0]), Split(plan.byPlace[1]), Split(plan.byPlace[2])};
    const int fours = Channels == 4 ? count / 4 : std::max(count - 2, 0) / 4;
    for (int group = 0; group < fours; ++group, pixel += 4 * Channels)
    {
        const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        const __m128i pixels = Channels == 4 ? read : Unpack(read);
        const Lanes lanes = Spread(pixels);
        __m128i mixed;
        if constexpr (OneGray)
            mixed = Gather(Weigh4(lanes, weights[0]));
        else
            mixed = Gather(Weigh4(lanes, weights[0]), Weigh4(lanes, weights[1]), Weigh4(lanes, weights[2]));
        if constexpr (Channels == 4)
        {
            const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel),
                             _mm_or_si128(_mm_andnot_si128(alpha, mixed), _mm_and_si128(alpha, read)));
        }
        else
            StorePacked(pixel, mixed);
    }
    return 4 * fours;
}

#endif

} // namespace

int MixBytesSse2([[maybe_unused]] const MixPlan& plan, [[maybe_unused]] std::uint8_t* pixel, [[maybe_unused]] int count)
{
#if defined(__SSE2__)
    if (plan.channels == 4)
        return plan.oneGray ? MixInFours<4, true>(plan, pixel, count) : MixInFours<4, false>(plan, pixel, count);
    return plan.oneGray ? MixInFours<3, true>(plan, pixel, count) : MixInFours<3, false>(plan, pixel, count);
#else
    return 0;
#endif
}

bool ByteMixer::Mixes(const Format& format, const MixWeights& weights)
{
    if (format.GetLayout() != Layout::Color8)
        return false;
    for (const PerChannel<int>& row : weights)
        for (const int weight : row)
            if (std::abs(weight) > kMaxWeight)
                return false;
    return true;
}

ByteMixer::ByteMixer(const Format& format, const MixWeights& weights) : m_plan{}
{
    for (int to = 0; to < 3; ++to)
        for (int from = 0; from < 3; ++from)
            m_plan.byPlace[to][from] = weights[ChannelAt(format, to)][ChannelAt(format, from)];
    m_plan.channels = format.Channels();
    m_plan.oneGray = std::equal(std::begin(m_plan.byPlace[0]), std::end(m_plan.byPlace[0]), m_plan.byPlace[1]) &&
                     std::equal(std::begin(m_plan.byPlace[1]), std::end(m_plan.byPlace[1]), m_plan.byPlace[2]);
}

void ByteMixer::Mix(std::uint8_t* pixel, int count) const
{
    static constexpr SimdKernels<int(const MixPlan&, std::uint8_t*, int)> kKernels{
        .sse2 = MixBytesSse2, .ssse3 = MixBytesSsse3, .avx2 = MixBytesAvx2};
    const int done = kKernels.Choose()(m_plan, pixel, count);
    MixOneByOne(m_plan, pixel + done * m_plan.channels, count - done);
}

} // namespace imaging
