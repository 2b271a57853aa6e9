// Two ways to find what a tile's window makes of a level, which give the same result.
//
// By histograms: the windows' edges cut the area into upright strips. Each strip keeps the histogram of the rows that
// the current row of windows covers, and a window's histogram is the one before it plus the strips it gains, minus
// those it loses. So every pixel is counted in and out once, however far the windows overlap; but every tile sweeps
// all its bins, which tiles of a few pixels cannot pay for.
//
// By counting: a level's map is a share of the window's pixels in the bins up to its own. When a window holds only a
// few dozen pixels, counting them for each pixel that is mapped costs less than a histogram, and needs nothing beside
// the bins of the few rows that the current windows reach.

#include "toolkit/imaging/effects/equalize.h"

#include "toolkit/imaging/effects/indexed.h"
#include "toolkit/imaging/effects/tiling.h"

#include <bit>
#include <cstring>
#include <numeric>
#include <vector>

namespace imaging {
namespace {

constexpr int kBins = 256;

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
            return m_edges[bin + 1];
        return Between(m_edges[bin], m_edges[bin + 1], level, binning);
    }

private:
    std::array<std::uint16_t, kBins + 1> m_edges;
};

unsigned Fade(unsigned from, unsigned to, int fade)
{
    constexpr int kWhole = 1 << Tiling::kFadeBits;
    return (from * (kWhole - fade) + to * fade + kWhole / 2) >> Tiling::kFadeBits;
}

// The counts of some pixels. A strip of few pixels counts in 16 bits, which halves the memory that all the strips of
// small windows sweep through for every row.
template <int Channels, class Count = std::uint32_t>
struct Tally
{
    template <int Sign, class Other>
    void Add(const Tally<Channels, Other>& other)
    {
        for (int channel = 0; channel < Channels; ++channel)
            for (int bin = 0; bin < kBins; ++bin)
                histograms[channel][bin] += Sign * static_cast<std::uint32_t>(other.histograms[channel][bin]);
        pixels += Sign * other.pixels;
    }

    std::array<std::array<Count, kBins>, Channels> histograms{};
    std::uint32_t pixels = 0;
};

// Makes the tone maps of one row of tiles after another.
template <int Channels, class Count>
class MapMaker
{
public:
    using TileMaps = std::vector<ToneMap>; // Channels for each tile

    MapMaker(const Image& image, const Rect& area, const Tiling& columns, const Binning& binning)
        : m_image(image), m_area(area), m_columns(columns), m_binning(binning), m_unchanged(binning),
          m_stripAt(area.Width() + 1), m_row(area.Width())
    {
        for (int tile = 0; tile < columns.Count(); ++tile)
            m_stripAt[columns.WindowBegin(tile)] = m_stripAt[columns.WindowEnd(tile)] = 1;
        m_stripAt[0] = 0;
        std::partial_sum(m_stripAt.begin(), m_stripAt.end(), m_stripAt.begin());
        m_strips.resize(m_stripAt.back());
    }

    TileMaps Unchanged() const { return TileMaps(m_columns.Count() * Channels, m_unchanged); }

    // Windows only ever move down. Calls onRow() for each row that comes in.
    template <class OnRow>
    void CoverRows(int top, int bottom, const OnRow& onRow)
    {
        if (top >= m_bottom)
        {
            std::ranges::fill(m_strips, Tally<Channels, Count>{});
            m_top = m_bottom = top;
        }
        for (; m_top < top; ++m_top)
            CountRow<-1>(m_top);
        for (; m_bottom < bottom; ++m_bottom)
        {
            onRow();
            CountRow<+1>(m_bottom);
        }
    }

