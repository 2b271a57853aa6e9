/*
 * Makes test images and turns images into values that can be compared. MakePicture draws in 24-bit
 * BGR and converts to the format asked for. Shown gives the colours in viewing order, whereas
 * Bytes gives the stored form, so two images can look the same and still differ in their bytes.
 */
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

// The right and bottom edges are excluded, and the rectangle must lie inside the picture. At
// checks only the final index: in a picture 48 wide, x = 48 on row 0 silently reads the first
// pixel of row 1.
Picture Picture::Part(const CRect& rect) const
{
    Picture part{rect.Size(), {}};
    for (int y = rect.top; y < rect.bottom; ++y)
    {
        for (int x = rect.left; x < rect.right; ++x)
            part.pixels.push_back(At({x, y}));
    }
    return part;
}

void PrintTo(const Picture& picture, std::ostream* out)
{
    *out << picture.size.cx << " x " << picture.size.cy << std::hex;
    // Prints at most 12 samples: 48 x 32 is 1536 pixels, so the step is 129. The + 1 keeps the
    // step above zero for pictures of fewer than 12 pixels.
    for (size_t i = 0; i < picture.pixels.size(); i += picture.pixels.size() / 12 + 1)
        *out << ' ' << picture.pixels[i];
}

BitmapRecord MakePicture(int bitsPerPixel, CSize size, int order)
{
    std::vector<BYTE> row(3 * size.cx);
    BitmapRecord image;
    EXPECT_EQ(AllocateBitmap(&image, kBitmapRecordSize, kAllocateInMemory, size.cx, size.cy, 24, kOrderBgr, nullptr,
                             kViewTopLeft, nullptr, 0),
              kSuccess);
    for (int y = 0; y < size.cy; ++y)
    {
        // The floor stays below 130 and the span below 120, so no sample can overflow a byte.
        const int floor = 20 + 110 * y / size.cy;
        const int span = 60 + 60 * y / size.cy;
        for (size_t i = 0; i < row.size(); ++i)
        {
            // Three triangle waves, a third of a turn apart.
            const int phase = (static_cast<int>(i / 3) * 600 / size.cx + static_cast<int>(i % 3) * 200) % 600;
            // At column 0 the phases are 0, 200 and 400, which on the top row give 80, 40 and 40:
            // a dark blue, as the bytes are in BGR order.
            row[i] = static_cast<BYTE>(floor + span * std::abs(phase - 300) / 300);
        }
        PutBitmapRow(&image, y, row.data(), static_cast<int>(row.size()));
    }

    // Grey is decided before depth, so an 8-bit grey image does not get an optimized palette.
    const bool gray = order == kOrderGray || bitsPerPixel == 12;
    const unsigned flags = gray                 ? kConvertOrderGray
                           : bitsPerPixel <= 8  ? kConvertOptimizedPalette
                           : order == kOrderBgr ? kConvertOrderBgr
                                                : kConvertOrderRgb;
    if (bitsPerPixel != 24 || order != kOrderBgr)
    {
        EXPECT_EQ(ConvertColorResolution(&image, &image, kBitmapRecordSize, bitsPerPixel, flags, nullptr, nullptr, 0,
                                         nullptr, nullptr),
                  kSuccess);
    }
    return image;
}

Picture Shown(const BitmapRecord& image)
{
    Picture picture{image.IsTransposed() ? CSize(image.height, image.width) : CSize(image.width, image.height), {}};
    for (int y = 0; y < picture.size.cy; ++y)
    {
        for (int x = 0; x < picture.size.cx; ++x)
        {
            // These go in as a position in the view and come out as one in the stored bitmap, so
            // they are set afresh for each pixel.
            int row = y;
            int column = x;
            ConvertPointToBitmap(&image, kViewTopLeft, &row, &column);
            picture.pixels.push_back(GetPixelColor(&image, row, column));
        }
    }
    return picture;
}

std::vector<BYTE> Bytes(const BitmapRecord& image)
{
    std::vector<BYTE> bytes;
    const auto append = [&](const auto* data, size_t count) {
        const auto* start = reinterpret_cast<const BYTE*>(data);
        bytes.insert(bytes.end(), start, start + count * sizeof(*data));
    };
    // The format goes first, so that images with equal samples but another order or perspective
    // still compare unequal.
    const int format[] = {image.width,           image.height, image.bitsPerPixel, image.order,
                          image.viewPerspective, image.lowBit, image.highBit,      image.IsSigned()};
    append(format, std::size(format));

    RGBQUAD colors[256];
    int count = std::size(colors);
    if (image.bitsPerPixel <= 8 && GetBitmapColors(&image, colors, &count) == kSuccess)
        append(colors, count);

    std::vector<BYTE> row(image.bytesPerRow);
    for (int y = 0; y < image.height; ++y)
    {
        EXPECT_EQ(GetBitmapRow(&image, y, row.data(), image.bytesPerRow), kSuccess);
        append(row.data(), row.size());
    }
    return bytes;
}
