// Equalizes a region tile by tile, by one of two ways to find what a tile's window makes of a level, which give the
// same result: by histograms, which cost the same for windows of any size, or by counting, which is cheaper while the
// windows are small.

#include "toolkit/imaging/effects/equalize.h"

#include "toolkit/imaging/effects/equalize_tiles.h"

#include <bit>
#include <vector>

namespace imaging {
namespace {

using equalizing::Binning;
using equalizing::kBins;
using equalizing::TiledArea;

// The bins of the levels that the image uses.
Binning ChooseBinning(const Image& image, Progress& progress)
{
    if (!image.GetFormat().IsDeepGray() && image.GetFormat().GetLayout() != Layout::Color16)
        return {};
    std::uint16_t lowest = kFullScale;
    std::uint16_t highest = 0;
    std::vector<Pixel> row(image.Width());
    image.ForEachRun(progress, [&](int y, int begin, int end) {
        const std::span pixels = std::span(row).first(end - begin);
        image.Read(begin, y, pixels);
        for (const Pixel pixel : pixels)
        {
            lowest = std::min({lowest, pixel.r, pixel.g, pixel.b});
            highest = std::max({highest, pixel.r, pixel.g, pixel.b});
        }
    });
    return {lowest, static_cast<int>(std::bit_width(static_cast<unsigned>(highest - lowest) / kBins)), true};
}

// Counting looks at a window's pixels for each tile that a pixel fades through. A tile's histogram sweeps its bins
// about twice, which the tile's pixels share.
bool IsCountingCheaper(const TiledArea& tiles)
{
    const double counted =
        static_cast<double>(tiles.LargestWindow()) * tiles.columns.TilesPerPosition() * tiles.rows.TilesPerPosition();
    const double swept = 2.0 * kBins / (static_cast<double>(tiles.columns.TileSize()) * tiles.rows.TileSize());
    return tiles.LargestWindow() <= equalizing::kLargestCountedWindow && counted <= swept;
}

} // namespace

Image EqualizeLocally(const Image& image, const EqualizeParams& params, Progress& progress, EqualizeMethod method)
{
    Image result(image.Width(), image.Height(), image.GetFormat(), image.View());
    EqualizeLocally(image, params, result, progress, method);
    return result;
}

void EqualizeLocally(const Image& image, const EqualizeParams& params, Image& result, Progress& progress,
                     EqualizeMethod method)
{
    Require(params.space == kEqualizeRgb || params.space == kEqualizeYuv || params.space == kEqualizeGray);
    Require(result.Width() == image.Width() && result.Height() == image.Height() &&
            result.GetFormat() == image.GetFormat() && &result != &image);
    progress.BeginPass(0, 2);
    result.GetPalette() = image.GetPalette();
    result.SetRegion(image.CopyRegion(image.Bounds()));
    const auto copyRows = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            std::copy_n(image.Row(y), image.RowSize(), result.Row(y));
    };

    // A window of one pixel has no contrast to spread.
    const Rect area = image.RegionBounds();
    const bool isOnePixel = params.width <= 1 && params.height <= 1 && params.xExtension <= 0 && params.yExtension <= 0;
    if (area.IsEmpty() || (isOnePixel && params.space != kEqualizeGray))
    {
        copyRows(0, image.Height());
        return;
    }

    // The start, since the passes below may say nothing until the walk.
    progress.Report(0, 1);
    // The rows of the area are copied as they are mapped, while the image's are still at hand; the others now.
    copyRows(0, area.top);
    copyRows(area.bottom, image.Height());

    const bool isGray = params.space == kEqualizeGray || image.IsGray();
    if (isGray && image.GetFormat().IsIndexed() && !image.HasRegion())
        result.GetPalette() = Palette::GrayRamp(image.GetFormat().bitsPerPixel);

    progress.BeginPass(2, 5);
    const Binning binning = ChooseBinning(image, progress);
    progress.BeginPass(5, 100);
    const TiledArea tiles(image, area, params, binning);
    const int channels = isGray || params.space == kEqualizeYuv ? 1 : 3;
    if (method == EqualizeMethod::Counting || (method == EqualizeMethod::BySize && IsCountingCheaper(tiles)))
        equalizing::EqualizeByCounting(tiles, channels, result, progress);
    else
        equalizing::EqualizeByHistograms(tiles, params, channels, result, progress);
}

} // namespace imaging
