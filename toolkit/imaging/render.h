#pragma once

#include "toolkit/imaging/image.h"

#include <vector>

namespace imaging {

// Stretches a part of an image, the right way up, over a rectangle of a device.
struct RenderRequest
{
    Rect source;     // Stored coordinates. What lies outside the image is left unpainted.
    Rect sourceClip; // Stored coordinates
    Rect destination;
    Rect destinationClip;
    bool smooth = false; // Averages a few pixels for each one of a reduced picture
    bool regionOnly = false;
};

struct Rendering
{
    static constexpr std::uint32_t kUnpainted = 0xFF000000;

    Rect area;                         // On the device; empty when nothing is visible
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB or kUnpainted, top row first
};

// The cost follows the area alone, and a pixel's colour does not depend on the destination clip.
Rendering Render(const Image& image, const RenderRequest& request);

} // namespace imaging
