#pragma once

// What the two ways of equalizing locally share: how levels fall into bins, the tone map of one tile, and the walk
// down the area that maps each pixel through the tiles around it. And the entries of the two ways, which find what a
// tile's window makes of a level and give the same result.

#include "toolkit/imaging/effects/equalize.h"
#include "toolkit/imaging/effects/indexed.h"
#include "toolkit/imaging/effects/tiling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace imaging::equalizing {

inline constexpr int kBins = 256;

// Whether one level is equalized, the luma, or red, green and blue.
template <int Channels>
std::array<unsigned, Channels> LevelsOf(Pixel pixel)
{
    if constexpr (Channels == 1)
        return {Luma(pixel.r, pixel.g, pixel.b)};
    else
        return {pixel.r, pixel.g, pixel.b};
}

// How levels fall into bins. The bins of a deep image span only the levels that it uses, and its pixels keep their
// places within a bin.
struct Binning
{
    unsigned lowest = 0;
    int shift = 8;
    bool isDeep = false;

    unsigned BinOf(unsigned level) const { return (level - lowest) >> shift; }
    bool HasPlaces() const { return isDeep && shift > 0; }
};

using Histogram = std::array<std::uint32_t, kBins>;

// What the levels of one channel become in one tile: those of a bin spread from its edge up to the next.
class ToneMap
{
public:
    // The map that changes nothing. An edge may wrap around, which Apply's differences undo.
    explicit ToneMap(const Binning& binning)
    {
        for (unsigned edge = 0; edge <= kBins; ++edge)
        {
            const unsigned level = binning.isDeep ? binning.lowest + (edge << binning.shift) - 1 : (edge - 1) * 257;
            m_edges[edge] = static_cast<std::uint16_t>(level);
        }
    }

    // What counts of pixels are scaled by, to spread `pixels` of them over the whole range.
    static std::uint64_t ScaleFor(std::uint32_t pixels) { return (std::uint64_t{kFullScale} << 32) / pixels; }

    // The edge above `count` of the pixels that a scale spreads, rounded.
    static std::uint16_t EdgeAbove(std::uint32_t count, std::uint64_t scale)
    {
        return static_cast<std::uint16_t>((count * scale + (1u << 31)) >> 32);
    }

    // A level of a deep bin, between the bin's edges by its place in the bin.
    static unsigned Between(std::uint16_t lower, std::uint16_t upper, unsigned level, const Binning& binning)
    {
        const unsigned bin = binning.BinOf(level);
        const unsigned place = level - binning.lowest - (bin << binning.shift) + 1;
        const unsigned width = static_cast<std::uint16_t>(upper - lower);
        return static_cast<std::uint16_t>(lower + (width * place >> binning.shift));
    }

    // False, and nothing done, when the pixels all share one bin.
    bool Equalize(const Histogram& histogram, std::uint32_t pixels, bool hasPlaces)
    {
        if (pixels == 0)
            return false;
        int bin = 0;
        while (histogram[bin] == 0)
            ++bin;
        if (histogram[bin] == pixels)
            return false;

        // Without places to spread over, the darkest bin becomes black as a whole.
        const std::uint32_t toSpread = hasPlaces ? pixels : pixels - histogram[bin++];
        const std::uint64_t scale = ScaleFor(toSpread);
        std::fill_n(m_edges.begin(), bin + 1, 0);
        for (std::uint32_t spread = 0; spread < toSpread && bin < kBins; ++bin)
        {
            spread += histogram[bin];
            m_edges[bin + 1] = EdgeAbove(spread, scale);
        }
        std::fill(m_edges.begin() + bin + 1, m_edges.end(), kFullScale);
        return true;
    }

    unsigned Apply(unsigned level, const Binning& binning) const
    {
        const unsigned bin = binning.BinOf(level);
        if (!binning.HasPlaces())
            return OfBin(bin);
        return Between(m_edges[bin], m_edges[bin + 1], level, binning);
    }

    // What the levels of a bin become, when they have no places in it.
    unsigned OfBin(unsigned bin) const { return m_edges[bin + 1]; }

private:
    std::array<std::uint16_t, kBins + 1> m_edges;
};

inline unsigned Fade(unsigned from, unsigned to, int fade)
{
    constexpr int kWhole = 1 << Tiling::kFadeBits;
    return (from * (kWhole - fade) + to * fade + kWhole / 2) >> Tiling::kFadeBits;
}

// The tiles, and the walk down the area that maps each pixel through the tiles around it.
class TiledArea
{
public:
    TiledArea(const Image& image, const Rect& area, const EqualizeParams& params, const Binning& binning)
        : image(image), area(area), binning(binning),
          columns(area.Width(), params.width, params.xExtension, params.smooth),
          rows(area.Height(), params.height, params.yExtension, params.smooth),
          m_dropsColor(params.space == kEqualizeGray)
    {
    }

    std::int64_t LargestWindow() const { return std::int64_t{columns.LargestWindow()} * rows.LargestWindow(); }

