#pragma once

#include "toolkit/imaging/palette.h"

#include <array>
#include <cstdint>
#include <vector>

namespace imaging {

// A threshold dither for palettes that hold a fine lattice of colours, an even grid of levels on each channel as the
// colour cubes are: each channel is thresholded between the two levels of its own axis around it, so that an area
// keeps its colour to within one rank of a step, and a pixel costs three table look-ups. Greys get the same along the
// palette's own greys, which are often finer than the grid's diagonal. Any other colour, or any colour of a palette
// without such a lattice, is left to a mix of entries.
class ColorLattice
{
public:
    static constexpr int kRanks = 64;

    explicit ColorLattice(const Palette& palette);

    bool HasGrid() const { return !m_grid.empty(); }
    bool HasGrays() const { return !m_grays.empty(); }

    // The entry for a pixel whose threshold has this rank, 0 to kRanks - 1; the lower ranks take the lighter levels.
    // The palette must have a grid.
    std::uint8_t Pick(Rgb color, int rank) const
    {
        const Step red = m_axes[0][color.r];
        const Step green = m_axes[1][color.g];
        const Step blue = m_axes[2][color.b];
        const unsigned at = red.offset + green.offset + blue.offset + (rank < red.lighter) * m_strides[0] +
                            (rank < green.lighter) * m_strides[1] + (rank < blue.lighter);
        return m_grid[at];
    }
    // The same for a grey; the palette must have greys.
    std::uint8_t PickGray(int level, int rank) const
    {
        const Step step = m_gray[level];
        return m_grays[step.offset + (rank < step.lighter)];
    }

private:
    // Where a level lies on an axis: the offset of the level below it, and how many ranks take the one above.
    struct Step
    {
        std::uint16_t offset = 0;
        std::uint16_t lighter = 0;
    };
    using Axis = std::array<Step, 256>;

    static Axis Spread(const std::vector<int>& levels, int stride);

    std::array<Axis, 3> m_axes{};
    std::array<unsigned, 2> m_strides{}; // of red and green; blue's is 1
    std::vector<std::uint8_t> m_grid;    // the entry of each point, red the slowest
    Axis m_gray{};
    std::vector<std::uint8_t> m_grays; // the entry of each grey, darkest first
};

} // namespace imaging
