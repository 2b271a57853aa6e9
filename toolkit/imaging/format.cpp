/*
 * Checks a depth and channel order, then builds the format with its default grey levels.
 */
#include "toolkit/imaging/format.h"

#include "toolkit/imaging/error.h"

#include <algorithm>
#include <array>

namespace imaging {

Format Format::Of(int bitsPerPixel, int order)
{
    constexpr std::array kDepths{1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 48, 64};
    Require(std::ranges::find(kDepths, bitsPerPixel) != kDepths.end(), kErrorBitsPerPixel);
    Require(order == kOrderRgb || order == kOrderBgr || (order == kOrderGray && bitsPerPixel <= 16));

    // Whichever valid order was asked for, 12 bits become grey, with ranks 0 to 4095.
    if (bitsPerPixel == 12)
        return {bitsPerPixel, kOrderGray, {.highBit = 11}};
    return {bitsPerPixel, static_cast<ColorOrder>(order), {}};
}

} // namespace imaging