    // The most rows that the windows reach at once: a window of the next row of tiles may be needed while one of this
    // row still is.
    int RowsAtOnce() const
    {
        int most = 1;
        for (int tile = 0; tile < rows.Count(); ++tile)
            most = std::max(most, rows.WindowEnd(std::min(tile + 1, rows.Count() - 1)) - rows.WindowBegin(tile));
        return most;
    }

    // Calls cover(tileRow, firstInUse, step) before the first pixel that needs a row of tiles, where the rows of tiles
    // from firstInUse on are still needed; step() is to be called for each row of pixels that it takes in. Copies each
    // row of the area into the result, unless told that mapRow writes all of it, and then calls mapRow(row, down).
    template <class Cover, class MapRow>
    void WalkRows(Image& result, Progress& progress, const Cover& cover, const MapRow& mapRow,
                  bool copiesRows = true) const
    {
        int steps = 0;
        const auto step = [&] { progress.Report(steps++, 2LL * area.Height()); };
        int tileRowsMade = 0;
        for (int row = 0; row < area.Height(); ++row)
        {
            const Tiling::Blend down = rows.BlendAt(row);
            for (; tileRowsMade <= down.tile + (down.fade != 0); ++tileRowsMade)
                cover(tileRowsMade, down.tile, step);
            step();
            if (copiesRows)
                std::copy_n(image.Row(area.top + row), image.RowSize(), result.Row(area.top + row));
            mapRow(row, down);
        }
    }

    // WalkRows that reads the pixels of the region and writes them back through the writer of the result, and calls
    // mapRun(pixels, column, row, down) for each run of a row in between.
    template <class Cover, class MapRun>
    void Walk(Image& result, PixelWriter& writer, Progress& progress, const Cover& cover, const MapRun& mapRun) const
    {
        std::vector<Pixel> buffer(area.Width());
        WalkRows(result, progress, cover, [&](int row, Tiling::Blend down) {
            const int y = area.top + row;
            image.ForEachRun(y, [&](int begin, int end) {
                const std::span pixels = std::span(buffer).first(end - begin);
                image.Read(begin, y, pixels);
                mapRun(pixels, begin - area.left, row, down);
                writer.Write(begin, y, pixels);
            });
        });
    }

    // What a level becomes in a pixel that fades across and down; through(right, below, channel, level) is what it
    // becomes in the tile `right` tiles across and `below` tiles down from the pixel's own.
    template <class Through>
    static unsigned Blend(Tiling::Blend across, Tiling::Blend down, const Through& through, int channel, unsigned level)
    {
        if (across.fade == 0 && down.fade == 0)
            return through(0, 0, channel, level);
        const auto inRow = [&](int below) {
            const unsigned left = through(0, below, channel, level);
            return across.fade == 0 ? left : Fade(left, through(1, below, channel, level), across.fade);
        };
        return down.fade == 0 ? inRow(0) : Fade(inRow(0), inRow(1), down.fade);
    }

    // Blend for each channel of a pixel; Channels is 1 for the luma, 3 for red, green and blue.
    template <int Channels, class Through>
    void MapPixel(Pixel& pixel, Tiling::Blend across, Tiling::Blend down, const Through& through) const
    {
        const auto mapLevel = [&](int channel, unsigned level) {
            return static_cast<std::uint16_t>(Blend(across, down, through, channel, level));
        };
        if constexpr (Channels == 1)
            MapLuma(pixel, mapLevel);
        else
            pixel = {mapLevel(0, pixel.r), mapLevel(1, pixel.g), mapLevel(2, pixel.b), pixel.a};
    }

    // Whether only the luma is kept, and the pixels become grey.
    bool DropsColor() const { return m_dropsColor; }

    const Image& image;
    const Rect area;
    const Binning binning;
    const Tiling columns;
    const Tiling rows;

private:
    // Moving all three channels by one amount changes Y and leaves U and V.
    template <class MapLevel>
    void MapLuma(Pixel& pixel, const MapLevel& mapLevel) const
    {
        const unsigned exact = Luma(pixel.r, pixel.g, pixel.b);
        const int luma = binning.isDeep ? exact : Widen(static_cast<std::uint8_t>(binning.BinOf(exact)));
        const int mapped = mapLevel(0, luma);
        for (std::uint16_t* channel : {&pixel.r, &pixel.g, &pixel.b})
        {
            const int difference = m_dropsColor ? 0 : *channel - luma;
            *channel = static_cast<std::uint16_t>(std::min(std::max(mapped + difference, 0), kFullScale));
        }
    }

    const bool m_dropsColor;
};

// The two ways. Each maps the region of the tiles' image into `result`, by the luma when `channels` is 1 and by red,
// green and blue when it is 3, and reports its progress in the current pass.

// Takes windows of any size; `params` bound how many pixels one strip of a window counts.
void EqualizeByHistograms(const TiledArea& tiles, const EqualizeParams& params, int channels, Image& result,
                          Progress& progress);

// The counts are as wide as the lanes.
inline constexpr std::int64_t kLargestCountedWindow = INT16_MAX;

// Throws kErrorInvalidParameter for windows larger than kLargestCountedWindow.
void EqualizeByCounting(const TiledArea& tiles, int channels, Image& result, Progress& progress);

} // namespace imaging::equalizing
