/*
 * Computes where a spin button's drag zone and arrows lie and which value a drag or double-click
 * leads to. The functions keep no state: the zone and arrow rows come from the button's size
 * alone, and a drag from the SpinDrag recorded at the press. Each offset is measured from that
 * press, so steps do not add up.
 */
#include "framework/model/spin_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kDragZoneSize = 5;
constexpr int kFrameWidth = 2;

// Of the same parity as the button's breadth, so that the row can be centered.
int MiddleRowWidth(int scale, int across)
{
    const int width = (scale / 4 + 1) / 2;
    return (across - width) % 2 == 0 ? width : width - 1;
}

double ScaledStep(const SpinDrag& drag, int offset)
{
    // There is always a pixel on either side, even when the button is on another monitor.
    const int before = std::max(1, std::min(drag.start, drag.screenSize - 2));
    // Pixels beyond the press, as `before` counts those ahead of it. Starting at 200 of 1000 gives
    // 200 and 799.
    const int after = std::max(1, drag.screenSize - before - 1);
    const double position = drag.position;
    const double toMaximum = std::trunc((drag.maximum - position) / (drag.horizontal ? after : before) * offset);
    const double toMinimum = std::trunc((position - drag.minimum) / (drag.horizontal ? before : after) * offset);
    // The faster rate wins in both directions: from 50 in 0..100 with those distances, 80 pixels
    // right give 5 or 20, so 20.
    return std::abs(toMaximum) > std::abs(toMinimum) ? toMaximum : toMinimum;
}

} // namespace

SpinZone CalcSpinZone(int extent, bool draggable)
{
    const int size = draggable ? kDragZoneSize : 1;
    SpinZone zone{size, extent - size};
    // Shrinking both ends together keeps the strip centered: a draggable extent of 30 goes from
    // 5..25 to 13..17.
    while (zone.end - zone.start > size)
        zone = {zone.start + 1, zone.end - 1};
    return zone;
}

std::vector<ArrowRow> CalcArrowRows(int start, int length, int across, bool firstArrow)
{
    const int last = start + length - 1;
    const int middle = firstArrow ? start + length / 2 : last - length / 2;
    for (int scale = 3 * across; scale > 0; scale -= 3)
    {
        const int width = MiddleRowWidth(scale, across);
        const int reach = (width - 1) / 2;
        // Too large for the button's length, so the next smaller scale is tried.
        if (middle - reach <= start || middle + reach >= last)
            continue;

        std::vector<ArrowRow> rows;
        for (int step = -reach; step <= reach; ++step)
        {
            const int along = middle + step;
            const bool onFrame = (step < 0 && along < start + kFrameWidth) || (step > 0 && along > last - kFrameWidth);
            // Each row is two pixels wider than the one nearer the tip: 11 across gives widths 1,
            // 3 and 5.
            const int margin = (across - width) / 2 + (firstArrow ? -step : step);
            if (!onFrame)
                rows.push_back({along, margin, across - margin});
        }
        return rows;
    }
    return {};
}

int SpinDrag::ValueFromDragOffset(int offset) const
{
    const double value = position + (mode == SpinDragMode::Linear ? offset : ScaledStep(*this, offset));
    // Clamped as a double, before a far drag could overflow int.
    return static_cast<int>(std::max<double>(minimum, std::min<double>(value, maximum)));
}

int SpinJumpTarget(int position, int minimum, int maximum)
{
    if (position == minimum || position == maximum)
        return position == minimum ? maximum : minimum;
    // Widened because the distance between two ints may not fit an int. A tie goes to the maximum.
    return std::int64_t{position} - minimum < std::int64_t{maximum} - position ? minimum : maximum;
}
