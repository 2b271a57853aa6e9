#pragma once

#include "platform/ui/rect.h"
#include "toolkit/include/mvcore.h"

#include <iosfwd>
#include <vector>

// Colours as the eye gets them, from an image or from a window.
struct Picture
{
    CSize size;
    std::vector<COLORREF> pixels; // top row first

    COLORREF At(CPoint point) const { return pixels.at(point.y * size.cx + point.x); }
    Picture Part(const CRect& rect) const;
    bool operator==(const Picture&) const = default;
};

void PrintTo(const Picture& picture, std::ostream* out);

inline constexpr CSize kPictureSize{48, 32};

// A new image of any depth in which neighbouring pixels differ: all hues across, dark to pale downward. Its caller
// owns it. Twelve bits are always grey.
BitmapRecord MakePicture(int bitsPerPixel = 24, CSize size = kPictureSize, int order = kOrderBgr);

Picture Shown(const BitmapRecord& image);

// All that an image is: its format, its palette and every sample.
std::vector<BYTE> Bytes(const BitmapRecord& image);
