// Equalizes by counting: a level's map is a share of the window's pixels in the bins up to its own. When a window holds
// only a few dozen pixels, counting them for each pixel that is mapped costs less than a histogram, and needs nothing
// beside the bins of the few rows that the current windows reach.

#include "toolkit/imaging/effects/equalize_tiles.h"

#include <cstring>

namespace imaging::equalizing {
namespace {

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
    explicit Counter(const TiledArea& tiles)
        : m_tiles(tiles), m_unchanged(tiles.binning), m_width(tiles.area.Width()), m_rowsKept(tiles.RowsAtOnce()),
          m_rows(static_cast<std::size_t>(m_rowsKept) * m_width),
          m_read(m_width), m_spreads{std::vector<Spread>(tiles.columns.Count() * Channels),
                                     std::vector<Spread>(tiles.columns.Count() * Channels)},
          m_inColumns(m_width)
    {
        Require(tiles.LargestWindow() <= kLargestCountedWindow);
        m_scales.resize(tiles.LargestWindow() + 1);
        for (std::uint32_t pixels = 1; pixels < m_scales.size(); ++pixels)
            m_scales[pixels] = ToneMap::ScaleFor(pixels);
    }

    void WriteTo(Image& result, PixelWriter& writer, Progress& progress)
    {
        m_tiles.Walk(
            result, writer, progress,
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
            m_tiles.MapPixel<Channels>(pixel, across, down, [&](int right, int below, int channel, unsigned level) {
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

    const TiledArea& m_tiles;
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

} // namespace

void EqualizeByCounting(const TiledArea& tiles, int channels, Image& result, Progress& progress)
{
    WriteInPasses(result, progress, [&](PixelWriter& writer) {
        if (channels == 1)
            Counter<1>(tiles).WriteTo(result, writer, progress);
        else
            Counter<3>(tiles).WriteTo(result, writer, progress);
    });
}

} // namespace imaging::equalizing