    void Make(TileMaps& maps) const
    {
        Tally<Channels> window;
        int first = 0;
        int end = 0;
        for (int tile = 0; tile < m_columns.Count(); ++tile)
        {
            for (; first < m_stripAt[m_columns.WindowBegin(tile)]; ++first)
                window.template Add<-1>(m_strips[first]);
            for (; end < m_stripAt[m_columns.WindowEnd(tile)]; ++end)
                window.template Add<+1>(m_strips[end]);
            for (int channel = 0; channel < Channels; ++channel)
            {
                ToneMap& map = maps[tile * Channels + channel];
                if (!map.Equalize(window.histograms[channel], window.pixels, m_binning.HasPlaces()))
                    map = m_unchanged;
            }
        }
    }

private:
    template <int Sign>
    void CountRow(int row)
    {
        const Binning binning = m_binning;
        m_image.Read(m_area.left, m_area.top + row, m_row);
        m_image.ForEachRun(m_area.top + row, [&](int begin, int end) {
            for (int x = begin - m_area.left; x < end - m_area.left; ++x)
            {
                Tally<Channels, Count>& strip = m_strips[m_stripAt[x]];
                const auto levels = LevelsOf<Channels>(m_row[x]);
                for (int channel = 0; channel < Channels; ++channel)
                    strip.histograms[channel][binning.BinOf(levels[channel])] += static_cast<Count>(Sign);
                strip.pixels += Sign;
            }
        });
    }

    const Image& m_image;
    const Rect m_area;
    const Tiling& m_columns;
    const Binning m_binning;
    const ToneMap m_unchanged;
    std::vector<int> m_stripAt;
    std::vector<Tally<Channels, Count>> m_strips;
    std::vector<Pixel> m_row;
    int m_top = 0;
    int m_bottom = 0;
};

// What both ways share: the tiles, and the walk down the area that maps each pixel through the tiles around it.
template <int Channels>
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

    // Calls cover(tileRow, firstInUse, step) before the first pixel that needs a row of tiles, where the rows of tiles
    // from firstInUse on are still needed; step() is to be called for each row of pixels that it takes in. Calls
    // mapRun(pixels, column, row, down) for each run of a row in the region.
    template <class Cover, class MapRun>
    void Walk(Image& result, Progress& progress, const Cover& cover, const MapRun& mapRun) const
    {
        PixelWriter writer(result);
        int steps = 0;
        const auto step = [&] { progress.Report(steps++, 2LL * area.Height()); };
        std::vector<Pixel> row(area.Width());
        int tileRowsMade = 0;
        for (int y = area.top; y < area.bottom; ++y)
        {
            const Tiling::Blend down = rows.BlendAt(y - area.top);
            for (; tileRowsMade <= down.tile + (down.fade != 0); ++tileRowsMade)
                cover(tileRowsMade, down.tile, step);
            step();
            image.ForEachRun(y, [&](int begin, int end) {
                const std::span pixels = std::span(row).first(end - begin);
                image.Read(begin, y, pixels);
                mapRun(pixels, begin - area.left, y - area.top, down);
                writer.Write(begin, y, pixels);
            });
        }
    }

    // through(right, below, channel, level) is what a level becomes in the tile `right` tiles across and `below` tiles
    // down from the pixel's own.
    template <class Through>
    void MapPixel(Pixel& pixel, Tiling::Blend across, Tiling::Blend down, const Through& through) const
    {
        const auto mapLevel = [&](int channel, unsigned level) -> std::uint16_t {
            if (across.fade == 0 && down.fade == 0)
                return static_cast<std::uint16_t>(through(0, 0, channel, level));
            const auto inRow = [&](int below) {
                const unsigned left = through(0, below, channel, level);
                return across.fade == 0 ? left : Fade(left, through(1, below, channel, level), across.fade);
            };
            return static_cast<std::uint16_t>(down.fade == 0 ? inRow(0) : Fade(inRow(0), inRow(1), down.fade));
        };
        if constexpr (Channels == 1)
            MapLuma(pixel, mapLevel);
        else
            pixel = {mapLevel(0, pixel.r), mapLevel(1, pixel.g), mapLevel(2, pixel.b), pixel.a};
    }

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

