#pragma once

#include "toolkit/include/effect_constants.h"

#include <cstdint>
#include <vector>

namespace imaging {

// A halftone screen: a square of thresholds, repeated over the picture at an angle. A pixel is white where its luma is
// above the threshold. The thresholds of every cell are evenly spread, so an area keeps its tone.
class Screen
{
public:
    // A place in the square, or a step across it, in 2^32nds of its side: overflow is what repeats it.
    struct Place
    {
        std::uint32_t u;
        std::uint32_t v;
    };

    // For any kind but kHalftoneUserImages. A kind ignores the angle or the dimension if it has no use for it.
    Screen(HalftoneKind kind, int hundredthsOfDegree, int dimension);

    // The center of a pixel of the picture as shown.
    Place PlaceOf(int x, int y) const;

    unsigned ThresholdAt(Place place) const { return m_thresholds[Entry(place.v) * m_side + Entry(place.u)]; }

private:
    unsigned Entry(std::uint64_t fraction) const { return static_cast<unsigned>(fraction * m_side >> 32); }

    unsigned m_side;
    std::vector<std::uint16_t> m_thresholds;
    // Half a pixel along the screen's own axis.
    std::uint32_t m_halfCosine;
    std::uint32_t m_halfSine;
};

} // namespace imaging
