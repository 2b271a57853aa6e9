/*
 * Recolors palette images by sharing out palette entries and then pointing pixels at them.
 * RecolorIndexed either swaps the whole palette or counts the pixels in a PaletteBudget, claims
 * entries for the new colors and remaps the indices. PixelWriter takes new pixels in two passes:
 * the first only tallies colors, EndPass builds a palette from the tally, and the second writes
 * indices. In both, the budget is counted before any index changes.
 */
#include "toolkit/imaging/effects/indexed.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>

namespace imaging {
namespace {

using IndexMap = std::array<std::uint8_t, Palette::kCapacity>;

// One of 1 << bits slots for a key, spread by Fibonacci hashing.
std::uint32_t SlotOf(std::uint64_t key, int bits)
{
    constexpr std::uint32_t kGoldenRatio = 0x9E3779B1;
    // The product wraps at 32 bits and its top bits pick the slot, so bits must be at least 1.
    return static_cast<std::uint32_t>(key) * kGoldenRatio >> (32 - bits);
}

// Programs that read a gray image's indices as its levels rely on its palette staying what it is.
bool KeepsGrayPalette(const Palette& palette, const Palette& recolored)
{
    return palette.IsGray() &&
           std::ranges::all_of(recolored.Colors(), [&](Rgb color) { return palette[palette.Nearest(color)] == color; });
}

void Reindex(Image& image, const IndexMap& map)
{
    // Not the caller's progress: the palette is already replaced, so a stop between runs would
    // leave old indices with new colors.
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
    // The palette searched has the earlier claims in it, so two old entries that turn the same
    // color share one.
    if (m_palette[nearest] == color)
        return Take(nearest, color);
    for (int index = 0; index < m_capacity; ++index)
        if (!m_taken[index])
            return Take(index, color);
    return nearest;
}

std::uint8_t PaletteBudget::Take(int index, Rgb color)
{
    // The palette may be shorter than its format allows: with 10 entries, taking index 12 adds 10,
    // 11 and 12.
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
        // The order is descending: an unchanged color with 1 pixel precedes a changed one with
        // 1000. The index settles ties, so the result is repeatable.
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
    // A 16-color image has only 16 entries to give, so flags past the capacity must not count as
    // free.
    return static_cast<int>(std::count(m_taken.begin(), m_taken.begin() + m_capacity, false));
}

PixelWriter::Entries::Entries(const Palette& palette)
{
    for (int index = 0; index < palette.Size(); ++index)
    {
        const std::uint64_t key = Occupied(palette[static_cast<std::uint8_t>(index)]);
        std::uint32_t slot = SlotOf(key, kSlotBits);
        // Probing ends at a free slot or the same color, and only a free one is filled, so
        // duplicates keep the lowest index.
        while (m_slots[slot] != 0 && m_slots[slot] >> 8 != key)
            slot = (slot + 1) % m_slots.size();
        if (m_slots[slot] == 0)
            m_slots[slot] = key << 8 | index;
    }
}

int PixelWriter::Entries::Find(Rgb color) const
{
    const std::uint64_t key = Occupied(color);
    // At most 256 of the 1024 slots are filled, so the search for an absent color ends at a free
    // one.
    for (std::uint32_t slot = SlotOf(key, kSlotBits);; slot = (slot + 1) % m_slots.size())
    {
        if (m_slots[slot] == 0)
            return -1;
        if (m_slots[slot] >> 8 == key)
            return static_cast<int>(m_slots[slot] & 0xFF);
    }
}

PixelWriter::PixelWriter(Image& image) : m_image(image), m_isTallying(image.GetFormat().IsIndexed()) {}

PixelWriter::~PixelWriter() = default;

void PixelWriter::Write(int x, int y, std::span<const Pixel> pixels)
{
    if (!m_image.GetFormat().IsIndexed())
        return m_image.Write(x, y, pixels);
    if (m_isTallying && !m_hasPixels)
    {
        m_entries.emplace(m_image.GetPalette());
        m_lacking.emplace();
    }
    m_hasPixels = true;
    if (!m_isTallying)
    {
        std::ranges::transform(pixels, m_image.Row(y) + x, [&](Pixel pixel) { return NearestEntry(Narrow(pixel)); });
        return;
    }
    // A color that some entry has already keeps it, which also leaves a gray ramp as it is when the colors are gray.
    m_run.clear();
    for (const Pixel pixel : pixels)
    {
        const Rgb color = Narrow(pixel);
        if (const int entry = m_entries->Find(color); entry >= 0)
            m_kept[entry] = true;
        else
            m_run.push_back(color);
    }
    m_lacking->Add(m_run);
}

std::uint8_t PixelWriter::NearestEntry(Rgb color)
{
    const std::uint64_t key = Occupied(color);
    std::uint64_t& slot = m_recent[SlotOf(key, kRecentBits)];
    // A clash simply overwrites the slot. Bit 24 of the key keeps even black from matching a
    // zeroed slot.
    if (slot >> 8 != key)
        slot = key << 8 | m_matcher->Nearest(color).index;
    return static_cast<std::uint8_t>(slot);
}

bool PixelWriter::EndPass()
{
    // Without pixels the palette stays untouched; after the second pass no third is asked for.
    if (!m_isTallying || !m_hasPixels)
        return false;
    m_isTallying = false;
    Progress unobserved;
    // The first pass wrote no index, so this still counts the image's old pixels.
    PaletteBudget budget(m_image, unobserved);
    // Entries that new pixels match exactly are claimed first, or chosen colors could overwrite
    // them.
    for (int index = 0; index < Palette::kCapacity; ++index)
        if (m_kept[index])
            budget.Claim(m_image.GetPalette()[static_cast<std::uint8_t>(index)]);
    // Weighed by their pixels, not as distinct colors, so that the colors of large areas weigh the most.
    if (budget.FreeEntries() > 0)
    {
        const ChosenColors chosen = m_lacking->Choose(budget.FreeEntries());
        for (const Rgb color : chosen.palette.Colors())
            budget.Claim(color);
    }
    m_lacking.reset();
    m_entries.reset();
    m_image.GetPalette() = budget.GetPalette();
    // The matcher needs the finished palette, and NearestEntry needs the cache sized and zeroed.
    m_matcher.emplace(m_image.GetPalette());
    m_recent.assign(std::size_t{1} << kRecentBits, 0);
    return true;
}

} // namespace imaging
