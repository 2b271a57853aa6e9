// Equalizes by histograms: the windows' edges cut the area into upright strips. Each strip keeps the histogram of the
// rows that the current row of windows covers, and a window's histogram is the one before it plus the strips it gains,
// minus those it loses. So every pixel is counted in and out once, however far the windows overlap; but every tile
// sweeps all its bins, which tiles of a few pixels cannot pay for.

#include "toolkit/imaging/effects/equalize_tiles.h"

#include <numeric>

namespace imaging::equalizing {
namespace {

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

// Equalizes by the histograms of the windows.
template <int Channels, class Count>
class Equalizer
{
public:
    explicit Equalizer(const TiledArea& tiles)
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
            m_tiles.MapPixel<Channels>(pixel, across, down, [&](int right, int below, int channel, unsigned level) {
                return rowsOfMaps[below][(across.tile + right) * Channels + channel].Apply(level, binning);
            });
        }
    }

    const TiledArea& m_tiles;
    MapMaker<Channels, Count> m_maker;
    std::array<typename MapMaker<Channels, Count>::TileMaps, 2> m_maps; // of the even and the odd rows of tiles
};

} // namespace

void EqualizeByHistograms(const TiledArea& tiles, const EqualizeParams& params, int channels, Image& result,
                          Progress& progress)
{
    const auto equalize = [&]<class Count>() {
        if (channels == 1)
            Equalizer<1, Count>(tiles).WriteTo(result, progress);
        else
            Equalizer<3, Count>(tiles).WriteTo(result, progress);
    };
    // Between two window edges lie at most a tile and an extension, and the last tile takes up to half a tile
    // more; a strip holds the rows of one window. A count that wrapped would spoil the result, so the bound is
    // generous.
    const Rect& area = tiles.area;
    const std::int64_t stripWidth =
        std::min<std::int64_t>(area.Width(), 2LL * std::max(params.width, 1) + std::max(params.xExtension, 0));
    const std::int64_t stripHeight =
        std::min<std::int64_t>(area.Height(), 2LL * std::max(params.height, 1) + 2LL * std::max(params.yExtension, 0));
    const std::int64_t stripPixels = stripWidth * stripHeight;
    if (stripPixels <= UINT16_MAX)
        equalize.operator()<std::uint16_t>();
    else
        equalize.operator()<std::uint32_t>();
}

} // namespace imaging::equalizing
