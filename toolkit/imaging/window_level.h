#pragma once

#include "toolkit/imaging/image.h"

#include <optional>

namespace imaging {

// A level table holds colours as 0x00BBGGRR. For signed levels its second half holds the negative ones, -1 last.
struct LevelWindow
{
    Rgb start;
    Rgb end;
    int low = 0;
    int high = 0;
    int lowest = 0;
    int highest = 0;
    int factor = 0;
    unsigned flags = 0; // LevelTableFlags
};

void FillLevelTable(std::span<std::uint32_t> table, const LevelWindow& window);

// Shows the levels in the bits lowBit..highBit of a deep grey image in the table's colours. Works in place when the
// image can show them all; otherwise leaves it alone and returns a 24-bit image. The table is read before the first
// report.
std::optional<Image> ApplyLevelTable(Image& image, int lowBit, int highBit, std::span<const std::uint32_t> table,
                                     Progress& progress);

} // namespace imaging
