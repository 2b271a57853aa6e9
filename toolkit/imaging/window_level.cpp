/*
 * Fills a table with the colours of a window's curve, and shows deep grey pixels through such a
 * table. Filling asks a ramp, whose curve is fixed at its knots beforehand, for one colour per
 * level. Applying first resolves the table into a colour for each possible sample, so the pixel
 * loops are plain lookups that either rewrite the samples in place or build a 24-bit image.
 */
#include "toolkit/imaging/window_level.h"

#include "toolkit/include/conversion_flags.h"

#include <cmath>
#include <vector>

namespace imaging {
namespace {

constexpr int kMaxFactor = 1000;

// Rises from 0 to 1 as t does.
double Shape(unsigned curve, int factor, double t)
{
    // Factor 0 has to leave here: each formula below would divide 0 by 0.
    if (curve == kLevelsLinear || factor == 0)
        return t;
    if (curve == kLevelsLogarithmic)
        return std::log1p(factor / 10.0 * t) / std::log1p(factor / 10.0);
    const double k = factor / 100.0;
    if (curve == kLevelsExponential)
        return std::expm1(k * t) / std::expm1(k);
    const double reach = std::tanh(k / 4);
    // A negative factor gives the inverse of the positive one's curve, steep at the ends instead
    // of the middle. Dividing by the reach brings the ends to 0 and 1. As k is at most 10 in size,
    // the reach stays short of 1 and atanh finite.
    return k > 0 ? 0.5 + std::tanh(k * (t - 0.5) / 2) / (2 * reach) : 0.5 + 2 * std::atanh((2 * t - 1) * reach) / k;
}

// The colours along a window's curve. A table is refilled for every move of a slider, so the curve is computed at a few
// knots and the entries between them in integers.
class ColorRamp
{
public:
    explicit ColorRamp(const LevelWindow& window) : m_start(window.start), m_end(window.end)
    {
        for (int knot = 0; knot <= kSegments; ++knot)
            m_knots[knot] = static_cast<int>(
                kOne * Shape(window.flags & kLevelsCurveMask, window.factor, double(knot) / kSegments) + 0.5);
    }

    // The colour at step of steps. Without steps, the ramp jumps after step 0.
    Rgb At(std::int64_t step, std::int64_t steps) const
    {
        if (step <= 0)
            return m_start;
        if (step >= steps)
            return m_end;
        // Fixed point, with kOne as 1. As step is below steps, the knot is at most 511 and knot[1]
        // exists. A quarter of the way from 0 to 255 on a straight curve gives knot 128, weight
        // 262144 and colour 64.
        const std::int64_t position = step * kSegments * kOne / steps;
        const int* const knot = &m_knots[position / kOne];
        const int weight = knot[0] + static_cast<int>((knot[1] - knot[0]) * (position % kOne) / kOne);
        const auto mix = [=](int from, int to) {
            return static_cast<std::uint8_t>((from * (kOne - weight) + to * weight + kOne / 2) / kOne);
        };
        return {mix(m_start.r, m_end.r), mix(m_start.g, m_end.g), mix(m_start.b, m_end.b)};
    }

private:
    static constexpr int kSegments = 512;
    static constexpr int kOne = 1 << 20;

