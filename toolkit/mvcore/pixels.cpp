// Pixels, rows and their coordinates.

#include "toolkit/common/operation.h"
#include "toolkit/imaging/fill.h"
#include "toolkit/imaging/orientation.h"
#include "toolkit/imaging/packed_rows.h"
#include "toolkit/mvcore/gdi.h"

#include <climits>

using namespace imaging;
using namespace toolkit;

namespace {

// The caller's buffer must hold a whole stored row. A larger size is accepted, and column 0 merely
// stands in so that Contains can test the row.
void RequireRow(const Image& image, int row, const void* buffer, int size)
{
    Require(image.Bounds().Contains(0, row) && buffer && size >= static_cast<int>(image.RowSize()));
}

// Goes by way of the image as shown: from the given view to shown coordinates, and from there to
// those in which the image's rows are stored.
Rect ToStored(const Image& image, int view, const Rect& rect)
{
    const Orientation stored(image);
    return stored.ToStored(stored.In(view).ToShown(rect));
}

} // namespace

BOOL WINAPI IsGrayscaleBitmap(const BitmapRecord* record)
{
    return Query(record, false, [](const Image& image) { return image.IsGray(); });
}

int WINAPI FillBitmap(BitmapRecord* record, COLORREF color)
{
    return ChangeInPlace(record, [=](Image& image, Progress& progress) { Fill(image, FromColorRef(color), progress); });
}

int WINAPI SetPixelColor(BitmapRecord* record, int row, int column, COLORREF color)
{
    return Query<int>(record, kErrorNoBitmap, [=](Image& image) {
        // Those who draw shapes pixel by pixel run over the edge too often for an exception.
        if (!image.Bounds().Contains(column, row))
            return kErrorInvalidParameter;
        // Qualified to tell it from GDI's SetPixel, which takes a device context.
        imaging::SetPixel(image, column, row, FromColorRef(color));
        return kSuccess;
    });
}

COLORREF WINAPI GetPixelColor(const BitmapRecord* record, int row, int column)
{
    return Query<COLORREF>(record, CLR_INVALID, [=](const Image& image) {
        // A position outside the image gives CLR_INVALID, which is not a colour that a pixel can
        // have.
        return image.Bounds().Contains(column, row) ? ToColorRef(image.ColorAt(column, row)) : CLR_INVALID;
    });
}

int WINAPI GetBitmapRow(const BitmapRecord* record, int row, void* buffer, int size)
{
    return Guarded([&] {
        const LockedImage image(record);
        RequireRow(*image, row, buffer, size);
        // Copies RowSize bytes as they are stored, and leaves the rest of a larger buffer alone.
        std::copy_n(image->Row(row), image->RowSize(), static_cast<std::uint8_t*>(buffer));
    });
}

int WINAPI PutBitmapRow(BitmapRecord* record, int row, const void* buffer, int size)
{
    return Guarded([&] {
        const LockedImage image(record);
        RequireRow(*image, row, buffer, size);
        PutRow(*image, row, static_cast<const std::uint8_t*>(buffer));
    });
}

int WINAPI ConvertPointToBitmap(const BitmapRecord* record, int viewPerspective, int* row, int* column)
{
    return Guarded([&] {
        const LockedImage image(record);
        // The pixel's far edges are one more than its coordinates, and INT_MAX + 1 would overflow.
        Require(row && column && *row < INT_MAX && *column < INT_MAX);
        // The pixel is mapped as a rectangle of 1 by 1, because a flip swaps its edges. In an
        // image 10 wide and mirrored, column 2 spans 2 to 3 and becomes 7 to 8, so the answer is
        // 7; mapping the edge at 2 alone would give 8, the neighbour.
        const Rect pixel = ToStored(*image, viewPerspective, {*column, *row, *column + 1, *row + 1});
        *row = pixel.top;
        *column = pixel.left;
    });
}

int WINAPI ConvertRectToBitmap(const BitmapRecord* record, int viewPerspective, RECT* rect)
{
    return Guarded([&] {
        const LockedImage image(record);
        // Checked before ToRect reads through the pointer, since the rectangle is both input and
        // output.
        Require(rect != nullptr);
        *rect = ToGdiRect(ToStored(*image, viewPerspective, ToRect(*rect)));
    });
}
