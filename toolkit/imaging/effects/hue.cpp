#include "toolkit/imaging/effects/hue.h"

#include "toolkit/imaging/effects/hue_kernels.h"
#include "toolkit/imaging/effects/recolor.h"
#include "toolkit/imaging/effects/tone.h"
#include "toolkit/imaging/simd_level.h"

#include <array>
#include <cstdlib>

// Neighboring pixels differ too much for a processor to predict branches on them, so these formulas avoid them.

namespace imaging {
namespace {

using hexcone::kFractionBits;
using hexcone::kGainBits;
using hexcone::kOne;
using hexcone::kSector;
using hexcone::kTurn;

// part / whole, for part <= whole. Nothing of nothing is 0.
unsigned Fraction(unsigned part, unsigned whole)
{
    return ((part << kFractionBits) + whole / 2) / std::max(whole, 1u);
}

// 2^32 / whole, rounded up: for a whole of a byte, multiplying by it and dropping 32 bits divides a numerator of
// up to 24 bits exactly, since the excess stays below 1/256 and the fraction of a true quotient below 1 - 1/255.
constexpr auto kByteReciprocals = [] {
    std::array<std::uint64_t, 256> reciprocals{};
    for (unsigned whole = 1; whole < reciprocals.size(); ++whole)
        reciprocals[whole] = (std::uint64_t{1} << 32) / whole + 1;
    return reciprocals;
}();

// Fraction, without a division, for channels of a byte.
unsigned ByteFraction(unsigned part, unsigned whole)
{
    return static_cast<unsigned>((((part << kFractionBits) + whole / 2) * kByteReciprocals[whole]) >> 32);
}

int Scale(unsigned level, unsigned fraction)
{
    return static_cast<int>((level * fraction + kOne / 2) >> kFractionBits);
}

int WrapOnce(int hue)
{
    return static_cast<int>(std::min<unsigned>(hue, hue - kTurn));
}

// A color as its hue, its highest channel and the distance from there to its lowest.
struct Hexcone
{
    int hue;
    int value;
    int chroma;
};

// Both are inlined into the per-pixel loops: a call for each pixel costs as much as the arithmetic.
template <int Top>
[[gnu::always_inline]] inline Hexcone ToHexcone(Color<Top> color)
{
    const int high = std::max(color.r, std::max(color.g, color.b));
    const int low = std::min(color.r, std::min(color.g, color.b));
    const int middle = color.r + color.g + color.b - high - low;

    // The order of the channels names the sector. The middle one rises through the even sectors and falls in the odd.
    static constexpr int kSectorByOrder[] = {0, 1, 5, 0, 0, 2, 4, 3};
    const int sector = kSectorByOrder[(color.r < color.g) | (color.g < color.b) << 1 | (color.r < color.b) << 2];
    const int rise = static_cast<int>(Top == kFullByte ? ByteFraction(middle - low, high - low)
                                                       : Fraction(middle - low, high - low));
    const int falls = sector & 1;
    return {WrapOnce((sector + falls) * kSector + (1 - 2 * falls) * rise), high, high - low};
}

// The hue may be a full turn.
template <int Top>
[[gnu::always_inline]] inline Color<Top> FromHexcone(Hexcone color)
{
    const auto fade = [](int distance) { return std::min(std::max(distance - kSector, 0), kSector); };
    return {color.value - Scale(color.chroma, fade(3 * kSector - std::abs(color.hue - 3 * kSector))),
            color.value - Scale(color.chroma, fade(std::abs(color.hue - 2 * kSector))),
            color.value - Scale(color.chroma, fade(std::abs(color.hue - 4 * kSector)))};
}

// A caller's table as a curve over 0..full. It holds how far each entry moves its level, so that whatever is lost in
// finding the place in the table, the identity stays exact.
class Shifts
{
public:
    Shifts(std::span<const int> table, int full)
        : m_shifts(table.size() + 1), m_full(full), m_entriesPerLevel(((table.size() - 1ull) << 32) / full + 1)
    {
        const int last = static_cast<int>(table.size()) - 1;
        for (int index = 0; index <= last; ++index)
            m_shifts[index] = static_cast<int>(std::int64_t{std::clamp(table[index], 0, last) - index} * full / last);
    }

    unsigned PlaceOf(unsigned level) const
    {
        return static_cast<unsigned>(std::uint64_t{level} * m_entriesPerLevel >> (32 - kFractionBits));
    }

    // The entry of the caller's table that a place falls in.
    static unsigned EntryAt(unsigned place) { return place >> kFractionBits; }

    int Apply(int level) const { return ApplyAt(level, PlaceOf(level)); }

    const int* Data() const { return m_shifts.data(); }
    std::uint32_t EntriesPerLevel() const { return m_entriesPerLevel; }