    Rgb m_start;
    Rgb m_end;
    std::array<int, kSegments + 1> m_knots;
};

void Validate(const LevelWindow& window)
{
    const unsigned range = window.flags & kLevelsRangeMask;
    const unsigned curve = window.flags & kLevelsCurveMask;
    Require(range == kLevelsInside || range == kLevelsOutside);
    Require(curve >= kLevelsLinear && curve <= kLevelsSigmoid);
    Require(curve == kLevelsLinear ||
            (window.factor <= kMaxFactor && window.factor >= (curve == kLevelsLogarithmic ? 0 : -kMaxFactor)));
    // std::clamp needs ordered bounds, and low <= high keeps the width from turning negative.
    Require(window.low <= window.high && window.lowest <= window.highest);
}

// An odd entry goes to the levels from 0 up: 5 signed entries hold -2..2.
int NegativeLevels(std::size_t entries, bool isSigned)
{
    return isSigned ? static_cast<int>(entries / 2) : 0;
}

// The table's colour for each of the 65536 samples.
std::vector<Rgb> ColorsBySample(const GrayLevels& levels, std::span<const std::uint32_t> table)
{
    const int entries = static_cast<int>(table.size());
    const int negatives = NegativeLevels(entries, levels.isSigned);
    std::vector<Rgb> colors(kFullScale + 1);
    for (int sample = 0; sample <= kFullScale; ++sample)
    {
        // With 256 signed entries, level -1 reads entry 255, and -200 is clamped to -128, which is
        // entry 128.
        const int level = std::clamp(static_cast<int>(levels.RankOf(sample) - levels.RankOfZero()), -negatives,
                                     entries - negatives - 1);
        colors[sample] = FromColorRef(table[level < 0 ? entries + level : level]);
    }
    return colors;
}

void ApplyGrays(Image& image, const std::vector<Rgb>& colors, Progress& progress)
{
    std::vector<std::uint16_t> samples(colors.size());
    // The colours are all grey here, so one channel stands for three. They are written in the
    // image's own levels, not in the bits that the table was applied to.
    std::ranges::transform(colors, samples.begin(), [levels = image.GetFormat().levels](Rgb color) {
        return levels.FromFullScale(Widen(color.g));
    });
    image.ForEachRun(progress, [&, table = samples.data()](int y, int begin, int end) {
        for (std::uint16_t& sample : std::span(image.Row<std::uint16_t>(y) + begin, end - begin))
            sample = table[sample];
    });
}

Image ApplyColors(const Image& image, const std::vector<Rgb>& colors, Progress& progress)
{
    static_assert(sizeof(Rgb) == 3);
    Image result(image.Width(), image.Height(), Format::Of(24, kOrderRgb), image.View());
    for (int y = 0; y < image.Height(); ++y)
    {
        progress.Report(y, image.Height());
        Rgb* const out = result.Row<Rgb>(y);
        // The runs overwrite only the region, so the pixels outside it must be filled in first.
        if (image.HasRegion())
            image.Read(0, y, std::span(out, image.Width()));
        image.ForEachRun(y, [=, in = image.Row<std::uint16_t>(y), table = colors.data()](int begin, int end) {
            for (int x = begin; x < end; ++x)
                out[x] = table[in[x]];
        });
    }
    return result;
}

} // namespace

void FillLevelTable(std::span<std::uint32_t> table, const LevelWindow& window)
{
    Require(!table.empty());
    Validate(window);
    const ColorRamp ramp(window);
    const std::int64_t lowest = window.lowest;
    const std::int64_t low = std::clamp(window.low, window.lowest, window.highest);
    const std::int64_t width = std::clamp(window.high, window.lowest, window.highest) - low;
    const bool inside = (window.flags & kLevelsRangeMask) == kLevelsInside;

    const int entries = static_cast<int>(table.size());
    const int negatives = NegativeLevels(entries, window.flags & kLevelsSigned);
    for (int level = -negatives; level < entries - negatives; ++level)
    {
        // How far the level has come through the window. Outside mode subtracts it, so the ramp
        // pauses there: for levels 0..255 and window 100..150, levels 50, 120 and 200 are steps
        // 50, 100 and 150 of 205.
        const std::int64_t inWindow = std::clamp<std::int64_t>(level - low, 0, width);
        const Rgb color =
            inside ? ramp.At(level - low, width) : ramp.At(level - lowest - inWindow, window.highest - lowest - width);
        table[level < 0 ? entries + level : level] = ToColorRef(color);
    }
}

std::optional<Image> ApplyLevelTable(Image& image, int lowBit, int highBit, std::span<const std::uint32_t> table,
                                     Progress& progress)
{
    const Format& format = image.GetFormat();
    const GrayLevels levels{lowBit, highBit, format.levels.isSigned};
    Require(format.IsDeepGray(), kErrorBitsPerPixel);
    Require(levels.Fits(format.bitsPerPixel) && !table.empty());

    const std::vector<Rgb> colors = ColorsBySample(levels, table);
    // Fewer than 8 bits cannot tell 256 greys apart. The test looks at the resolved colours, so a
    // coloured entry that no sample reaches does not force a 24-bit result.
    if (format.levels.Bits() < 8 || !std::ranges::all_of(colors, &Rgb::IsGray))
        return ApplyColors(image, colors, progress);
    ApplyGrays(image, colors, progress);
    return std::nullopt;
}

} // namespace imaging
