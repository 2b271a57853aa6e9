// Equalizes by histograms: the windows' edges cut the area into upright strips. Each strip keeps the histogram of the
// rows that the current row of windows covers, and a window's histogram is the one before it plus the strips it gains,
// minus those it loses. So every pixel is counted in and out once, however far the windows overlap; but every tile
// sweeps all its bins, which tiles of a few pixels cannot pay for.

#include "toolkit/imaging/effects/equalize_tiles.h"

#include <numeric>
#include <optional>

namespace imaging::equalizing {
namespace {

// Where an image of 8-bit channels keeps the colours of a pixel. Their bins are the bytes themselves, and what a tile
// makes of a bin is a byte again, so such an image is counted and mapped straight in its rows: the round trip of every
// pixel through Pixel would cost more than the equalizing.
struct Bytes
{
    int red;
    int blue;
    int step;

    template <int Channels>
    std::array<unsigned, Channels> BinsOf(const std::uint8_t* pixel) const
    {
        if constexpr (Channels == 1)
        {
            // Luma of the widened channels, and its bin: the same sum, shifted by 16 and then by 8.
            constexpr unsigned kRed = 19595 * 257;
            constexpr unsigned kGreen = 38470 * 257;
            constexpr unsigned kBlue = 7471 * 257;
            return {(kRed * pixel[red] + kGreen * pixel[1] + kBlue * pixel[blue] + 32768) >> 24};
        }
        else
            return {pixel[red], pixel[1], pixel[blue]};
    }