// Equalizes by the histograms of the windows.
template <int Channels, class Count>
class Equalizer
{
public:
    explicit Equalizer(const TiledArea<Channels>& tiles)
        : m_tiles(tiles), m_maker(tiles.image, tiles.area, tiles.columns, tiles.binning), m_maps{m_maker.Unchanged(),
                                                                                                 m_maker.Unchanged()}
    {
    }

    void WriteTo(Image& result, Progress& progress)
    {
        m_tiles.Walk(
            result, progress,
            [&](int tileRow, int, const auto& step) {
                m_maker.CoverRows(m_tiles.rows.WindowBegin(tileRow), m_tiles.rows.WindowEnd(tileRow), step);
                m_maker.Make(m_maps[tileRow % 2]);
            },
            [&](std::span<Pixel> pixels, int column, int, Tiling::Blend down) { MapRun(pixels, column, down); });
    }

private:
    void MapRun(std::span<Pixel> pixels, int column, Tiling::Blend down) const
    {
        const Binning binning = m_tiles.binning;
        const ToneMap* const rowsOfMaps[] = {m_maps[down.tile % 2].data(), m_maps[(down.tile + 1) % 2].data()};
        for (Pixel& pixel : pixels)
        {
            const Tiling::Blend across = m_tiles.columns.BlendAt(column++);
            m_tiles.MapPixel(pixel, across, down, [&](int right, int below, int channel, unsigned level) {
                return rowsOfMaps[below][(across.tile + right) * Channels + channel].Apply(level, binning);
            });
        }
    }

    const TiledArea<Channels>& m_tiles;
    MapMaker<Channels, Count> m_maker;
    std::array<typename MapMaker<Channels, Count>::TileMaps, 2> m_maps; // of the even and the odd rows of tiles
};

// A pixel's bin in each channel, and a last lane that is 0 where the pixel counts, so that one comparison of two pixels
// compares all their channels and tells whether the other counts. A pixel that does not count has kNotCounted in
// every lane, above every bin.
using Bins = std::int16_t __attribute__((vector_size(8)));
constexpr int kCountLane = 3;
constexpr std::int16_t kNotCounted = INT16_MAX;

using TwoBins = std::int16_t __attribute__((vector_size(16)));

TwoBins Twice(Bins bins)
{
    return __builtin_shufflevector(bins, bins, 0, 1, 2, 3, 0, 1, 2, 3);
}

Bins Halves(TwoBins two)
{
    return __builtin_shufflevector(two, two, 0, 1, 2, 3) + __builtin_shufflevector(two, two, 4, 5, 6, 7);
}

// Equalizes by counting the pixels of small windows.
template <int Channels>
class Counter
{
public:
    // The counts are as wide as the lanes.
    static constexpr std::int64_t kLargestWindow = INT16_MAX;

    explicit Counter(const TiledArea<Channels>& tiles)
        : m_tiles(tiles), m_unchanged(tiles.binning), m_width(tiles.area.Width()), m_rowsKept(RowsAtOnce(tiles.rows)),
          m_rows(static_cast<std::size_t>(m_rowsKept) * m_width),
          m_read(m_width), m_spreads{std::vector<Spread>(tiles.columns.Count() * Channels),
                                     std::vector<Spread>(tiles.columns.Count() * Channels)},
          m_inColumns(m_width)
    {
        Require(tiles.LargestWindow() <= kLargestWindow);
        m_scales.resize(tiles.LargestWindow() + 1);
        for (std::uint32_t pixels = 1; pixels < m_scales.size(); ++pixels)
            m_scales[pixels] = ToneMap::ScaleFor(pixels);
    }

