#pragma once

// Effects on palette images, where a color exists only if the palette has an entry for it.

#include "toolkit/imaging/color_matcher.h"
#include "toolkit/imaging/image.h"
#include "toolkit/imaging/quantize.h"

#include <optional>
#include <vector>

namespace imaging {

// Shares out a palette's entries between the pixels outside the region, which must keep their colors, and the new
// colors of those inside.
class PaletteBudget
{
public:
    // Counts the pixels of each entry.
    PaletteBudget(const Image& image, Progress& progress);

    // How many pixels inside the region have this entry now.
    std::uint32_t UsesInside(std::uint8_t index) const { return m_usesInside[index]; }

    // An entry that has the color already, else a free one, else the nearest. So ask for what matters most first.
    std::uint8_t Claim(Rgb color);

    // How many entries no claim and no pixel outside the region has taken yet.
    int FreeEntries() const;

    // The palette with every claim in it.
    const Palette& GetPalette() const { return m_palette; }

private:
    std::uint8_t Take(int index, Rgb color);

    Palette m_palette;
    int m_capacity;
    std::array<std::uint32_t, Palette::kCapacity> m_usesInside{};
    std::array<bool, Palette::kCapacity> m_taken{};
};

// Gives every pixel inside the region the color that `recolored` has at its index. A stop leaves the image as it was.
void RecolorIndexed(Image& image, const Palette& recolored, Progress& progress);

// Image::Write for many pixels of the region, from a producer that can give the same pixels again. A palette image
// needs them twice: on the first pass the colors that it lacks are tallied, and share out the entries that no pixel
// outside uses, chosen for them as a palette is for a picture; on the second each pixel takes the nearest entry. The
// pixels themselves are never kept, so that a large image costs little more memory than itself.
class PixelWriter
{
public:
    explicit PixelWriter(Image& image);
    ~PixelWriter();

    void Write(int x, int y, std::span<const Pixel> pixels);
    // True when the pixels are wanted once more.
    bool EndPass();

private:
    // The first entry of each color of a palette, found in a step or two: cheaper than the nearest.
    class Entries
    {
    public:
        explicit Entries(const Palette& palette);
        // -1 when no entry has the color.
        int Find(Rgb color) const;

    private:
        static constexpr int kSlotBits = 10;
        std::array<std::uint64_t, 1 << kSlotBits> m_slots{}; // Occupied(color) << 8 | entry, 0 where free
    };

    // Neighbors often share a color, which is found faster among the colors written last than in the palette.
    std::uint8_t NearestEntry(Rgb color);

    // A color as a key that no slot holds while it is free.
    static std::uint64_t Occupied(Rgb color) { return std::uint64_t{1} << 24 | ToColorRef(color); }

    static constexpr int kRecentBits = 12;

    Image& m_image;
    bool m_isTallying;
    bool m_hasPixels = false;
    std::optional<Entries> m_entries;      // of the palette as it was, while tallying
    std::optional<ColorMatcher> m_matcher; // of the palette as it is, once tallied
    std::vector<std::uint64_t> m_recent;   // Occupied(color) << 8 | its nearest entry, 0 where free
    std::array<bool, Palette::kCapacity> m_kept{};
    std::optional<ColorSurvey> m_lacking;
    std::vector<Rgb> m_run; // the colors of one run that no entry has
};

// Calls produce(writer) once for each pass that the writer of the image needs, each pass taking an even share of the
// progress of the current one.
template <class Produce>
void WriteInPasses(Image& image, Progress& progress, const Produce& produce)
{
    PixelWriter writer(image);
    const auto [from, to] = progress.Pass();
    for (int pass = 0, passes = image.GetFormat().IsIndexed() ? 2 : 1;; ++pass)
    {
        progress.BeginPass(from + (to - from) * pass / passes, from + (to - from) * (pass + 1) / passes);
        produce(writer);
        if (!writer.EndPass())
            break;
    }
    progress.BeginPass(from, to);
}

} // namespace imaging
