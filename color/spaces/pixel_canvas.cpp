/*
 * Builds a picture row by row in memory and converts it to a kernel bitmap in one call.
 */
#include "color/spaces/pixel_canvas.h"

namespace {

constexpr WORD kBitsPerPixel = 8 * sizeof(RGBTRIPLE);

} // namespace

// Rows are padded to whole DWORDs: 5 pixels take 15 bytes and get 16.
PixelCanvas::PixelCanvas(CSize size, COLORREF background)
    : m_size(size), m_stride((size.cx * kBitsPerPixel + 31) / 32 * sizeof(DWORD)), m_bytes(m_stride * size.cy)
{
    for (int y = 0; y < size.cy; ++y)
        FillRow(y, background);
}

void PixelCanvas::FillRow(int y, COLORREF color)
{
    std::fill_n(Row(y), m_size.cx, RGBTRIPLE{GetBValue(color), GetGValue(color), GetRValue(color)});
}

void PixelCanvas::RepeatRowAbove(int y)
{
    std::copy_n(Row(y - 1), m_size.cx, Row(y));
}

void PixelCanvas::CopyTo(CMVBitmap& bitmap) const
{
    BITMAPINFO info{};
    // The negative height marks the first row as the top one.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), m_size.cx, -m_size.cy, 1, kBitsPerPixel, BI_RGB, 0, 0, 0, 0, 0};
    bitmap.Free();
    if (ConvertFromDib(bitmap.Record(), kBitmapRecordSize, &info, m_bytes.data()) == kSuccess)
        bitmap.RecreatePalette();
}