    int ApplyAt(int level, unsigned place) const
    {
        const int* const shift = &m_shifts[place >> kFractionBits];
        const std::int64_t between = std::int64_t{shift[1] - shift[0]} * static_cast<int>(place % kOne);
        return std::min(std::max(level + shift[0] + static_cast<int>(between >> kFractionBits), 0), m_full);
    }

private:
    std::vector<int> m_shifts;
    int m_full;
    std::uint32_t m_entriesPerLevel;
};

// A kernel of hexcone's for 8-bit pixels: it does what it can of a run and answers how many pixels that was.
template <class Parameter>
using ByteKernel = int(std::uint8_t* pixel, int count, const hexcone::ByteLayout& layout, Parameter parameter);

// Recolors 8-bit pixels with the widest kernel that the processor allows and the ends of runs with the formula, which
// gives the same; other images with the formula alone.
template <class Parameter, class Formula>
void RecolorWith(const SimdKernels<ByteKernel<Parameter>>& kernels, Parameter parameter, Image& image,
                 Progress& progress, const Formula& formula)
{
    const Format format = image.GetFormat();
    ByteKernel<Parameter>* const kernel = kernels.Choose();
    if (format.GetLayout() != Layout::Color8 || !kernel)
        return Recolor(image, progress, formula);
    const hexcone::ByteLayout layout{format.Channels(), format.RedIndex()};
    image.ForEachRun(progress, [&](int y, int begin, int end) {
        std::uint8_t* const pixel = image.Row(y) + begin * layout.channels;
        const int done = kernel(pixel, end - begin, layout, parameter);
        RecolorRun<kFullByte>(pixel + done * layout.channels, end - begin - done, format, formula);
    });
}

} // namespace

void ChangeHue(Image& image, int degrees, Progress& progress)
{
    const int turn = (degrees % 360 + 360) % 360 * kSector / 60;
    static constexpr SimdKernels<ByteKernel<int>> kKernels{
        .sse2 = hexcone::TurnHuesSse2, .sse41 = hexcone::TurnHuesSse41, .avx2 = hexcone::TurnHuesAvx2};
    RecolorWith(kKernels, turn, image, progress, [turn]<int Top>(Color<Top> color) {
        Hexcone turned = ToHexcone(color);
        turned.hue = WrapOnce(turned.hue + turn);
        return FromHexcone<Top>(turned);
    });
}

void ChangeSaturation(Image& image, int change, Progress& progress)
{
    Require(change >= -kPerMille && change <= kPerMille);
    const unsigned wanted = ((kPerMille + change) << kGainBits) / kPerMille;
    static constexpr SimdKernels<ByteKernel<unsigned>> kKernels{
        .sse2 = hexcone::SaturateSse2, .sse41 = hexcone::SaturateSse41, .avx2 = hexcone::SaturateAvx2};
    RecolorWith(kKernels, wanted, image, progress, [wanted]<int Top>(Color<Top> color) {
        const unsigned high = std::max(color.r, std::max(color.g, color.b));
        const unsigned low = std::min(color.r, std::min(color.g, color.b));
        const unsigned sum = high + low;
        const unsigned room = std::min(sum, 2 * Top - sum);
        const unsigned gain = std::min(wanted, (room << kGainBits) / std::max(high - low, 1u));
        const auto spread = [&](unsigned level) {
            return static_cast<int>(((sum << kGainBits) + (2 * level - sum) * gain + kOne / 2) >> kFractionBits);
        };
        return Color<Top>{spread(color.r), spread(color.g), spread(color.b)};
    });
}

void RemapHue(Image& image, const HueTables& tables, Progress& progress)
{
    const std::size_t length = tables.value.size();
    Require(tables.mask.size() == length && tables.hue.size() == length && tables.saturation.size() == length);
    const int top = WorkingTop(image.GetFormat());
    const std::vector<int> values = ResampleTable(tables.value, top);
    const std::vector<int> mask(tables.mask.begin(), tables.mask.end());
    const Shifts hues(tables.hue, kTurn);
    const Shifts saturations(tables.saturation, kOne);

    // The new chroma of a pixel depends on its value and chroma alone. Bytes have few enough of those for a table,
    // which spares a division and a curve for each pixel.
    const auto newChroma = [&](int value, int chroma) {
        // A gray has no hue to become more of.
        const int saturation = chroma == 0 ? 0 : saturations.Apply(Fraction(chroma, value));
        return Scale(values[value], saturation);
    };
    std::vector<std::uint8_t> byteChromas;
    if (top == kFullByte)
    {
        byteChromas.resize((kFullByte + 1) * (kFullByte + 1));
        for (int value = 0; value <= kFullByte; ++value)
            for (int chroma = 0; chroma <= value; ++chroma)
                byteChromas[value << 8 | chroma] = static_cast<std::uint8_t>(newChroma(value, chroma));
    }

    const hexcone::HueRemap remap{mask.data(), hues.Data(), hues.EntriesPerLevel(), values.data(), byteChromas.data()};
    static constexpr SimdKernels<ByteKernel<const hexcone::HueRemap&>> kKernels{.sse41 = hexcone::RemapHuesSse41,
                                                                                .avx2 = hexcone::RemapHuesAvx2};
    RecolorWith<const hexcone::HueRemap&>(kKernels, remap, image, progress, [&]<int Top>(Color<Top> color) {
        const Hexcone old = ToHexcone(color);
        const unsigned place = hues.PlaceOf(old.hue);
        if (mask[Shifts::EntryAt(place)] == 0)
            return color;
        int chroma;
        if constexpr (Top == kFullByte)
            chroma = byteChromas[old.value << 8 | old.chroma];
        else
            chroma = newChroma(old.value, old.chroma);
        return FromHexcone<Top>({hues.ApplyAt(old.hue, place), values[old.value], chroma});
    });
}

} // namespace imaging
