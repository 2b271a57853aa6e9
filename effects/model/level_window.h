#pragma once

// The arithmetic of the Window Level dialog.

#include <cstdint>

// The bits of a pixel that hold its level.
struct BitRange
{
    int low = 0;
    int high = 0;

    constexpr bool FitsIn(int bitsPerPixel) const { return low >= 0 && low <= high && high < bitsPerPixel; }
    constexpr int Count() const { return high - low + 1; }
};

// The levels that an image's data can have.
struct LevelRange
{
    int lowest = 0;
    int highest = 0;

    constexpr int Span() const { return highest - lowest; }
    bool operator==(const LevelRange&) const = default;
};

// What the bits can hold, as far as a table of that many entries reaches. There are at most 16 bits.
LevelRange LevelRangeOf(BitRange bits, bool isSigned, int tableSize);

// What the levels run over when there is no image to say; a small table shortens it too.
LevelRange StandByLevelRange(int tableSize);

// A window of levels, which never leaves its range. It can be set by its ends or by centre and width; centre and
// width follow the ends only when told to, since rounding would otherwise change a number while it is being typed.
class LevelWindow
{
public:
    LevelWindow() = default;

    // Ends that are out of range or out of order are corrected.
    LevelWindow(LevelRange range, int low, int high);

    LevelRange Range() const { return m_range; }
    int Low() const { return m_low; }
    int High() const { return m_high; }
    int Center() const { return m_center; }
    int Width() const { return m_width; }
    int Midpoint() const { return (m_low + m_high) / 2; }

    // Ends on one level are moved apart by one.
    void SetEnds(int low, int high);
    void TakeCenterAndWidthFromEnds();

    bool IsCenterValid(std::int64_t center) const { return Fits(center, m_width); }
    bool IsWidthValid(std::int64_t width) const { return Fits(m_center, width); }
    bool IsWidthInRange(int width) const { return width >= 0 && width <= m_range.Span(); }

    // For a valid centre.
    void SetCenter(int center);

    // For a width in range. The centre gives way where the window would stick out.
    void FitWidthIntoRange(int width);

    // One step of a drag. Each answers whether the step was taken; it is not when the window would stick out.
    bool Widen(std::int64_t levels);
    bool Raise(std::int64_t levels);

private:
    bool Fits(std::int64_t center, std::int64_t width) const;
    void SetLevelsFromCenterWidth();

    LevelRange m_range;
    int m_low = 0;
    int m_high = 0;
    int m_center = 0;
    int m_width = 0;
};

// How many levels one pixel of a drag is worth: the levels are spread from where it stands to the screen's edge.
int LevelsPerPixel(int levels, int position, int screenExtent);
