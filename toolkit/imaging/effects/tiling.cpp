#include "toolkit/imaging/effects/tiling.h"

#include <algorithm>

namespace imaging {

Tiling::Tiling(int size, int tileSize, int extension, int seam)
    : m_size(size), m_tileSize(std::clamp(tileSize, 1, size)), m_extension(std::max(extension, 0)),
      m_count(size / m_tileSize + (size % m_tileSize > m_tileSize / 2)), m_blends(size)
{
    for (int position = 0; position < size; ++position)
        m_blends[position] = {std::min(position / m_tileSize, m_count - 1), 0};

    seam = std::clamp(seam, 0, m_tileSize - 1);
    for (int tile = 1; tile < m_count; ++tile)
    {
        const int begin = tile * m_tileSize - seam / 2;
        for (int step = 0; step < std::min(seam, size - begin); ++step)
            m_blends[begin + step] = {tile - 1, static_cast<int>(((step + 1LL) << kFadeBits) / (seam + 1))};
    }
}

int Tiling::WindowBegin(int tile) const
{
    return std::max(tile * m_tileSize - m_extension, 0);
}

int Tiling::WindowEnd(int tile) const
{
    const int end = tile == m_count - 1 ? m_size : (tile + 1) * m_tileSize;
    return end + std::min(m_extension, m_size - end);
}

int Tiling::LargestWindow() const
{
    int largest = 0;
    for (int tile = 0; tile < m_count; ++tile)
        largest = std::max(largest, WindowEnd(tile) - WindowBegin(tile));
    return largest;
}

} // namespace imaging
