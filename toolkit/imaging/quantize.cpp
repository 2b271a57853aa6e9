#include "toolkit/imaging/quantize.h"

#include <numeric>
#include <vector>

namespace imaging {
namespace {

constexpr int kChannels = std::size(kRgbChannels);

// A colour, and how many pixels it stands for.
struct Swatch
{
    Rgb color;
    std::uint32_t pixels;
};

// The different colours of an image, for as long as they are few.
class ColorSet
{
public:
    explicit ColorSet(int limit) : m_limit(limit) { m_slots.fill(kFree); }

    bool HasOverflowed() const { return m_overflowed; }
    const Palette& Colors() const { return m_colors; }

    void Add(std::span<const Rgb> colors)
    {
        for (auto color = colors.begin(); color != colors.end() && !m_overflowed; ++color)
        {
            const std::uint32_t key = ToColorRef(*color);
            std::uint32_t slot = key * kGoldenRatio >> (32 - kSlotBits);
            while (m_slots[slot] != key && m_slots[slot] != kFree)
                slot = (slot + 1) % m_slots.size();
            if (m_slots[slot] == key)
                continue;
            m_slots[slot] = key;
            m_overflowed = m_colors.Size() == m_limit;
            if (!m_overflowed)
                m_colors.Add(*color);
        }
    }

private:
    static constexpr int kSlotBits = 11;
    static constexpr std::uint32_t kFree = ~0u;
    static constexpr std::uint32_t kGoldenRatio = 0x9E3779B1;

    int m_limit;
    bool m_overflowed = false;
    Palette m_colors;
    std::array<std::uint32_t, 1 << kSlotBits> m_slots;
};

// Counts colours by the top six bits of their channels, and keeps the mean of each bin.
class Histogram
{
public:
    void Add(std::span<const Rgb> colors)
    {
        for (const Rgb color : colors)
        {
            Bin& bin =
                m_bins[(color.r / kBinSide * kBinsPerAxis + color.g / kBinSide) * kBinsPerAxis + color.b / kBinSide];
            ++bin.pixels;
            bin.remainders[0] += color.r % kBinSide;
            bin.remainders[1] += color.g % kBinSide;
            bin.remainders[2] += color.b % kBinSide;
        }
    }

    std::vector<Swatch> Swatches() const
    {
        std::vector<Swatch> swatches;
        for (unsigned index = 0; index < m_bins.size(); ++index)
        {
            const Bin& bin = m_bins[index];
            if (bin.pixels == 0)
                continue;
            const auto mean = [&](unsigned position, int channel) {
                return static_cast<std::uint8_t>(position % kBinsPerAxis * kBinSide +
                                                 (bin.remainders[channel] + bin.pixels / 2) / bin.pixels);
            };
            swatches.push_back(
                {{mean(index / kBinsPerAxis / kBinsPerAxis, 0), mean(index / kBinsPerAxis, 1), mean(index, 2)},
                 bin.pixels});
        }
        return swatches;
    }

private:
    static constexpr unsigned kBinSide = 4;
    static constexpr unsigned kBinsPerAxis = 256 / kBinSide;

    struct Bin
    {
        std::uint32_t pixels;
        std::uint32_t remainders[kChannels];
    };
    std::vector<Bin> m_bins = std::vector<Bin>(kBinsPerAxis * kBinsPerAxis * kBinsPerAxis);
};

// Swatches that one palette entry stands for.
class Group
{
public:
    explicit Group(std::span<Swatch> swatches) : m_swatches(swatches)
    {
        std::int64_t squares[kChannels]{};
        for (const Swatch& swatch : swatches)
        {
            m_pixels += swatch.pixels;
            for (int channel = 0; channel < kChannels; ++channel)
            {
                const unsigned value = swatch.color.*kRgbChannels[channel];
                m_sums[channel] += std::uint64_t{swatch.pixels} * value;
                squares[channel] += std::uint64_t{swatch.pixels} * (value * value);
            }
        }
        for (int channel = 0; channel < kChannels; ++channel)
        {
            const std::int64_t mean = Mean().*kRgbChannels[channel];
            m_errors[channel] = squares[channel] - 2 * mean * m_sums[channel] + mean * mean * m_pixels;
        }
    }

    Rgb Mean() const
    {
        const auto mean = [this](int channel) {
            return static_cast<std::uint8_t>((m_sums[channel] + m_pixels / 2) / m_pixels);
        };
        return {mean(0), mean(1), mean(2)};
    }

    // The squared error of showing every pixel as the mean. Only a group of one colour has none.
    std::int64_t SquaredError() const { return std::reduce(m_errors.begin(), m_errors.end()); }

    // Cuts at the mean of the channel that varies most.
    std::pair<Group, Group> Split() const
    {
        const auto channel = std::ranges::max_element(m_errors) - m_errors.begin();
        const std::int64_t mean = m_sums[channel] / m_pixels;
        const auto upper = std::ranges::partition(
            m_swatches, [=](const Swatch& swatch) { return swatch.color.*kRgbChannels[channel] <= mean; });
        return {Group({m_swatches.begin(), upper.begin()}), Group(upper)};
    }

private:
    std::span<Swatch> m_swatches;
    std::int64_t m_pixels = 0;
    std::array<std::int64_t, kChannels> m_sums{};
    std::array<std::int64_t, kChannels> m_errors{};
};

Palette Reduce(std::vector<Swatch> swatches, int limit)
{
    std::vector<Group> groups{Group(swatches)};
    while (std::ssize(groups) < limit)
    {
        Group& worst = *std::ranges::max_element(groups, {}, &Group::SquaredError);
        if (worst.SquaredError() == 0)
            break;
        const auto [lower, upper] = worst.Split();
        worst = lower;
        groups.push_back(upper);
    }

    Palette palette;
    for (const Group& group : groups)
        palette.Add(group.Mean());
    return palette;
}

} // namespace

ChosenColors ChooseColors(const Image& image, int limit, Progress& progress)
{
    ColorSet own(limit);
    Histogram histogram;
    std::vector<Rgb> row(image.Width());
    for (int y = 0; y < image.Height(); ++y)
    {
        progress.Report(y, image.Height());
        image.Read(0, y, row);
        own.Add(row);
        histogram.Add(row);
    }

    Palette palette = own.HasOverflowed() ? Reduce(histogram.Swatches(), limit) : own.Colors();
    std::ranges::sort(palette.Colors(), {},
                      [](Rgb color) { return Luma(color.r, color.g, color.b) << 24 | ToColorRef(color); });
    return {palette, !own.HasOverflowed()};
}

} // namespace imaging
