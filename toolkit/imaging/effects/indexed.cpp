#include "toolkit/imaging/effects/indexed.h"

#include <functional>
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

PixelWriter::PixelWriter(Image& image) : m_image(image)
{
    if (image.GetFormat().IsIndexed())
        m_matcher.emplace(image.GetPalette());
}

void PixelWriter::Write(int x, int y, std::span<const Pixel> pixels)
{
    if (!m_matcher)
        return m_image.Write(x, y, pixels);
    std::ranges::transform(pixels, m_image.Row(y) + x,
                           [this](Pixel pixel) { return m_matcher->Nearest(Narrow(pixel)).index; });
}

} // namespace imaging
