#pragma once

#include "toolkit/imaging/palette.h"

#include <bit>
#include <vector>

namespace imaging {

// Finds palette entries quickly. The colour cube is cut into cells, and a cell learns which entries matter to it when
// a colour first falls into it. Coarser cells cover a margin around the cube. Blocks of cells, and regions of blocks,
// learn the same way which entries can matter to them, so that a cell searches few.
class ColorMatcher
{
public:
    struct alignas(4) Match
    {
        Rgb color;
        std::uint8_t index = 0;
    };
    static_assert(sizeof(Match) == sizeof(std::uint32_t));

    // How far past the cube Near takes a colour: error diffusion carries a pixel's colour beyond the palette's entries
    // for as long as it takes the far side of a mix to turn up.
    static constexpr int kLowest = -128;
    static constexpr int kHighest = 255 + 128;

    explicit ColorMatcher(const Palette& palette);

    // What Palette::Nearest answers.
    Match Nearest(Rgb color);

    // An entry that is at most a cell further away than the nearest, and the colour itself if the palette has it: all
    // that error diffusion needs, since it carries the difference on. The channels lie from kLowest to kHighest.
    Match Near(int red, int green, int blue)
    {
        if (((red | green | blue) & ~0xFF) != 0) [[unlikely]]
            return Beyond(red, green, blue);
        const unsigned cell = CellOf(red, green, blue);
        if (m_isSettled[cell]) [[likely]]
            return std::bit_cast<Match>(m_settled[cell]);
        return Settle(
            {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)});
    }

private:
    static constexpr int kCellSide = 8;
    static constexpr int kCellsPerAxis = 256 / kCellSide;
    static constexpr int kCells = kCellsPerAxis * kCellsPerAxis * kCellsPerAxis;

    // None until they are found (every cell has at least one), so that a table of them starts as zeros.
    struct Candidates
    {
        std::uint32_t first;
        std::uint32_t count;
    };

    static unsigned CellOf(unsigned red, unsigned green, unsigned blue)
    {
        return red / kCellSide * kCellsPerAxis * kCellsPerAxis + green / kCellSide * kCellsPerAxis + blue / kCellSide;
    }

    // The entries among those given that can be nearest to some colour of a cell of the given side and lowest corner.
    // Any that can be nearest to some colour of a larger cell around it are enough to choose from.
    void AddCandidates(const int (&corner)[3], int side, std::span<const Match> among, Candidates& cell);
    std::span<const Match> CandidatesFor(Rgb color);
    // Those of the block that holds a colour from kLowest to kHighest.
    std::span<const Match> BlockCandidatesFor(const int (&color)[3]);
    // The nearest entry to a colour from kLowest to kHighest, the first of those as near.
    Match NearestOf(const int (&color)[3]);
    // The nearest of the candidates to a colour, the first of those as near.
    Match NearestAmong(std::span<const Match> candidates, const int (&color)[3]) const;
    Match Settle(Rgb color);
    Match Beyond(int red, int green, int blue);

    // Settling a cell searches the entries that can be nearest to some colour of a block of cells around it.
    static constexpr int kBlockSide = 4 * kCellSide;
    static constexpr int kBlocksPerAxis = (kHighest - kLowest + 1) / kBlockSide;
    static_assert(kBlocksPerAxis * kBlockSide == kHighest - kLowest + 1 && -kLowest % kBlockSide == 0);
    // A block's entries are chosen among those of a region of 2 x 2 x 2 blocks, and a region's among all.
    static constexpr int kRegionSide = 2 * kBlockSide;
    static constexpr int kRegionsPerAxis = kBlocksPerAxis / 2;

    Palette m_palette;
    std::vector<Candidates> m_cells; // made when first needed: error diffusion asks only where a cell holds several
    std::vector<Match> m_entries;
    std::vector<Candidates> m_regions;
    std::vector<Candidates> m_blocks;
    std::vector<Match> m_candidates;
    std::vector<std::uint8_t> m_isCrowded;
    std::vector<std::uint8_t> m_isSettled;
    std::vector<std::uint32_t> m_settled; // each a Match
    // Cells from kLowest to kHighest, made a block at a time when one of them is first met. Past the cube no cell holds
    // an entry, so each is settled: it holds its entry's index plus one, or 0 until then.
    static constexpr int kCellsPerBlockAxis = kBlockSide / kCellSide;
    static constexpr int kCellsPerBlock = kCellsPerBlockAxis * kCellsPerBlockAxis * kCellsPerBlockAxis;
    std::vector<std::uint32_t> m_beyondPages; // of each block, where its cells begin plus one, or 0
    std::vector<std::uint16_t> m_settledBeyond;
};

} // namespace imaging
