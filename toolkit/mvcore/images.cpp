// The ways to make an image.

#include "toolkit/common/operation.h"
#include "toolkit/imaging/packed_rows.h"
#include "toolkit/mvcore/gdi.h"

#include <atomic>
#include <climits>

using namespace imaging;
using namespace toolkit;

namespace {

std::atomic<int> g_defaultLoadOption;

Image ImageForDib(const BITMAPINFO& info)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    Require(header.biSize >= sizeof(BITMAPINFOHEADER) && header.biSize <= sizeof(BITMAPV5HEADER));
    Require(header.biCompression == BI_RGB, kErrorFeatureNotAvailable);
    Require(header.biHeight != INT_MIN);
    const int bits = header.biBitCount;
    Require(bits == 1 || bits == 4 || (bits % 8 == 0 && bits <= 32), kErrorBitsPerPixel);

    Image image(header.biWidth, std::abs(header.biHeight), Format::Of(bits));
    if (image.GetFormat().IsIndexed())
    {
        const DWORD capacity = 1u << bits;
        const auto* const colors =
            reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(&info) + header.biSize);
        image.GetPalette() = ToPalette(colors, header.biClrUsed ? std::min(header.biClrUsed, capacity) : capacity);
    }
    return image;
}

} // namespace

int WINAPI AllocateBitmap(BitmapRecord* record, int recordSize, int memory, int width, int height, int bitsPerPixel,
                          int order, const RGBQUAD* palette, int viewPerspective, const void* data, int dataSize)
{
    return Guarded([&] {
        RequireRecord(record, recordSize);
        Require(memory == kAllocateInMemory);
        Image image(width, height, Format::Of(bitsPerPixel, order), viewPerspective);
        if (palette && image.GetFormat().IsIndexed())
            image.GetPalette() = ToPalette(palette, 1 << bitsPerPixel);
        if (data)
        {
            Require(dataSize >= static_cast<int>(image.RowSize() * height));
            for (int y = 0; y < height; ++y)
                PutRow(image, y, static_cast<const std::uint8_t*>(data) + y * image.RowSize());
        }
        StoreImage(record, std::move(image));
    });
}

int WINAPI CopyBitmap(BitmapRecord* destination, const BitmapRecord* source, int recordSize)
{
    return CopyBitmapRect(destination, source, recordSize, 0, 0, INT_MAX, INT_MAX);
}

int WINAPI CopyBitmapRect(BitmapRecord* destination, const BitmapRecord* source, int recordSize, int left, int top,
                          int width, int height)
{
    return Guarded([&] {
        RequireRecord(destination, recordSize);
        const LockedImage image(source);
        Require(destination != source);
        const Rect area{left, top, Saturate(std::int64_t{left} + width), Saturate(std::int64_t{top} + height)};
        StatusProgress progress(&GetCopyStatusCallback);
        StoreImage(destination, image->Copy(Intersection(area, image->Bounds()), progress));
        progress.Finish();
    });
}

int WINAPI ConvertFromDib(BitmapRecord* record, int recordSize, const BITMAPINFO* info, const void* bits)
{
    return Guarded([&] {
        RequireRecord(record, recordSize);
        Require(info && bits);
        Image image = ImageForDib(*info);
        const int depth = image.GetFormat().bitsPerPixel;
        const std::size_t stride = (PackedRowSize(image.Width(), depth) + 3) / 4 * 4;
        for (int y = 0; y < image.Height(); ++y)
        {
            const int line = info->bmiHeader.biHeight < 0 ? y : image.Height() - 1 - y;
            UnpackRow(image, y, static_cast<const std::uint8_t*>(bits) + line * stride, depth);
            // The fourth byte of a BI_RGB pixel is padding.
            for (std::size_t alpha = 3; image.GetFormat().HasAlpha() && alpha < image.RowSize(); alpha += 4)
                image.Row(y)[alpha] = 0xFF;
        }
        StoreImage(record, std::move(image));
    });
}

int WINAPI GetDefaultLoadOption(int* option)
{
    if (!option)
        return kErrorInvalidParameter;
    *option = g_defaultLoadOption;
    return kSuccess;
}

int WINAPI SetDefaultLoadOption(int option)
{
    g_defaultLoadOption = option;
    return kSuccess;
}
