/*
 * Keeps a window of levels inside its range while it is set by its ends, by centre and width, or
 * by steps of a drag. Changes made after construction end in SetEnds, which corrects the ends but
 * leaves centre and width alone; TakeCenterAndWidthFromEnds brings those into line where that is
 * wanted.
 */
#include "effects/model/level_window.h"

#include <algorithm>

namespace {

// An odd width has its longer half below the centre.
template <class Level>
Level LowEnd(Level center, Level width)
{
    // Centre 10 and width 5 give 7, and so a window from 7 to 12.
    return center - width / 2 - width % 2;
}

} // namespace

LevelRange LevelRangeOf(BitRange bits, bool isSigned, int tableSize)
{
    const int count = 1 << bits.Count();
    const int lowest = isSigned ? -count / 2 : 0;
    // Twelve signed bits give -2048 to 2047. Sixteen unsigned bits with a table of 4096 stop at
    // 4095.
    return {lowest, std::min(lowest + count, tableSize) - 1};
}

LevelRange StandByLevelRange(int tableSize)
{
    constexpr int kStandByHighest = 16;
    return {0, std::clamp(tableSize - 1, 0, kStandByHighest)};
}

LevelWindow::LevelWindow(LevelRange range, int low, int high) : m_range(range)
{
    // The high end is settled first because the low end is corrected against it. In a range of 0
    // to 255, low 300 and high 0 become 0 and 1.
    m_high = std::clamp(high == 0 ? 1 : high, range.lowest, range.highest);
    m_low = std::max(low > m_high ? m_high - 1 : low, range.lowest);
    TakeCenterAndWidthFromEnds();
}

void LevelWindow::SetEnds(int low, int high)
{
    m_low = std::clamp(low, m_range.lowest, m_range.highest);
    m_high = std::clamp(high, m_low, m_range.highest);
    if (m_low != m_high)
        return;
    // The high end gives way first, the low end only at the top of the range. A range of a single
    // level leaves both ends equal.
    if (m_high < m_range.highest)
        ++m_high;
    else if (m_low > m_range.lowest)
        --m_low;
}

void LevelWindow::TakeCenterAndWidthFromEnds()
{
    m_center = Midpoint();
    m_width = m_high - m_low;
}

void LevelWindow::SetCenter(int center)
{
    m_center = center;
    // The centre is not taken back from the ends: 10 with width 5 gives 7 to 12, whose midpoint is
    // 9, and the number just typed would change.
    SetLevelsFromCenterWidth();
}

void LevelWindow::FitWidthIntoRange(int width)
{
    // A width above the span would turn the limits of the clamp round, hence the precondition. In
    // 0 to 255, centre 10 and width 100 would start at -40; the window becomes 0 to 100 and the
    // centre 50.
    const int low = std::clamp(LowEnd(m_center, width), m_range.lowest, m_range.highest - width);
    SetEnds(low, low + width);
    TakeCenterAndWidthFromEnds();
}

bool LevelWindow::Widen(std::int64_t levels)
{
    // The sum is made in 64 bits so that a long drag cannot overflow before it is checked.
    const std::int64_t width = m_width + levels;
    if (levels == 0 || width <= 0 || width >= m_range.Span() || !IsWidthValid(width))
        return false;
    m_width = static_cast<int>(width);
    SetLevelsFromCenterWidth();
    return true;
}

bool LevelWindow::Raise(std::int64_t levels)
{
    const std::int64_t center = m_center + levels;
    if (levels == 0 || center <= m_range.lowest || center >= m_range.highest || !IsCenterValid(center))
        return false;
    SetCenter(static_cast<int>(center));
    return true;
}

bool LevelWindow::Fits(std::int64_t center, std::int64_t width) const
{
    const std::int64_t low = LowEnd(center, width);
    return width >= 0 && low >= m_range.lowest && low + width <= m_range.highest;
}

void LevelWindow::SetLevelsFromCenterWidth()
{
    const int low = LowEnd(m_center, m_width);
    SetEnds(low, low + m_width);
}

int LevelsPerPixel(int levels, int position, int screenExtent)
{
    // With 4096 levels at position 1000 of 1920, a pixel is worth 4096 / 920, that is 4. At or
    // past the edge the answer is 1, which also avoids dividing by zero.
    return position < screenExtent ? std::max(levels / (screenExtent - position), 1) : 1;
}
