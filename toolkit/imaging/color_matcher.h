#pragma once

#include "toolkit/imaging/palette.h"

#include <vector>

namespace imaging {

// Finds palette entries quickly. The colour cube is cut into cells, and a cell learns which entries matter to it when
// a colour first falls into it.
class ColorMatcher
{
public:
    struct alignas(4) Match
    {
        Rgb color;
        std::uint8_t index = 0;
    };

    explicit ColorMatcher(const Palette& palette);

    // What Palette::Nearest answers.
    Match Nearest(Rgb color);

    // An entry that is at most a cell further away than the nearest, and the colour itself if the palette has it: all
    // that error diffusion needs, since it carries the difference on.
    Match Near(unsigned red, unsigned green, unsigned blue)
    {
        const unsigned cell = CellOf(red, green, blue);
        if (m_isSettled[cell]) [[likely]]
            return m_settled[cell];
        return Settle(
            {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)});
    }

private:
    static constexpr int kCellSide = 8;
    static constexpr int kCellsPerAxis = 256 / kCellSide;
    static constexpr int kCells = kCellsPerAxis * kCellsPerAxis * kCellsPerAxis;

    struct Candidates
    {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    static unsigned CellOf(unsigned red, unsigned green, unsigned blue)
    {
        return red / kCellSide * kCellsPerAxis * kCellsPerAxis + green / kCellSide * kCellsPerAxis + blue / kCellSide;
    }

    std::span<const Match> CandidatesFor(Rgb color);
    Match Settle(Rgb color);

    Palette m_palette;
    std::vector<Candidates> m_cells;
    std::vector<Match> m_candidates;
    std::vector<std::uint8_t> m_isCrowded;
    std::vector<std::uint8_t> m_isSettled;
    std::vector<Match> m_settled;
};

} // namespace imaging
