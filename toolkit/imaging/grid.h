#pragma once

#include "toolkit/imaging/storage.h"

namespace imaging {

// The nearest int, for sums of coordinates that a caller chose.
int Saturate(std::int64_t value);

// Right and bottom are outside.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Rect&) const = default;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

Rect Intersection(const Rect& a, const Rect& b);

// Rows of equal cells, zero-filled and without padding: what pixels and region masks are kept in.
class Grid
{
public:
    Grid() = default;
    // Throws kErrorInvalidParameter for a side below 1 and kErrorNoMemory for 2 GB or more.
    Grid(int width, int height, int cellSize);

    explicit operator bool() const { return m_cells != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::size_t RowSize() const { return m_rowSize; }
    std::uint8_t* Row(int y) { return m_cells.get() + y * m_rowSize; }
    const std::uint8_t* Row(int y) const { return m_cells.get() + y * m_rowSize; }

private:
    int m_width = 0;
    int m_height = 0;
    std::size_t m_rowSize = 0;
    Storage m_cells;
};

} // namespace imaging