    void WriteTo(Image& result, Progress& progress)
    {
        m_tiles.Walk(
            result, progress,
            [&](int tileRow, int firstInUse, const auto& step) {
                Keep(m_tiles.rows.WindowBegin(firstInUse), m_tiles.rows.WindowEnd(tileRow), step);
                Survey(tileRow);
            },
            [&](std::span<Pixel> pixels, int column, int row, Tiling::Blend down) {
                if (m_tiles.binning.HasPlaces())
                    MapRun<true>(pixels, column, row, down);
                else
                    MapRun<false>(pixels, column, row, down);
            });
    }

private:
    // The darkest bins of some pixels.
    struct Window
    {
        Bins darkest{};   // of each channel; in the last lane 0 when any pixel counts
        Bins inDarkest{}; // the pixels in it; in the last lane all that count
        int Pixels() const { return darkest[kCountLane] == 0 ? inDarkest[kCountLane] : 0; }

        void Join(const Window& other)
        {
            const Bins joined = other.darkest < darkest ? other.darkest : darkest;
            inDarkest = (inDarkest & (darkest == joined)) + (other.inDarkest & (other.darkest == joined));
            darkest = joined;
        }
    };

    // How a tile's map turns the counts of one channel into levels, found from its window as the histogram's tone map
    // would be.
    struct Spread
    {
        std::int16_t pixels = 0;    // that it spreads over the whole range; 0 for a map that changes nothing
        std::int16_t uncounted = 0; // those of the darkest bin, which becomes black as a whole without places
    };

    // The pixels of a window in bins up to a pixel's, and in bins below it.
    struct Counts
    {
        Bins atOrBelow{};
        Bins below{};
    };

    // A window of the next row of tiles may be needed while one of this row still is.
    static int RowsAtOnce(const Tiling& rows)
    {
        int most = 1;
        for (int tile = 0; tile < rows.Count(); ++tile)
            most = std::max(most, rows.WindowEnd(std::min(tile + 1, rows.Count() - 1)) - rows.WindowBegin(tile));
        return most;
    }

    std::span<Bins> Row(int row) { return std::span(m_rows).subspan(RowStart(row), m_width); }
    std::span<const Bins> Row(int row, int begin, int end) const
    {
        return std::span(m_rows).subspan(RowStart(row) + begin, end - begin);
    }
    std::size_t RowStart(int row) const { return static_cast<std::size_t>(row % m_rowsKept) * m_width; }

    // Rows only ever come in from below, and those above `top` are no longer needed.
    template <class OnRow>
    void Keep(int top, int bottom, const OnRow& onRow)
    {
        for (m_bottom = std::max(m_bottom, top); m_bottom < bottom; ++m_bottom)
        {
            onRow();
            TakeIn(m_bottom);
        }
    }

    void TakeIn(int row)
    {
        const std::span bins = Row(row);
        std::ranges::fill(bins, Bins{} + kNotCounted);
        const Image& image = m_tiles.image;
        const int left = m_tiles.area.left;
        const int y = m_tiles.area.top + row;
        image.Read(left, y, m_read);
        image.ForEachRun(y, [&](int begin, int end) {
            for (int x = begin - left; x < end - left; ++x)
            {
                const auto levels = LevelsOf<Channels>(m_read[x]);
                Bins& pixel = bins[x] = Bins{};
                for (int channel = 0; channel < Channels; ++channel)
                    pixel[channel] = static_cast<std::int16_t>(m_tiles.binning.BinOf(levels[channel]));
            }
        });
    }

