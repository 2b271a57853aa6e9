// An image's colours, and the GDI palettes made from them.

#include "toolkit/common/operation.h"
#include "toolkit/mvcore/gdi.h"

#include <cstring>

using namespace imaging;
using namespace toolkit;

namespace {

constexpr WORD kPaletteVersion = 0x300;
// 256 greys would not fit a 256-colour display beside the twenty colours that Windows reserves.
constexpr int kPaintGrayBits = 7;

// Builds a LOGPALETTE, whose length varies, in a vector of entries: the first slot takes the
// header and the colours follow. The caller owns the palette and must delete it; the result is
// null if GDI cannot create it.
HPALETTE CreateGdiPalette(std::span<const PALETTEENTRY> entries)
{
    // The header of a LOGPALETTE is as large as an entry.
    static_assert(offsetof(LOGPALETTE, palPalEntry) == sizeof(PALETTEENTRY));
    std::vector<PALETTEENTRY> block(entries.size() + 1);
    std::ranges::copy(entries, block.begin() + 1);
    // Two WORDs, version and count, in the order of LOGPALETTE's first fields. They fill the four
    // bytes of the first slot exactly.
    const WORD header[] = {kPaletteVersion, static_cast<WORD>(entries.size())};
    std::memcpy(block.data(), header, sizeof header);
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data()));
}

HPALETTE CreateGdiPalette(const Palette& palette)
{
    std::vector<PALETTEENTRY> entries;
    for (const Rgb color : palette.Colors())
        entries.push_back({color.r, color.g, color.b, 0});
    return CreateGdiPalette(entries);
}

} // namespace

int WINAPI GetBitmapColors(const BitmapRecord* record, RGBQUAD* colors, int* count)
{
    return Guarded([&] {
        const LockedImage image(record);
        const Palette& palette = image->GetPalette();
        Require(image->GetFormat().IsIndexed(), kErrorBitsPerPixel);
        // On entry count is the room in colors, on return the number written. A buffer that is too
        // small fails before anything is written, and count keeps its value.
        Require(colors && count && *count >= palette.Size());
        // RGBQUAD stores blue first, so the channels are named one by one.
        std::ranges::transform(palette.Colors(), colors, [](Rgb color) {
            return RGBQUAD{color.b, color.g, color.r, 0};
        });
        *count = palette.Size();
    });
}

int WINAPI SetBitmapColors(BitmapRecord* record, const RGBQUAD* colors, int count)
{
    return Guarded([&] {
        const LockedImage image(record);
        Require(image->GetFormat().IsIndexed(), kErrorBitsPerPixel);
        // A palette may be shorter than the pixels can address but not longer: 4 bits per pixel
        // allow 1 to 16 colours.
        Require(colors && count > 0 && count <= 1 << image->GetFormat().bitsPerPixel);
        image->GetPalette() = ToPalette(colors, count);
    });
}

HPALETTE WINAPI CreatePaintPalette(HDC dc, const BitmapRecord* record)
{
    return Query<HPALETTE>(record, nullptr, [=](const Image& image) -> HPALETTE {
        const Format& format = image.GetFormat();
        // Devices with more than 8 bits per pixel show colours without a palette, so null is a
        // normal answer there and not a failure. Images of 1 bit get their palette on such devices
        // too.
        if (!dc || (GetDeviceCaps(dc, BITSPIXEL) > 8 && format.bitsPerPixel != 1))
            return nullptr;
        if (format.IsIndexed())
            return CreateGdiPalette(image.GetPalette());
        // Images without colours of their own get a general palette, grey or coloured to suit
        // them.
        return CreateGdiPalette(format.IsDeepGray() ? Palette::GrayRamp(kPaintGrayBits) : Palette::Web());
    });
}

HPALETTE WINAPI CreateBitmapPalette(const BitmapRecord* record)
{
    return Query<HPALETTE>(record, nullptr, [](const Image& image) {
        return image.GetFormat().IsIndexed() ? CreateGdiPalette(image.GetPalette()) : nullptr;
    });
}

HPALETTE WINAPI DuplicatePalette(HPALETTE palette)
{
    // Lives outside the lambda, so that it is still null when an exception ends the work.
    HPALETTE copy = nullptr;
    Guarded([&] {
        // Without a buffer, GetPaletteEntries returns the number of entries. It is 0 for a bad
        // handle, which leaves the vector empty and the result null.
        std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
        if (!entries.empty() && GetPaletteEntries(palette, 0, entries.size(), entries.data()) == entries.size())
            copy = CreateGdiPalette(entries);
    });
    return copy;
}
