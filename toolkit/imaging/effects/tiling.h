#pragma once

#include <algorithm>
#include <vector>

namespace imaging {

// One axis of an area, cut into tiles. The last tile takes up the remainder, so that none is a sliver. A tile's window
// is the tile with an extension on either side, as far as the area goes.
class Tiling
{
public:
    static constexpr int kFadeBits = 8;

    // A pixel takes `fade` 256ths of its result from the tile after `tile`.
    struct Blend
    {
        int tile;
        int fade;

        bool operator==(const Blend&) const = default;
    };

    // The size must be positive; the other arguments are clamped. `seam` pixels fade across each border.
    Tiling(int size, int tileSize, int extension, int seam);

    int Count() const { return m_count; }
    int WindowBegin(int tile) const { return std::max(tile * m_tileSize - m_extension, 0); }
    int WindowEnd(int tile) const
    {
        const int end = tile == m_count - 1 ? m_size : (tile + 1) * m_tileSize;
        return end + std::min(m_extension, m_size - end);
    }
    Blend BlendAt(int position) const { return m_blends[position]; }
    // Where the run of positions that blend as `position` does ends.
    int BlendEnd(int position) const { return m_blendEnds[position]; }
    int TileSize() const { return m_tileSize; }
    // The most positions that a window spans.
    int LargestWindow() const;
    // How many tiles a position takes its result from, on average: one, and two across a seam.
    double TilesPerPosition() const;

private:
    int m_size;
    int m_tileSize;
    int m_extension;
    int m_count;
    std::vector<Blend> m_blends;
    std::vector<int> m_blendEnds;
};

} // namespace imaging