    // A luma that is kept alone makes the pixel grey.
    template <int Channels>
    void Store(std::uint8_t* pixel, const std::array<std::uint8_t, Channels>& levels) const
    {
        pixel[red] = levels[0];
        pixel[1] = levels[Channels / 3 * 1];
        pixel[blue] = levels[Channels / 3 * 2];
    }
};

// Only red, green and blue, or a luma that replaces them, leave nothing of the pixel to read but its bins.
std::optional<Bytes> BytesOf(const TiledArea& tiles, int channels)
{
    const Format& format = tiles.image.GetFormat();
    if (format.GetLayout() != Layout::Color8 || tiles.binning.isDeep || (channels == 1 && !tiles.DropsColor()))
        return {};
    return Bytes{format.RedIndex(), format.BlueIndex(), format.Channels()};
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

    MapMaker(const Image& image, const Rect& area, const Tiling& columns, const Binning& binning,
             std::optional<Bytes> bytes)
        : m_image(image), m_area(area), m_columns(columns), m_binning(binning), m_bytes(bytes), m_unchanged(binning),
          m_stripAt(area.Width() + 1), m_row(area.Width())
    {
        for (int tile = 0; tile < columns.Count(); ++tile)
            m_stripAt[columns.WindowBegin(tile)] = m_stripAt[columns.WindowEnd(tile)] = 1;
        m_stripAt[0] = 0;
        std::partial_sum(m_stripAt.begin(), m_stripAt.end(), m_stripAt.begin());
        m_strips.resize(m_stripAt.back());
        m_stripEnds.resize(m_strips.size());
        for (int x = 0; x < area.Width(); ++x)
            m_stripEnds[m_stripAt[x]] = x + 1;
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
        const int y = m_area.top + row;
        if (m_bytes)
        {
            const Bytes bytes = *m_bytes;
            const std::uint8_t* const pixels = m_image.Row(y) + m_area.left * bytes.step;
            CountRuns<Sign>(y, [&](int x) { return bytes.BinsOf<Channels>(pixels + x * bytes.step); });
            return;
        }
        const Binning binning = m_binning;
        m_image.Read(m_area.left, y, m_row);
        CountRuns<Sign>(y, [&](int x) {
            std::array<unsigned, Channels> bins = LevelsOf<Channels>(m_row[x]);
            for (unsigned& bin : bins)
                bin = binning.BinOf(bin);
            return bins;
        });
    }

    // Strip by strip, so that each pixel costs an increment in the strip at hand.
    template <int Sign, class BinsAt>
    void CountRuns(int y, const BinsAt& binsAt)
    {
        m_image.ForEachRun(y, [&](int begin, int end) {
            for (int x = begin - m_area.left; x < end - m_area.left;)
            {
                const int strip = m_stripAt[x];
                const int last = std::min(end - m_area.left, m_stripEnds[strip]);
                Tally<Channels, Count>& tally = m_strips[strip];
                tally.pixels += Sign * (last - x);
                for (; x < last; ++x)
                {
                    const auto bins = binsAt(x);
                    for (int channel = 0; channel < Channels; ++channel)
                        tally.histograms[channel][bins[channel]] += static_cast<Count>(Sign);
                }
            }
        });
    }

    const Image& m_image;
    const Rect m_area;
    const Tiling& m_columns;
    const Binning m_binning;
    const std::optional<Bytes> m_bytes;
    const ToneMap m_unchanged;
    std::vector<int> m_stripAt;
    std::vector<int> m_stripEnds;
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
        : m_tiles(tiles), m_bytes(BytesOf(tiles, Channels)),
          m_maker(tiles.image, tiles.area, tiles.columns, tiles.binning, m_bytes), m_maps{m_maker.Unchanged(),
                                                                                          m_maker.Unchanged()}
    {
        if (m_bytes)
            for (std::vector<ByteMap>& maps : m_byteMaps)
                maps.resize(m_maps[0].size());
    }

    void WriteTo(Image& result, Progress& progress)
    {
        const auto cover = [&](int tileRow, int, const auto& step) {
            m_maker.CoverRows(m_tiles.rows.WindowBegin(tileRow), m_tiles.rows.WindowEnd(tileRow), step);
            m_maker.Make(m_maps[tileRow % 2]);
            if (m_bytes)
                for (std::size_t map = 0; map < m_maps[0].size(); ++map)
                    for (unsigned bin = 0; bin < kBins; ++bin)
                        m_byteMaps[tileRow % 2][map][bin] =
                            Narrow(static_cast<std::uint16_t>(m_maps[tileRow % 2][map].OfBin(bin)));
        };
        if (m_bytes)
            m_tiles.WalkRows(progress, cover, [&](int row, Tiling::Blend down) { MapBytes(result, row, down); });
        else
            m_tiles.Walk(result, progress, cover, [&](std::span<Pixel> pixels, int column, int, Tiling::Blend down) {
                MapRun(pixels, column, down);
            });
    }

private:
    using ByteMap = std::array<std::uint8_t, kBins>;

    // A row of an image of bytes, in place in the result, which holds the image's pixels until they are mapped.
    void MapBytes(Image& result, int row, Tiling::Blend down) const
    {
        const Bytes bytes = *m_bytes;
        const Tiling& columns = m_tiles.columns;
        const int left = m_tiles.area.left;
        const int y = m_tiles.area.top + row;
        std::uint8_t* const pixels = result.Row(y) + left * bytes.step;
        const ToneMap* const rowsOfMaps[] = {m_maps[down.tile % 2].data(), m_maps[(down.tile + 1) % 2].data()};
        m_tiles.image.ForEachRun(y, [&](int begin, int end) {
            for (int x = begin - left; x < end - left;)
            {
                const Tiling::Blend across = columns.BlendAt(x);
                const int last = std::min(end - left, columns.BlendEnd(x));
                if (across.fade == 0 && down.fade == 0)
                {
                    const ByteMap* const maps = m_byteMaps[down.tile % 2].data() + across.tile * Channels;
                    for (; x < last; ++x)
                    {
                        std::uint8_t* const pixel = pixels + x * bytes.step;
                        const auto bins = bytes.BinsOf<Channels>(pixel);
                        std::array<std::uint8_t, Channels> levels;
                        for (int channel = 0; channel < Channels; ++channel)
                            levels[channel] = maps[channel][bins[channel]];
                        bytes.Store<Channels>(pixel, levels);
                    }
                    continue;
                }
                const auto through = [&](int right, int below, int channel, unsigned bin) {
                    return rowsOfMaps[below][(across.tile + right) * Channels + channel].OfBin(bin);
                };
                for (; x < last; ++x)
                {
                    std::uint8_t* const pixel = pixels + x * bytes.step;
                    const auto bins = bytes.BinsOf<Channels>(pixel);
                    std::array<std::uint8_t, Channels> levels;
                    for (int channel = 0; channel < Channels; ++channel)
                        levels[channel] = Narrow(static_cast<std::uint16_t>(
                            TiledArea::Blend(across, down, through, channel, bins[channel])));
                    bytes.Store<Channels>(pixel, levels);
                }
            }
        });
    }

    // Run by run of pixels that blend alike, so that most take one map without any fading.
    void MapRun(std::span<Pixel> pixels, int column, Tiling::Blend down) const
    {
        const Binning binning = m_tiles.binning;
        const Tiling& columns = m_tiles.columns;
        const ToneMap* const rowsOfMaps[] = {m_maps[down.tile % 2].data(), m_maps[(down.tile + 1) % 2].data()};
        for (int first = 0, end = static_cast<int>(pixels.size()); first < end;)
        {
            const Tiling::Blend across = columns.BlendAt(column + first);
            const int last = std::min(end, columns.BlendEnd(column + first) - column);
            const std::span run = pixels.subspan(first, last - first);
            first = last;
            if (across.fade == 0 && down.fade == 0)
            {
                const ToneMap* const maps = rowsOfMaps[0] + across.tile * Channels;
                for (Pixel& pixel : run)
                    m_tiles.MapPixel<Channels>(pixel, {}, {}, [&](int, int, int channel, unsigned level) {
                        return maps[channel].Apply(level, binning);
                    });
                continue;
            }
            for (Pixel& pixel : run)
                m_tiles.MapPixel<Channels>(pixel, across, down, [&](int right, int below, int channel, unsigned level) {
                    return rowsOfMaps[below][(across.tile + right) * Channels + channel].Apply(level, binning);
                });
        }
    }

    const TiledArea& m_tiles;
    const std::optional<Bytes> m_bytes;
    MapMaker<Channels, Count> m_maker;
    std::array<typename MapMaker<Channels, Count>::TileMaps, 2> m_maps; // of the even and the odd rows of tiles
    std::array<std::vector<ByteMap>, 2> m_byteMaps;                     // the same narrowed, for an image of bytes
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
