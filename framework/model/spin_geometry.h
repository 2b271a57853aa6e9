#pragma once

// The arithmetic of a spin button. "Along" is the direction in which its arrows point, "across" the other one.

#include <vector>

// The strip between the two arrows, as coordinates along the button. Both ends belong to it.
struct SpinZone
{
    int start;
    int end;
};

SpinZone CalcSpinZone(int extent, bool draggable);

// One line of an arrow's triangle: it lies at `along` and runs across from `from` up to, not including, `to`.
struct ArrowRow
{
    int along;
    int from;
    int to;

    bool operator==(const ArrowRow&) const = default;
};

// The largest triangle that stays off the frame of an arrow button. The first arrow points to lower coordinates.
std::vector<ArrowRow> CalcArrowRows(int start, int length, int across, bool firstArrow);

enum class SpinDragMode
{
    Linear = 0, // one step a pixel
    Scaled = 1, // fast enough for both ends of the range to be reached on the screen
};

// A drag in the zone, as it stood at the press.
struct SpinDrag
{
    SpinDragMode mode;
    bool horizontal;
    int start; // screen coordinate along the button
    int screenSize;
    int position;
    int minimum;
    int maximum;

    // Right and up count as positive.
    int OffsetTo(int pointer) const { return horizontal ? pointer - start : start - pointer; }
    int ValueFromDragOffset(int offset) const;
};

// Where a double-click in the zone leads: to the nearer end of the range, and from an end to the other.
int SpinJumpTarget(int position, int minimum, int maximum);
