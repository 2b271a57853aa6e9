#include "color/model/space_layout.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The difference between the plane's sides at which a cube gets one more row.
constexpr int kTallerCubeDifference = 20;

int Percent(int percent, int whole)
{
    return whole * percent / 100;
}

} // namespace

SpaceLayout ComputeSpaceLayout(int width, int height)
{
    // Ten twelfths for the plane, one for the bar, half a one between them, and the rest as margins.
    SpaceLayout layout;
    layout.planeWidth = width * 10 / 12;
    layout.barWidth = width / 12;
    layout.gap = width / 24;
    layout.origin = {(width - layout.planeWidth - layout.gap - layout.barWidth) / 2, Percent(3, height)};
    layout.planeHeight = layout.barHeight = height - 2 * layout.origin.y;
    layout.markerHalfSize = Percent(3, std::min(layout.planeWidth, layout.planeHeight));
    layout.barMarkerWidth = Percent(130, layout.barWidth);
    layout.barMarkerHeight = Percent(4, layout.barHeight);
    return layout;
}

SpaceLayout ComputeCubeLayout(int width, int height)
{
    SpaceLayout layout = ComputeSpaceLayout(width, height);
    if (std::abs(layout.planeHeight - layout.planeWidth) == kTallerCubeDifference)
        ++layout.planeHeight;
    return layout;
}
