#pragma once

#include "framework/bitmap.h"

#include <vector>

// A 24-bit picture that is computed in our own memory and handed to the raster kernel in one piece: setting the pixels
// through the kernel would cost two calls each.
class PixelCanvas
{
public:
    PixelCanvas(CSize size, COLORREF background);

    // A pixel outside the picture is ignored.
    void Set(int x, int y, COLORREF color)
    {
        if (x >= 0 && x < m_size.cx && y >= 0 && y < m_size.cy)
            Row(y)[x] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    }

    void FillRow(int y, COLORREF color);
    void RepeatRowAbove(int y);

    // Leaves the bitmap empty when the kernel fails.
    void CopyTo(CMVBitmap& bitmap) const;

private:
    RGBTRIPLE* Row(int y) { return reinterpret_cast<RGBTRIPLE*>(m_bytes.data() + y * m_stride); }

    CSize m_size;
    int m_stride;
    std::vector<BYTE> m_bytes; // a top-down DIB
};
