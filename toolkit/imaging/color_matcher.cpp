/*
 * Narrows the search for a near palette entry in stages: a region picks its candidates from the
 * whole palette, a block from its region, and a cell from its block. The lists are appended to one
 * shared vector and found again by offset and count, so a span into it holds only until the next
 * list is added. Exact look-ups search a cell's list, while the approximate ones store one answer
 * a cell, taken at its middle. The tables fill as colours arrive, so even a look-up changes the
 * object.
 */
#include "toolkit/imaging/color_matcher.h"

#include <algorithm>
#include <climits>

namespace imaging {

ColorMatcher::ColorMatcher(const Palette& palette)
    : m_palette(palette), m_regions(kRegionsPerAxis * kRegionsPerAxis * kRegionsPerAxis),
      m_blocks(kBlocksPerAxis * kBlocksPerAxis * kBlocksPerAxis), m_isCrowded(kCells), m_isSettled(kCells),
      m_settled(kCells)
{
    for (int index = 0; index < palette.Size(); ++index)
        m_entries.push_back({palette[index], static_cast<std::uint8_t>(index)});

    // A cell that holds one entry answers with it. One that holds several is never settled.
    for (int index = 0; index < palette.Size(); ++index)
    {
        const Rgb color = palette[index];
        const unsigned cell = CellOf(color.r, color.g, color.b);
        // A repeat of the colour that the cell already holds takes neither branch, so the first
        // index stands and the cell stays settled.
        if (!m_isSettled[cell] && !m_isCrowded[cell])
        {
            m_isSettled[cell] = true;
            m_settled[cell] = std::bit_cast<std::uint32_t>(Match{color, static_cast<std::uint8_t>(index)});
        }
        else if (std::bit_cast<Match>(m_settled[cell]).color != color)
        {
            m_isSettled[cell] = false;
            m_isCrowded[cell] = true;
        }
    }
}

ColorMatcher::Match ColorMatcher::Nearest(Rgb color)
{
    return NearestAmong(CandidatesFor(color), {color.r, color.g, color.b});
}

// The distance and the index make one key, so the search has no branch to mispredict and a tie goes to the first.
ColorMatcher::Match ColorMatcher::NearestAmong(std::span<const Match> candidates, const int (&color)[3]) const
{
    int least = INT_MAX;
    for (const Match candidate : candidates)
    {
        const int dr = color[0] - candidate.color.r, dg = color[1] - candidate.color.g,
                  db = color[2] - candidate.color.b;
        // The distance sits above the low eight bits, which hold the index: distance 12 gives 3077
        // for entry 5 and 3081 for entry 9, so entry 5 wins. The largest distance, 3 * 383 * 383
        // for a colour at the margin's end, still fits an int after the shift.
        least = std::min(least, (dr * dr + dg * dg + db * db) << 8 | candidate.index);
    }
    const auto index = static_cast<std::uint8_t>(least);
    return {m_palette[index], index};
}

// The entries that are nearest to some colour of the cell are among those which come closer to the cell than the best
// entry is to the cell's far corner.
void ColorMatcher::AddCandidates(const int (&corner)[3], int side, std::span<const Match> among, Candidates& cell)
{
    std::array<int, Palette::kCapacity> closest;
    int bound = INT_MAX;
    for (std::size_t k = 0; k < among.size(); ++k)
    {
        int nearSum = 0;
        int farSum = 0;
        for (int channel = 0; channel < 3; ++channel)
        {
            const int below = corner[channel] - among[k].color.*kRgbChannels[channel];
            // For a cell from 8 to 15 and an entry at 20, below is -12 and above is 5: the near
            // side is 5 levels away and the far one 12. An entry at 10 gives -2 and -5, so near is
            // 0 and far is 5. The far value is negative, but only its square counts.
            const int above = -below - (side - 1);
            const int nearSide = std::max({below, above, 0});
            const int farSide = std::min(below, above);
            nearSum += nearSide * nearSide;
            farSum += farSide * farSide;
        }
        closest[k] = nearSum;
        bound = std::min(bound, farSum);
    }

    // The entries to choose among may lie in m_candidates itself, which grows.
    std::array<Match, Palette::kCapacity> chosen;
    std::size_t count = 0;
    // An entry left out is farther from every colour of the cell than the one that set the bound.
    // That one always passes its own test, so a list made from a non-empty one is never empty, and
    // a count of 0 can mean not yet found.
    for (std::size_t k = 0; k < among.size(); ++k)
        if (closest[k] <= bound)
            chosen[count++] = among[k];
    cell.first = static_cast<std::uint32_t>(m_candidates.size());
    cell.count = static_cast<std::uint32_t>(count);
    m_candidates.insert(m_candidates.end(), chosen.begin(), chosen.begin() + count);
}

std::span<const ColorMatcher::Match> ColorMatcher::CandidatesFor(Rgb color)
{
    if (m_cells.empty()) [[unlikely]]
        m_cells.resize(kCells);
    Candidates& cell = m_cells[CellOf(color.r, color.g, color.b)];
    if (cell.count == 0)
    {
        const int corner[] = {color.r / kCellSide * kCellSide, color.g / kCellSide * kCellSide,
                              color.b / kCellSide * kCellSide};
        AddCandidates(corner, kCellSide, BlockCandidatesFor(corner), cell);
    }
    // The span is made only now, since adding candidates may have moved the vector's storage.
    return std::span(m_candidates).subspan(cell.first, cell.count);
}

std::span<const ColorMatcher::Match> ColorMatcher::BlockCandidatesFor(const int (&color)[3])
{
    int corner[3];
    unsigned block = 0;
    unsigned region = 0;
    for (int channel = 0; channel < 3; ++channel)
    {
        // Subtracting kLowest first keeps the dividend from going negative, so the division rounds
        // down: -5 gives 123 / 32 = 3, the block from -32 to -1, in region 1, from -64 to -1.
        const int step = (color[channel] - kLowest) / kBlockSide;
        corner[channel] = step * kBlockSide + kLowest;
        block = block * kBlocksPerAxis + step;
        region = region * kRegionsPerAxis + step / 2;
    }
    Candidates& candidates = m_blocks[block];
    if (candidates.count == 0)
    {
        Candidates& around = m_regions[region];
        if (around.count == 0)
        {
            int regionCorner[3];
            for (int channel = 0; channel < 3; ++channel)
                regionCorner[channel] = (corner[channel] - kLowest) / kRegionSide * kRegionSide + kLowest;
            AddCandidates(regionCorner, kRegionSide, m_entries, around);
        }
        AddCandidates(corner, kBlockSide, std::span(m_candidates).subspan(around.first, around.count), candidates);
    }
    return std::span(m_candidates).subspan(candidates.first, candidates.count);
}

// The entries that can be nearest to the colour are those of its block.
ColorMatcher::Match ColorMatcher::NearestOf(const int (&color)[3])
{
    return NearestAmong(BlockCandidatesFor(color), color);
}

ColorMatcher::Match ColorMatcher::Beyond(int red, int green, int blue)
{
    if (m_beyondPages.empty())
        m_beyondPages.resize(m_blocks.size());
    const int color[] = {red, green, blue};
    int middle[3];
    unsigned block = 0;
    unsigned cell = 0;
    for (int channel = 0; channel < 3; ++channel)
    {
        // A channel at 303 gives step 53, whose middle is 300; it is cell 1 of block 13 on that
        // axis.
        const int step = (color[channel] - kLowest) / kCellSide;
        middle[channel] = step * kCellSide + kLowest + kCellSide / 2;
        block = block * kBlocksPerAxis + step / kCellsPerBlockAxis;
        cell = cell * kCellsPerBlockAxis + step % kCellsPerBlockAxis;
    }
    std::uint32_t& page = m_beyondPages[block];
    if (page == 0)
    {
        page = static_cast<std::uint32_t>(m_settledBeyond.size() / kCellsPerBlock + 1);
        m_settledBeyond.resize(m_settledBeyond.size() + kCellsPerBlock);
    }
    // Taken after the resize above, which may move the cells. The search below grows only the
    // candidate lists, so the reference stays good.
    std::uint16_t& settled = m_settledBeyond[(page - 1) * kCellsPerBlock + cell];
    if (settled != 0)
        return {m_palette[settled - 1], static_cast<std::uint8_t>(settled - 1)};

    const Match match = NearestOf(middle);
    settled = static_cast<std::uint16_t>(match.index + 1);
    return match;
}

ColorMatcher::Match ColorMatcher::Settle(Rgb color)
{
    const unsigned cell = CellOf(color.r, color.g, color.b);
    // A crowded cell is searched each time and never stored, because one answer for all of it
    // would miss the other entries' own colours.
    if (m_isCrowded[cell])
        return Nearest(color);

    int middle[3];
    for (int channel = 0; channel < 3; ++channel)
        middle[channel] = color.*kRgbChannels[channel] / kCellSide * kCellSide + kCellSide / 2;
    const Match match = NearestOf(middle);
    m_isSettled[cell] = true;
    m_settled[cell] = std::bit_cast<std::uint32_t>(match);
    return match;
}

} // namespace imaging
