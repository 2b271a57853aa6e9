#pragma once

// Effects on palette images, where a color exists only if the palette has an entry for it.

#include "toolkit/imaging/color_matcher.h"
#include "toolkit/imaging/image.h"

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

// Image::Write for many pixels of the region. A palette image takes them only at Finish: the colors that it lacks then
// share out the entries that no pixel outside uses, chosen for them as a palette is for a picture, and every pixel
// takes the nearest entry.
class PixelWriter
{
public:
    explicit PixelWriter(Image& image);

    void Write(int x, int y, std::span<const Pixel> pixels);
    void Finish();

private:
    struct Run
    {
        int x;
        int y;
        std::size_t first; // in m_colors
        int count;
    };

    Image& m_image;
    std::vector<Run> m_runs;
    std::vector<Rgb> m_colors;
};

} // namespace imaging
