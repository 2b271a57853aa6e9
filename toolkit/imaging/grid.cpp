/*
 * Does the checked arithmetic beneath rectangles and cell storage: sums are clamped, and sizes are
 * tested before memory is asked for.
 */
#include "toolkit/imaging/grid.h"

#include "toolkit/imaging/error.h"

#include <algorithm>
#include <climits>

namespace imaging {

int Saturate(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

Rect Intersection(const Rect& a, const Rect& b)
{
    const Rect common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet would have negative sides, so every empty result becomes the
    // same zero Rect.
    return common.IsEmpty() ? Rect{} : common;
}

Grid::Grid(int width, int height, int cellSize) : m_width(width), m_height(height)
{
    Require(width > 0 && height > 0);
    // At 8 bytes a cell the limit is 268435455 cells, so 20000 by 20000 throws.
    Require(std::int64_t{width} * height <= INT_MAX / cellSize, kErrorNoMemory);
    m_rowSize = static_cast<std::size_t>(width) * cellSize;
    m_cells.reset(static_cast<std::uint8_t*>(AllocateZeroed(m_rowSize * height)));
    Require(m_cells != nullptr, kErrorNoMemory);
}

} // namespace imaging
