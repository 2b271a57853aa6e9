/*
 * Works out once, for each position, which tile it belongs to and how far it fades into the next,
 * so that lookups need no arithmetic.
 */
#include "toolkit/imaging/effects/tiling.h"

#include <algorithm>

namespace imaging {

// A remainder of up to half a tile joins the last one: with tiles of 100, a size of 250 makes two
// and 260 makes three.
Tiling::Tiling(int size, int tileSize, int extension, int seam)
    : m_size(size), m_tileSize(std::clamp(tileSize, 1, size)), m_extension(std::max(extension, 0)),
      m_count(size / m_tileSize + (size % m_tileSize > m_tileSize / 2)), m_blends(size), m_blendEnds(size)
{
    for (int position = 0; position < size; ++position)
        m_blends[position] = {std::min(position / m_tileSize, m_count - 1), 0};

    seam = std::clamp(seam, 0, m_tileSize - 1);
    for (int tile = 1; tile < m_count; ++tile)
    {
        const int begin = tile * m_tileSize - seam / 2;
        // Overwrites both sides of the border. Tiles of 100 with a seam of 3 give positions 99 to
        // 101 fades of 64, 128 and 192.
        for (int step = 0; step < std::min(seam, size - begin); ++step)
            m_blends[begin + step] = {tile - 1, static_cast<int>(((step + 1LL) << kFadeBits) / (seam + 1))};
    }

    // Backward, so that each position can take over its right neighbor's end.
    for (int position = size - 1; position >= 0; --position)
    {
        const bool isLast = position == size - 1 || m_blends[position + 1] != m_blends[position];
        m_blendEnds[position] = isLast ? position + 1 : m_blendEnds[position + 1];
    }
}

int Tiling::LargestWindow() const
{
    int largest = 0;
    for (int tile = 0; tile < m_count; ++tile)
        largest = std::max(largest, WindowEnd(tile) - WindowBegin(tile));
    return largest;
}

double Tiling::TilesPerPosition() const
{
    const auto fading = std::ranges::count_if(m_blends, [](Blend blend) { return blend.fade != 0; });
    return 1 + static_cast<double>(fading) / m_size;
}

} // namespace imaging
