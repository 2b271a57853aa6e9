#pragma once

// Between the algorithms' types and GDI's.

#include "toolkit/imaging/grid.h"
#include "toolkit/imaging/palette.h"

#include <windows.h>

#include <vector>

namespace toolkit {

struct GdiDeleter
{
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using OwnedRegion = std::unique_ptr<std::remove_pointer_t<HRGN>, GdiDeleter>;

// A rectangle whose sides are the wrong way round comes in with them swapped. The way back copies the sides.
imaging::Rect ToRect(const RECT& rect);
RECT ToGdiRect(const imaging::Rect& rect);

// Both take the first 256 colours at most.
imaging::Palette ToPalette(const RGBQUAD* colors, int count);
imaging::Palette ToPalette(HPALETTE palette);

// The union of any rectangles.
OwnedRegion ToGdiRegion(std::span<const RECT> rects);
std::vector<RECT> RectsOf(HRGN region);

} // namespace toolkit