    // A window's darkest bins by those of its columns, since neighbouring windows share most of theirs.
    void Survey(int tileRow)
    {
        const int top = m_tiles.rows.WindowBegin(tileRow);
        const int bottom = m_tiles.rows.WindowEnd(tileRow);
        std::vector<const Bins*>& rows = m_windowRows[tileRow % 2];
        rows.clear();
        for (int row = top; row < bottom; ++row)
            rows.push_back(Row(row, 0, m_width).data());
        for (int x = 0; x < m_width; ++x)
        {
            Window column{Bins{} + kNotCounted, Bins{}};
            for (const Bins* const bins : rows)
                column.Join({bins[x], Bins{} + 1});
            m_inColumns[x] = column;
        }
        const Tiling& columns = m_tiles.columns;
        for (int tile = 0; tile < columns.Count(); ++tile)
        {
            Window window{Bins{} + kNotCounted, Bins{}};
            for (int x = columns.WindowBegin(tile); x < columns.WindowEnd(tile); ++x)
                window.Join(m_inColumns[x]);
            const int pixels = window.Pixels();
            for (int channel = 0; channel < Channels; ++channel)
            {
                Spread& spread = m_spreads[tileRow % 2][tile * Channels + channel];
                const int inDarkest = window.inDarkest[channel];
                if (pixels == 0 || inDarkest == pixels)
                    spread = {};
                else if (m_tiles.binning.HasPlaces())
                    spread = {static_cast<std::int16_t>(pixels), 0};
                else
                    spread = {static_cast<std::int16_t>(pixels - inDarkest), static_cast<std::int16_t>(inDarkest)};
            }
        }
    }

    // Two pixels at a time, and the odd one of each row on its own.
    template <bool HasPlaces>
    Counts Count(int tile, int tileRow, Bins bins) const
    {
        const int begin = m_tiles.columns.WindowBegin(tile);
        const int width = m_tiles.columns.WindowEnd(tile) - begin;
        const TwoBins twice = Twice(bins);
        TwoBins atOrBelow{};
        TwoBins below{};
        Counts counts;
        for (const Bins* const row : m_windowRows[tileRow % 2])
        {
            const Bins* const others = row + begin;
            int x = 0;
            for (; x + 2 <= width; x += 2)
            {
                TwoBins two;
                std::memcpy(&two, others + x, sizeof two);
                atOrBelow -= two <= twice;
                if constexpr (HasPlaces)
                    below -= two < twice;
            }
            if (x < width)
            {
                counts.atOrBelow -= others[x] <= bins;
                if constexpr (HasPlaces)
                    counts.below -= others[x] < bins;
            }
        }
        counts.atOrBelow += Halves(atOrBelow);
        if constexpr (HasPlaces)
            counts.below += Halves(below);
        return counts;
    }

    template <bool HasPlaces>
    void MapRun(std::span<Pixel> pixels, int column, int row, Tiling::Blend down) const
    {
        // The pixels' own row is among those of their tiles' windows.
        const std::span<const Bins> own = Row(row, column, column + static_cast<int>(pixels.size()));
        for (Pixel& pixel : pixels)
        {
            const Bins bins = own[&pixel - pixels.data()];
            const Tiling::Blend across = m_tiles.columns.BlendAt(column++);
            Counts counts[2][2];
            for (int below = 0; below <= (down.fade != 0); ++below)
                for (int right = 0; right <= (across.fade != 0); ++right)
                    counts[below][right] = Count<HasPlaces>(across.tile + right, down.tile + below, bins);
            m_tiles.MapPixel(pixel, across, down, [&](int right, int below, int channel, unsigned level) {
                return MapLevel<HasPlaces>(
                    m_spreads[(down.tile + below) % 2][(across.tile + right) * Channels + channel],
                    counts[below][right], channel, level);
            });
        }
    }

    // What the tile's map makes of the level, as the tone map of the window's histogram would.
    template <bool HasPlaces>
    unsigned MapLevel(const Spread& spread, const Counts& counts, int channel, unsigned level) const
    {
        if (spread.pixels == 0)
            return m_unchanged.Apply(level, m_tiles.binning);
        const std::uint64_t scale = m_scales[spread.pixels];
        if constexpr (!HasPlaces)
            return ToneMap::EdgeAbove(std::max(counts.atOrBelow[channel] - spread.uncounted, 0), scale);
        return ToneMap::Between(ToneMap::EdgeAbove(counts.below[channel], scale),
                                ToneMap::EdgeAbove(counts.atOrBelow[channel], scale), level, m_tiles.binning);
    }

