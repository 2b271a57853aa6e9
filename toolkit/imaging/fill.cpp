/*
 * Stores one colour in the region or in a single pixel, and turns a colour back into a region
 * mask. Both writers offer the colour to the palette before they convert it, because the
 * conversion takes the nearest entry that exists at that moment.
 */
#include "toolkit/imaging/fill.h"

#include <vector>

namespace imaging {
namespace {

void OfferToPalette(Image& image, Rgb color)
{
    Palette& palette = image.GetPalette();
    const Format& format = image.GetFormat();
    if (format.IsIndexed() && palette.Size() < 1 << format.bitsPerPixel && palette[palette.Nearest(color)] != color)
        palette.Add(color);
}

} // namespace

void Fill(Image& image, Rgb color, Progress& progress)
{
    // Every run is copied from one finished row.
    Image pattern(image.Width(), 1, image.GetFormat());
    const std::vector<Pixel> pixels(image.Width(), Widen(color));
    OfferToPalette(image, color);
    // An indexed pattern starts with a default palette. It takes the image's only after the offer,
    // so that the index found is the one the image shows.
    pattern.GetPalette() = image.GetPalette();
    pattern.Write(0, 0, pixels);

    const int pixelSize = image.GetFormat().BytesPerPixel();
    image.ForEachRun(progress, [&](int y, int begin, int end) {
        std::copy_n(pattern.Row(0), (end - begin) * pixelSize, image.Row(y) + begin * pixelSize);
    });
}

void SetPixel(Image& image, int x, int y, Rgb color)
{
    OfferToPalette(image, color);
    const Pixel pixel = Widen(color);
    image.Write(x, y, std::span(&pixel, 1));
}

Grid SelectColor(const Image& image, Rgb color, bool others, Progress& progress)
{
    Grid mask(image.Width(), image.Height(), 1);
    std::vector<Rgb> row(image.Width());
    for (int y = 0; y < image.Height(); ++y)
    {
        progress.Report(y, image.Height());
        image.Read(0, y, row);
        // The test is inverted when others is set; either way the bool lands as the 1 or 0 that a
        // region consists of.
        std::ranges::transform(row, mask.Row(y), [=](Rgb shown) { return (shown == color) != others; });
    }
    return mask;
}

} // namespace imaging
