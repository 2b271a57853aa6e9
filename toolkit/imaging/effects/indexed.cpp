#include "toolkit/imaging/effects/indexed.h"

#include "toolkit/imaging/quantize.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <tuple>

namespace imaging {
namespace {

using IndexMap = std::array<std::uint8_t, Palette::kCapacity>;

// Programs that read a gray image's indices as its levels rely on its palette staying what it is.
bool KeepsGrayPalette(const Palette& palette, const Palette& recolored)
{
    return palette.IsGray() &&
           std::ranges::all_of(recolored.Colors(), [&](Rgb color) { return palette[palette.Nearest(color)] == color; });
}

void Reindex(Image& image, const IndexMap& map)
{
    Progress unobserved;
    image.ForEachRun(unobserved, [&](int y, int begin, int end) {
        for (std::uint8_t& index : std::span(image.Row(y) + begin, end - begin))
            index = map[index];
    });
}

} // namespace

PaletteBudget::PaletteBudget(const Image& image, Progress& progress)
    : m_palette(image.GetPalette()), m_capacity(1 << image.GetFormat().bitsPerPixel)
{
    for (int y = 0; y < image.Height(); ++y)
    {
        progress.Report(y, image.Height());
        const std::uint8_t* const indices = image.Row(y);
        const std::uint8_t* const inside = image.HasRegion() ? image.Region().Row(y) : nullptr;
        for (int x = 0; x < image.Width(); ++x)
        {
            if (!inside || inside[x])
                ++m_usesInside[indices[x]];
            else
                m_taken[indices[x]] = true;
        }
    }
}

std::uint8_t PaletteBudget::Claim(Rgb color)
{
    const std::uint8_t nearest = m_palette.Nearest(color);
    if (m_palette[nearest] == color)
        return Take(nearest, color);
    for (int index = 0; index < m_capacity; ++index)
        if (!m_taken[index])
            return Take(index, color);
    return nearest;
}

std::uint8_t PaletteBudget::Take(int index, Rgb color)
{
    while (m_palette.Size() <= index)
        m_palette.Add({});
    const auto entry = static_cast<std::uint8_t>(index);
    m_taken[entry] = true;
    m_palette[entry] = color;
    return entry;
}

void RecolorIndexed(Image& image, const Palette& recolored, Progress& progress)
{
    if (!image.HasRegion() && !KeepsGrayPalette(image.GetPalette(), recolored))
    {
        progress.Report(0, 1);
        image.GetPalette() = recolored;
        return;
    }

    PaletteBudget budget(image, progress);
    IndexMap byUse;
    std::iota(byUse.begin(), byUse.end(), std::uint8_t{0});
    // Colors that stay come first, so that no other takes their entry.
    std::ranges::sort(byUse, std::greater{}, [&](std::uint8_t index) {
        return std::tuple(recolored[index] == image.GetPalette()[index], budget.UsesInside(index), index);
    });

    IndexMap map{};
    for (const std::uint8_t index : byUse)
        if (budget.UsesInside(index) > 0)
            map[index] = budget.Claim(recolored[index]);
    image.GetPalette() = budget.GetPalette();
    Reindex(image, map);
}

int PaletteBudget::FreeEntries() const
{
    return static_cast<int>(std::count(m_taken.begin(), m_taken.begin() + m_capacity, false));
}

PixelWriter::PixelWriter(Image& image) : m_image(image) {}

void PixelWriter::Write(int x, int y, std::span<const Pixel> pixels)
{
    if (!m_image.GetFormat().IsIndexed())
        return m_image.Write(x, y, pixels);
    m_runs.push_back({x, y, m_colors.size(), static_cast<int>(pixels.size())});
    std::ranges::transform(pixels, std::back_inserter(m_colors), [](Pixel pixel) { return Narrow(pixel); });
}

void PixelWriter::Finish()
{
    if (m_runs.empty())
        return;
    Progress unobserved;
    PaletteBudget budget(m_image, unobserved);

    // A color that some entry has already keeps it, which also leaves a gray ramp as it is when the colors are gray.
    ColorMatcher before(m_image.GetPalette());
    std::array<bool, Palette::kCapacity> kept{};
    std::vector<Rgb> lacking;
    for (const Rgb color : m_colors)
    {
        const ColorMatcher::Match match = before.Nearest(color);
        if (match.color == color)
            kept[match.index] = true;
        else
            lacking.push_back(color);
    }
    for (int index = 0; index < Palette::kCapacity; ++index)
        if (kept[index])
            budget.Claim(m_image.GetPalette()[static_cast<std::uint8_t>(index)]);

    if (!lacking.empty() && budget.FreeEntries() > 0)
    {
        // The pixels themselves, not their distinct colors, so that the colors of large areas weigh the most.
        Image lackingPixels(static_cast<int>(lacking.size()), 1, Format::Of(24, kOrderRgb));
        std::uint8_t* sample = lackingPixels.Row(0);
        for (const Rgb color : lacking)
            sample = std::ranges::copy(std::array{color.r, color.g, color.b}, sample).out;
        const ChosenColors chosen = ChooseColors(lackingPixels, budget.FreeEntries(), Rendering::Nearest, unobserved);
        for (const Rgb color : chosen.palette.Colors())
            budget.Claim(color);
    }

    m_image.GetPalette() = budget.GetPalette();
    ColorMatcher matcher(m_image.GetPalette());
    for (const Run& run : m_runs)
    {
        const std::span colors = std::span(m_colors).subspan(run.first, run.count);
        std::ranges::transform(colors, m_image.Row(run.y) + run.x,
                               [&](Rgb color) { return matcher.Nearest(color).index; });
    }
    m_runs.clear();
    m_colors.clear();
}

} // namespace imaging
