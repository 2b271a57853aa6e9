// The kernel's own effects: colour resolution, tone and window level.

#include "toolkit/common/operation.h"
#include "toolkit/imaging/convert.h"
#include "toolkit/imaging/effects/tone.h"
#include "toolkit/imaging/window_level.h"
#include "toolkit/mvcore/gdi.h"

using namespace imaging;
using namespace toolkit;

namespace {

static_assert(sizeof(COLORREF) == sizeof(std::uint32_t));

Palette SuppliedPalette(const RGBQUAD* colors, HPALETTE handle, int entries)
{
    Require(entries >= 0);
    if (colors)
        return ToPalette(colors, entries);
    const Palette all = ToPalette(handle);
    return entries == 0 ? all : Palette(all.Colors().first(std::min(entries, all.Size())));
}

} // namespace

int WINAPI ConvertColorResolution(BitmapRecord* destination, BitmapRecord* source, int recordSize, int bitsPerPixel,
                                  unsigned flags, const RGBQUAD* colors, HPALETTE palette, int entries, void*, void*)
{
    return ChangeInPlace(source, [&](const Image& image, Progress& progress) {
        RequireRecord(destination, recordSize);
        const Palette supplied =
            flags & kConvertSuppliedPalette ? SuppliedPalette(colors, palette, entries) : Palette();
        Image result = ConvertDepth(image, bitsPerPixel, flags, supplied.Colors(), progress);
        if (destination == source)
            return ReplaceImage(destination, std::move(result));
        result.SetRegion(image.CopyRegion(image.Bounds()));
        StoreImage(destination, std::move(result));
    });
}

int WINAPI ChangeIntensity(BitmapRecord* record, int tenthsOfPercent)
{
    return ChangeInPlace(record,
                         [=](Image& image, Progress& progress) { ChangeBrightness(image, tenthsOfPercent, progress); });
}

int WINAPI GammaCorrect(BitmapRecord* record, int gammaTimes100)
{
    return ChangeInPlace(record,
                         [=](Image& image, Progress& progress) { CorrectGamma(image, gammaTimes100, progress); });
}

int WINAPI FillWindowLevelLut(COLORREF* table, int entries, COLORREF start, COLORREF end, int low, int high,
                              int /*lowBit*/, int /*highBit*/, int lowest, int highest, int factor, unsigned flags)
{
    return Guarded([&] {
        Require(table && entries > 0);
        FillLevelTable({reinterpret_cast<std::uint32_t*>(table), static_cast<std::size_t>(entries)},
                       {FromColorRef(start), FromColorRef(end), low, high, lowest, highest, factor, flags});
    });
}

int WINAPI ApplyWindowLevel(BitmapRecord* record, int lowBit, int highBit, const COLORREF* table, int entries,
                            int /*permanent*/)
{
    return ChangeInPlace(record, [&](Image& image, Progress& progress) {
        Require(table && entries > 0);
        const std::span colors(reinterpret_cast<const std::uint32_t*>(table), entries);
        if (std::optional<Image> colored = ApplyLevelTable(image, lowBit, highBit, colors, progress))
            ReplaceImage(record, std::move(*colored));
    });
}
