#pragma once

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
    };

    // The size must be positive; the other arguments are clamped. `seam` pixels fade across each border.
    Tiling(int size, int tileSize, int extension, int seam);

    int Count() const { return m_count; }
    int WindowBegin(int tile) const;
    int WindowEnd(int tile) const;
    Blend BlendAt(int position) const { return m_blends[position]; }
    // The most positions that a window spans.
    int LargestWindow() const;

private:
    int m_size;
    int m_tileSize;
    int m_extension;
    int m_count;
    std::vector<Blend> m_blends;
};

} // namespace imaging
