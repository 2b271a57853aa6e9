/*
 * Converts an image to another depth, with the target format deciding the route. An indexed target
 * first gets a palette, which is supplied, chosen from the picture or standard, and Dither then
 * maps the pixels to its entries. Any other target is copied row by row through a buffer of Pixel
 * values. Where colours are chosen from the picture, progress is split into a pass for choosing
 * and a pass for mapping.
 */
#include "toolkit/imaging/convert.h"

#include "toolkit/imaging/dither.h"
#include "toolkit/imaging/quantize.h"

#include <vector>

namespace imaging {
namespace {

// The share of the time that goes into choosing the colours.
constexpr int kChoosingPercent = 30;

// What Windows keeps at the two ends of a 256-colour system palette.
constexpr Rgb kFirstSystemColors[] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                                      {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
constexpr Rgb kLastSystemColors[] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                                     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
// The two arrays hold ten colours each, so this is 20 less than the capacity.
constexpr int kFreeSystemColors = Palette::kCapacity - std::size(kFirstSystemColors) - std::size(kLastSystemColors);

ChosenColors ChooseIdentityColors(const Image& source, Progress& progress)
{
    const ChosenColors chosen = ChooseColors(source, kFreeSystemColors, Rendering::Nearest, progress);
    Palette palette(kFirstSystemColors);
    // Adds a fixed number of entries, because the last system colours must follow at their own
    // places at the end.
    for (int index = 0; index < kFreeSystemColors; ++index)
        palette.Add(chosen.palette[index]);
    for (const Rgb color : kLastSystemColors)
        palette.Add(color);
    return {palette, chosen.isComplete};
}

// The flags are tried in order: a supplied palette wins over an optimized or identity one, then
// comes the web palette, then the grey or fixed one. Only ChooseColors can report a complete
// palette.
ChosenColors ChoosePalette(const Image& source, int bits, unsigned flags, std::span<const Rgb> supplied,
                           Progress& progress)
{
    const int size = 1 << bits;
    const Rendering rendering = flags & kDitherMask ? Rendering::Mixed : Rendering::Nearest;
    if (flags & kConvertSuppliedPalette)
    {
        Require(!supplied.empty());
        if (std::ssize(supplied) <= size)
            return {Palette(supplied), false};
        // The colours that a palette starts with are no better than any others.
        progress.BeginPass(0, kChoosingPercent);
        const Palette chosen = ChooseAmong(source, supplied, size, rendering, progress, flags & kDitherMask);
        // Opens the pass for Dither, which runs after this function returns.
        progress.BeginPass(kChoosingPercent, 100);
        return {chosen, false};
    }
    if (flags & (kConvertOptimizedPalette | kConvertIdentityPalette))
    {
        progress.BeginPass(0, kChoosingPercent);
        // An identity palette needs room for the 20 system colours, so below 8 bits, where 16
        // entries are the most, the ordinary choice is made.
        const ChosenColors chosen = (flags & kConvertIdentityPalette) && bits == 8
                                        ? ChooseIdentityColors(source, progress)
                                        : ChooseColors(source, size, rendering, progress, flags & kDitherMask);
        progress.BeginPass(kChoosingPercent, 100);
        return chosen;
    }
    // At other depths the web flag falls through to the standard palettes below.
    if ((flags & kConvertWebPalette) && bits == 8)
        return {Palette::Web(), false};
    return {flags & kConvertOrderGray ? Palette::GrayRamp(bits) : Palette::Fixed(bits), false};
}

Image ToIndexed(const Image& source, Format format, unsigned flags, std::span<const Rgb> supplied, Progress& progress)
{
    const unsigned method = flags & kDitherMask;
    // Checked before the palette is chosen, since choosing may have to go through the whole
    // picture.
    Require(method <= kDitherClustered);
    const auto [palette, isComplete] = ChoosePalette(source, format.bitsPerPixel, flags, supplied, progress);
    // The order follows the palette actually found, not the flag: greys are marked as grey even
    // unasked, and a grey request with a coloured palette becomes BGR. This has to be settled
    // before the image is made from the format.
    if (palette.IsGray())
        format.order = kOrderGray;
    else if (format.order == kOrderGray)
        format.order = kOrderBgr;

    Image result(source.Width(), source.Height(), format, source.View());
    result.GetPalette() = palette;
    // Dither reads the palette from the result, so it must be set by now. With a complete palette,
    // the method asked for gives way to nearest matching.
    Dither(source, result, isComplete ? kDitherNone : method, progress);
    return result;
}

// Grey data that only changes its depth is spread over the new one. Otherwise it comes back to the bits it had.
GrayLevels LevelsAfter(const Format& from, const Format& to)
{
    // Deep grey going to 16 bits from another depth gets bits 0 to 15. A source that is not deep
    // grey but carries levels 0 to 11 keeps those, if they fit.
    const bool changesDepth = from.IsDeepGray() && from.bitsPerPixel != to.bitsPerPixel;
    if (!changesDepth && from.levels.Fits(to.bitsPerPixel))
        return from.levels;
    return {0, to.bitsPerPixel - 1, from.levels.isSigned};
}

Image ToDirect(const Image& source, Format format, Progress& progress)
{
    // Formats other than deep grey carry the source's levels along unchanged, so that LevelsAfter
    // can find them if the image is turned back into deep grey.
    if (format.IsDeepGray())
        format.levels = LevelsAfter(source.GetFormat(), format);
    else if (!format.IsIndexed())
        format.levels = source.GetFormat().levels;

    Image result(source.Width(), source.Height(), format, source.View());
    std::vector<Pixel> row(source.Width());
    for (int y = 0; y < source.Height(); ++y)
    {
        progress.Report(y, source.Height());
        source.Read(0, y, row);
        result.Write(0, y, row);
    }
    return result;
}

} // namespace

Image ConvertDepth(const Image& source, int bitsPerPixel, unsigned flags, std::span<const Rgb> supplied,
                   Progress& progress)
{
    // Grey wins where both order flags are set, and RGB is the order where neither is.
    const ColorOrder order = flags & kConvertOrderGray ? kOrderGray : flags & kConvertOrderBgr ? kOrderBgr : kOrderRgb;
    const Format format = Format::Of(bitsPerPixel, order);
    return format.IsIndexed() ? ToIndexed(source, format, flags, supplied, progress)
                              : ToDirect(source, format, progress);
}

} // namespace imaging
