#pragma once

#include "framework/model/geometry.h"

// Where a color-space window has its plane and its bar, in client pixels. Both start at the origin's row.
struct SpaceLayout
{
    PixelPoint origin; // of the plane
    int planeWidth = 0;
    int planeHeight = 0;
    int gap = 0;
    int barWidth = 0;
    int barHeight = 0;
    int markerHalfSize = 0; // of the square markers on the plane
    int barMarkerWidth = 0;
    int barMarkerHeight = 0;
};

// Both take the size of the whole window.
SpaceLayout ComputeSpaceLayout(int width, int height);
SpaceLayout ComputeCubeLayout(int width, int height);