    const TiledArea<Channels>& m_tiles;
    const ToneMap m_unchanged;
    const int m_width;
    const int m_rowsKept;
    std::vector<Bins> m_rows; // a ring of the rows that the current windows reach
    std::vector<Pixel> m_read;
    std::array<std::vector<Spread>, 2> m_spreads; // Channels for each tile, of the even and the odd rows of tiles
    std::vector<Window> m_inColumns;              // of the columns of the current windows
    std::array<std::vector<const Bins*>, 2> m_windowRows; // in the ring, of the even and the odd rows of tiles
    std::vector<std::uint64_t> m_scales;                  // for each number of pixels to spread
    int m_bottom = 0;
};

// Counting looks at a window's pixels for each tile that a pixel fades through. A tile's histogram sweeps its bins
// about twice, which the tile's pixels share.
template <int Channels>
bool IsCountingCheaper(const TiledArea<Channels>& tiles)
{
    const double counted =
        static_cast<double>(tiles.LargestWindow()) * tiles.columns.TilesPerPosition() * tiles.rows.TilesPerPosition();
    const double swept = 2.0 * kBins / (static_cast<double>(tiles.columns.TileSize()) * tiles.rows.TileSize());
    return tiles.LargestWindow() <= Counter<Channels>::kLargestWindow && counted <= swept;
}

} // namespace

Image EqualizeLocally(const Image& image, const EqualizeParams& params, Progress& progress, EqualizeMethod method)
{
    Require(params.space == kEqualizeRgb || params.space == kEqualizeYuv || params.space == kEqualizeGray);
    progress.BeginPass(0, 2);
    Image result = image.Copy(image.Bounds(), progress);

    // A window of one pixel has no contrast to spread.
    const Rect area = image.RegionBounds();
    const bool isOnePixel = params.width <= 1 && params.height <= 1 && params.xExtension <= 0 && params.yExtension <= 0;
    if (area.IsEmpty() || (isOnePixel && params.space != kEqualizeGray))
        return result;

    const bool isGray = params.space == kEqualizeGray || image.IsGray();
    if (isGray && image.GetFormat().IsIndexed() && !image.HasRegion())
        result.GetPalette() = Palette::GrayRamp(image.GetFormat().bitsPerPixel);

    progress.BeginPass(2, 5);
    const Binning binning = ChooseBinning(image, progress);
    progress.BeginPass(5, 100);
    const auto equalize = [&]<int Channels>() {
        const TiledArea<Channels> tiles(image, area, params, binning);
        if (method == EqualizeMethod::Counting || (method == EqualizeMethod::BySize && IsCountingCheaper(tiles)))
        {
            Counter<Channels>(tiles).WriteTo(result, progress);
            return;
        }
        // Between two window edges lie at most a tile and an extension, and the last tile takes up to half a tile
        // more; a strip holds the rows of one window. A count that wrapped would spoil the result, so the bound is
        // generous.
        const std::int64_t stripWidth =
            std::min<std::int64_t>(area.Width(), 2LL * std::max(params.width, 1) + std::max(params.xExtension, 0));
        const std::int64_t stripHeight = std::min<std::int64_t>(
            area.Height(), 2LL * std::max(params.height, 1) + 2LL * std::max(params.yExtension, 0));
        const std::int64_t stripPixels = stripWidth * stripHeight;
        if (stripPixels <= UINT16_MAX)
            Equalizer<Channels, std::uint16_t>(tiles).WriteTo(result, progress);
        else
            Equalizer<Channels, std::uint32_t>(tiles).WriteTo(result, progress);
    };
    if (isGray || params.space == kEqualizeYuv)
        equalize.operator()<1>();
    else
        equalize.operator()<3>();
    return result;
}

} // namespace imaging
