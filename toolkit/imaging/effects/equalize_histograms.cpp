// Equalizes by histograms: the windows' edges cut the area into upright strips. Each strip keeps the histogram of the
// rows that the current row of windows covers, and a window's histogram is the one before it plus the strips it gains,
// minus those it loses. So every pixel is counted in and out once, however far the windows overlap; but every tile
// sweeps all its bins, which tiles of a few pixels cannot pay for.

#include "toolkit/imaging/color_matcher.h"
#include "toolkit/imaging/effects/equalize_tiles.h"

#include "toolkit/imaging/effects/equalize_bytes.h"

#include <deque>
#include <numeric>
#include <type_traits>
#include <variant>

namespace imaging::equalizing {
namespace {

// Pictures whose pixels are bytes are counted and mapped straight in their rows: the round trip of every pixel through
// Pixel would cost more than the equalizing. Each kind of byte gives the bins of a pixel, as LevelsOf and BinOf find
// them, and stores what the tiles made of them, as MapPixel and the image's Write would.

// Three 8-bit channels, whose bins are the bytes themselves. A luma that keeps the colour moves each channel as far as
// it moved.
template <bool KeepsColor>
struct ColorBytes
{
    static constexpr bool kHasLumas = true;
    int red;
    int blue;
    int step;

    template <int Channels>
    std::array<unsigned, Channels> BinsOf(const std::uint8_t* pixel) const
    {
        if constexpr (Channels == 1)
            return {LumaBin(pixel, red)};
        else
            return {pixel[red], pixel[1], pixel[blue]};
    }

    ByteLayout Layout() const { return {step, red}; }

    // Red, green and blue on their own; a luma goes to MapLumas.
    template <int Channels>
    void Store(std::uint8_t* pixel, const std::array<unsigned, Channels>& levels,
               const std::array<unsigned, Channels>&) const
    {
        std::array<std::uint8_t, Channels> narrowed;
        for (int channel = 0; channel < Channels; ++channel)
            narrowed[channel] = Narrow(static_cast<std::uint16_t>(levels[channel]));
        Store<Channels>(pixel, narrowed);
    }

    // The same, narrowed already.
    static constexpr bool kTakesNarrowed = true;
    template <int Channels>
    void Store(std::uint8_t* pixel, const std::array<std::uint8_t, Channels>& levels) const
    {
        pixel[red] = levels[0];
        pixel[1] = levels[Channels / 3];
        pixel[blue] = levels[Channels / 3 * 2];
    }
};

// Indices into a palette of greys, or into any palette when only the luma is kept, so that the pixels become grey.
struct IndexBytes
{
    static constexpr bool kHasLumas = false; // the bins of a luma are one look-up
    static constexpr int step = 1;
    std::array<std::uint8_t, Palette::kCapacity> binOf; // of each entry's luma
    std::array<std::uint8_t, 256> indexOf;              // of each grey, in the result's palette

    template <int Channels>
    std::array<unsigned, Channels> BinsOf(const std::uint8_t* pixel) const
    {
        std::array<unsigned, Channels> bins;
        bins.fill(binOf[*pixel]);
        return bins;
    }

    template <int Channels>
    void Store(std::uint8_t* pixel, const std::array<unsigned, Channels>& levels,
               const std::array<unsigned, Channels>&) const
    {
        *pixel = indexOf[Narrow(static_cast<std::uint16_t>(levels[0]))];
    }

    static constexpr bool kTakesNarrowed = true;
    template <int Channels>
    void Store(std::uint8_t* pixel, const std::array<std::uint8_t, Channels>& levels) const
    {
        *pixel = indexOf[levels[0]];
    }
};

using Bytes = std::variant<std::monostate, ColorBytes<false>, ColorBytes<true>, IndexBytes>;

// Whether the bins of the lumas cost enough to be kept in a ring of the rows that the windows reach.
template <class Kind>
constexpr bool HasLumas()
{
    if constexpr (std::is_same_v<Kind, std::monostate>)
        return false;
    else
        return Kind::kHasLumas;
}

Bytes BytesOf(const TiledArea& tiles, int channels, const Image& result)
{
    const Image& image = tiles.image;
    const Format& format = image.GetFormat();
    if (format.GetLayout() == Layout::Color8 && !tiles.binning.isDeep)
    {
        if (channels == 1 && !tiles.DropsColor())
            return ColorBytes<true>{format.RedIndex(), format.BlueIndex(), format.Channels()};
        return ColorBytes<false>{format.RedIndex(), format.BlueIndex(), format.Channels()};
    }
    // The luma of a grey entry is its level, so a grey pixel moves to the grey of its new level. That takes a palette
    // with every grey: a grey that it lacks must share out the free entries with the others, as the general way does.
    if (format.IsIndexed() && channels == 1 && (tiles.DropsColor() || image.IsGray()))
    {
        IndexBytes bytes;
        for (int index = 0; index < Palette::kCapacity; ++index)
            bytes.binOf[index] =
                static_cast<std::uint8_t>(tiles.binning.BinOf(LevelsOf<1>(Widen(image.GetPalette()[index]))[0]));
        ColorMatcher matcher(result.GetPalette());
        for (int level = 0; level < 256; ++level)
        {
            const Rgb grey{static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                           static_cast<std::uint8_t>(level)};
            const ColorMatcher::Match match = matcher.Nearest(grey);
            if (match.color != grey)
                return {};
            bytes.indexOf[level] = match.index;
        }
        return bytes;
    }
    return {};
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

    MapMaker(const TiledArea& tiles, const Bytes& bytes)
        : m_image(tiles.image), m_area(tiles.area), m_columns(tiles.columns), m_binning(tiles.binning), m_bytes(bytes),
          m_unchanged(tiles.binning), m_stripAt(tiles.area.Width() + 1), m_row(tiles.area.Width())
    {
        const Rect& area = m_area;
        const Tiling& columns = m_columns;
        for (int tile = 0; tile < columns.Count(); ++tile)
            m_stripAt[columns.WindowBegin(tile)] = m_stripAt[columns.WindowEnd(tile)] = 1;
        m_stripAt[0] = 0;
        std::partial_sum(m_stripAt.begin(), m_stripAt.end(), m_stripAt.begin());
        m_strips.resize(m_stripAt.back());
        m_stripEnds.resize(m_strips.size());
        for (int x = 0; x < area.Width(); ++x)
            m_stripEnds[m_stripAt[x]] = x + 1;

        // A luma costs three multiplications and is wanted three times: when its row comes in, when it leaves and when
        // it is mapped. So the lumas of the rows that the windows reach are kept, in at most a sixteenth of the
        // picture's memory.
        const std::int64_t ringBytes = std::int64_t{tiles.RowsAtOnce()} * area.Width();
        const bool hasLumas = std::visit([]<class Kind>(const Kind&) { return HasLumas<Kind>(); }, bytes);
        if (Channels == 1 && hasLumas &&
            ringBytes * 16 <= std::int64_t{area.Height()} * area.Width() * m_image.GetFormat().BytesPerPixel())
        {
            m_lumaRows = tiles.RowsAtOnce();
            m_lumas.resize(ringBytes);
        }
        else if (Channels == 1 && hasLumas)
            m_rowLumas.resize(area.Width());

        // The windows' edges cut the rows into bands too. When the bands that a window spans are kept apart, a band
        // that the window leaves is taken off in a step for each bin of each strip, instead of counting its pixels
        // out; that pays unless the bands are a row or two, and is done in as much memory as the ring.
        const Tiling& rows = tiles.rows;
        for (int tile = 0; tile < rows.Count(); ++tile)
            m_bandEnds.insert(m_bandEnds.end(), {rows.WindowBegin(tile), rows.WindowEnd(tile)});
        std::ranges::sort(m_bandEnds);
        m_bandEnds.erase(std::unique(m_bandEnds.begin(), m_bandEnds.end()), m_bandEnds.end());
        std::ptrdiff_t bandsAtOnce = 0;
        for (int tile = 0; tile < rows.Count(); ++tile)
            bandsAtOnce = std::max(bandsAtOnce, std::ranges::lower_bound(m_bandEnds, rows.WindowEnd(tile)) -
                                                    std::ranges::lower_bound(m_bandEnds, rows.WindowBegin(tile)));
        const std::int64_t pictureBytes =
            std::int64_t{area.Height()} * area.Width() * m_image.GetFormat().BytesPerPixel();
        const std::int64_t bandBytes = static_cast<std::int64_t>(m_strips.size() * sizeof(Tally<Channels, Count>));
        const std::int64_t takingOff = 2 * static_cast<std::int64_t>(m_bandEnds.size()) * m_strips.size() * kBins;
        m_keepsBands =
            bandsAtOnce * bandBytes * 16 <= pictureBytes && takingOff <= std::int64_t{area.Height()} * area.Width();
    }

    // The bins of the lumas of a row that the windows reach, or null when they are not kept.
    const std::uint8_t* LumasOf(int row) const { return m_lumaRows == 0 ? nullptr : m_lumas.data() + RingStart(row); }

    // The bins of the lumas of the region's pixels in a row, from the area's left edge on.
    template <class Kind>
    void FindLumas(const Kind& bytes, int row, std::uint8_t* lumas) const
    {
        const int y = m_area.top + row;
        m_image.ForEachRun(y, [&](int begin, int end) {
            m_kernels.lumaBins(m_image.Row(y) + begin * bytes.step, end - begin, bytes.Layout(),
                               lumas + begin - m_area.left);
        });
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
            while (!m_bands.empty())
                DropBand();
        }
        if (!m_keepsBands)
        {
            for (; m_top < top; ++m_top)
                CountRow<-1>(m_top, m_strips);
            for (; m_bottom < bottom; ++m_bottom)
            {
                onRow();
                CountRow<+1>(m_bottom, m_strips);
            }
            return;
        }
        // Both ends of a window are the ends of bands.
        while (m_top < top)
        {
            AddBand<-1>(m_bands.front());
            m_top = m_bands.front().end;
            DropBand();
        }
        for (; m_bottom < bottom; ++m_bottom)
        {
            if (m_bands.empty() || m_bands.back().end == m_bottom)
            {
                m_bands.push_back(TakeBand());
                m_bands.back().end = *std::ranges::upper_bound(m_bandEnds, m_bottom);
            }
            onRow();
            CountRow<+1>(m_bottom, m_bands.back().strips);
            if (m_bottom + 1 == m_bands.back().end)
                AddBand<+1>(m_bands.back());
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
    // The counts of the rows of one band, strip by strip.
    struct Band
    {
        int end = 0;
        std::vector<Tally<Channels, Count>> strips;
    };

    template <int Sign>
    void AddBand(const Band& band)
    {
        for (std::size_t strip = 0; strip < m_strips.size(); ++strip)
            m_strips[strip].template Add<Sign>(band.strips[strip]);
    }

    // Bands are used again, so that their memory is taken once.
    Band TakeBand()
    {
        if (m_spareBands.empty())
            return {0, std::vector<Tally<Channels, Count>>(m_strips.size())};
        Band band = std::move(m_spareBands.back());
        m_spareBands.pop_back();
        std::ranges::fill(band.strips, Tally<Channels, Count>{});
        return band;
    }

    void DropBand()
    {
        m_spareBands.push_back(std::move(m_bands.front()));
        m_bands.pop_front();
    }

    std::size_t RingStart(int row) const { return static_cast<std::size_t>(row % m_lumaRows) * m_area.Width(); }

    template <int Sign>
    void CountRow(int row, std::vector<Tally<Channels, Count>>& strips)
    {
        const int y = m_area.top + row;
        std::visit(
            [&]<class Kind>(const Kind& bytes) {
                if constexpr (std::is_same_v<Kind, std::monostate>)
                {
                    const Binning binning = m_binning;
                    m_image.Read(m_area.left, y, m_row);
                    CountRuns<Sign>(y, strips, [&](int x) {
                        std::array<unsigned, Channels> bins = LevelsOf<Channels>(m_row[x]);
                        for (unsigned& bin : bins)
                            bin = binning.BinOf(bin);
                        return bins;
                    });
                }
                else if constexpr (Kind::kHasLumas && Channels == 1)
                {
                    // Rows that are not kept have their lumas found again as they leave.
                    std::uint8_t* const lumas = m_lumaRows == 0 ? m_rowLumas.data() : m_lumas.data() + RingStart(row);
                    if (Sign > 0 || m_lumaRows == 0)
                        FindLumas(bytes, row, lumas);
                    CountRuns<Sign>(y, strips, [&](int x) { return std::array<unsigned, Channels>{lumas[x]}; });
                }
                else
                {
                    const std::uint8_t* const pixels = m_image.Row(y) + m_area.left * bytes.step;
                    CountRuns<Sign>(y, strips,
                                    [&](int x) { return bytes.template BinsOf<Channels>(pixels + x * bytes.step); });
                }
            },
            m_bytes);
    }

    // Strip by strip, so that each pixel costs an increment in the strip at hand.
    template <int Sign, class BinsAt>
    void CountRuns(int y, std::vector<Tally<Channels, Count>>& strips, const BinsAt& binsAt)
    {
        m_image.ForEachRun(y, [&](int begin, int end) {
            for (int x = begin - m_area.left; x < end - m_area.left;)
            {
                const int strip = m_stripAt[x];
                const int last = std::min(end - m_area.left, m_stripEnds[strip]);
                Tally<Channels, Count>& tally = strips[strip];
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
    const Bytes& m_bytes;
    const ToneMap m_unchanged;
    std::vector<int> m_stripAt;
    std::vector<int> m_stripEnds;
    std::vector<Tally<Channels, Count>> m_strips;
    std::vector<Pixel> m_row;
    const ByteKernels m_kernels = ChooseByteKernels();
    std::vector<std::uint8_t> m_lumas;    // a ring of m_lumaRows rows
    std::vector<std::uint8_t> m_rowLumas; // of one row, when they are not kept
    int m_lumaRows = 0;
    std::vector<int> m_bandEnds; // where the windows begin and end, in order
    bool m_keepsBands = false;
    std::deque<Band> m_bands; // of the window, from the top; the last may be counting
    std::vector<Band> m_spareBands;
    int m_top = 0;
    int m_bottom = 0;
};

// Equalizes by the histograms of the windows.
template <int Channels, class Count>
class Equalizer
{
public:
    Equalizer(const TiledArea& tiles, const Bytes& bytes)
        : m_tiles(tiles), m_bytes(bytes), m_maker(tiles, m_bytes), m_maps{m_maker.Unchanged(), m_maker.Unchanged()}
    {
        // Narrowing a map costs a step for each bin, and saves one for each pixel of the tile that takes one map only.
        const int tilePixels = tiles.columns.TileSize() * tiles.rows.TileSize();
        if (std::holds_alternative<ColorBytes<true>>(m_bytes) && tilePixels >= kBins)
            for (std::vector<MoveMap>& maps : m_moves)
                maps.resize(m_maps[0].size());
        else if (!std::holds_alternative<std::monostate>(m_bytes) && tilePixels >= kBins)
            for (std::vector<NarrowedMap>& maps : m_narrowed)
                maps.resize(m_maps[0].size());
        if (Channels == 1 && std::visit([]<class Kind>(const Kind&) { return HasLumas<Kind>(); }, m_bytes))
        {
            m_rowLumas.resize(tiles.area.Width());
            if (tiles.DropsColor())
                m_greys.resize(tiles.area.Width());
            else
                m_rowMoves.resize(tiles.area.Width());
        }
    }

    void WriteTo(Image& result, PixelWriter& writer, Progress& progress)
    {
        const auto cover = [&](int tileRow, int, const auto& step) {
            m_maker.CoverRows(m_tiles.rows.WindowBegin(tileRow), m_tiles.rows.WindowEnd(tileRow), step);
            m_maker.Make(m_maps[tileRow % 2]);
            for (std::size_t map = 0; map < m_narrowed[0].size(); ++map)
                for (unsigned bin = 0; bin < kBins; ++bin)
                    m_narrowed[tileRow % 2][map][bin] = GreyOf(m_maps[tileRow % 2][map].OfBin(bin), bin);
            for (std::size_t map = 0; map < m_moves[0].size(); ++map)
                for (unsigned bin = 0; bin < kBins; ++bin)
                    m_moves[tileRow % 2][map][bin] = MoveOf(m_maps[tileRow % 2][map].OfBin(bin), bin);
        };
        std::visit(
            [&]<class Kind>(const Kind& bytes) {
                if constexpr (std::is_same_v<Kind, std::monostate>)
                    m_tiles.Walk(result, writer, progress, cover,
                                 [&](std::span<Pixel> pixels, int column, int, Tiling::Blend down) {
                                     MapRun(pixels, column, down);
                                 });
                else if constexpr (Channels == 1 && Kind::kHasLumas)
                    // Every byte of a row in the region is written, so only a row that has pixels outside it needs
                    // copying first.
                    m_tiles.WalkRows(
                        result, progress, cover,
                        [&](int row, Tiling::Blend down) { MapLumas(bytes, result, row, down); },
                        m_tiles.image.HasRegion());
                else
                    m_tiles.WalkRows(result, progress, cover,
                                     [&](int row, Tiling::Blend down) { MapBytes(bytes, result, row, down); });
            },
            m_bytes);
    }

private:
    // What the levels of each bin become in 8 bits.
    using NarrowedMap = std::array<std::uint8_t, kBins>;
    // How far the channels of a pixel move, in 8 bits, for the luma of each bin: up in the low byte, down in the high.
    using MoveMap = std::array<std::uint16_t, kBins>;

    static std::uint8_t GreyOf(unsigned level, unsigned) { return Narrow(static_cast<std::uint16_t>(level)); }

    // A channel c that moves as far as its luma, from the bin's widened level to `level`, becomes
    // Narrow(clamp(257 c + d)) for d = level - 257 bin. Written as d = 257 q + r with 0 <= r < 257, that is c + q
    // when r is below 129 and c + q + 1 from there on, within 0 to 255: c moved by floor((d + 128) / 257), clamped.
    static std::uint16_t MoveOf(unsigned level, unsigned bin)
    {
        const int offset = static_cast<int>(level) - Widen(static_cast<std::uint8_t>(bin)) + 128;
        const int move = offset >= 0 ? offset / 257 : -((256 - offset) / 257);
        return static_cast<std::uint16_t>(move >= 0 ? move : -move << 8);
    }

    // What the pixels of a row are mapped through, and the tables of whole tiles: greys, or how far the channels of
    // lumas that keep the colour move.
    template <bool KeepsColor>
    auto& RowCodes()
    {
        if constexpr (KeepsColor)
            return m_rowMoves;
        else
            return m_greys;
    }
    template <bool KeepsColor>
    const auto& CodeTables() const
    {
        if constexpr (KeepsColor)
            return m_moves;
        else
            return m_narrowed;
    }

    // A row of colour pixels by their lumas, from the image into the result: what each pixel's tiles make of its luma
    // first, then the pixels of each run at once.
    template <bool KeepsColor>
    void MapLumas(const ColorBytes<KeepsColor>& bytes, Image& result, int row, Tiling::Blend down)
    {
        const Tiling& columns = m_tiles.columns;
        const int left = m_tiles.area.left;
        const int y = m_tiles.area.top + row;
        const int step = bytes.step;
        const std::uint8_t* lumas = m_maker.LumasOf(row);
        if (!lumas)
        {
            m_maker.FindLumas(bytes, row, m_rowLumas.data());
            lumas = m_rowLumas.data();
        }
        const auto codes = RowCodes<KeepsColor>().data();
        const auto& tables = CodeTables<KeepsColor>();
        const auto codeOf = [](unsigned level, unsigned bin) {
            if constexpr (KeepsColor)
                return MoveOf(level, bin);
            else
                return GreyOf(level, bin);
        };
        const ToneMap* const rowsOfMaps[] = {m_maps[down.tile % 2].data(), m_maps[(down.tile + 1) % 2].data()};
        m_tiles.image.ForEachRun(y, [&](int begin, int end) {
            for (int x = begin - left; x < end - left;)
            {
                const Tiling::Blend across = columns.BlendAt(x);
                const int first = x;
                x = std::min(end - left, columns.BlendEnd(x));
                if (across.fade == 0 && down.fade == 0)
                {
                    if (!tables[0].empty())
                    {
                        const auto& table = tables[down.tile % 2][across.tile];
                        for (int at = first; at < x; ++at)
                            codes[at] = table[lumas[at]];
                        continue;
                    }
                    const ToneMap& map = rowsOfMaps[0][across.tile];
                    for (int at = first; at < x; ++at)
                        codes[at] = codeOf(map.OfBin(lumas[at]), lumas[at]);
                    continue;
                }
                const ToneMap* const maps[] = {rowsOfMaps[0] + across.tile, rowsOfMaps[1] + across.tile};
                for (int at = first; at < x; ++at)
                {
                    const unsigned bin = lumas[at];
                    const auto through = [&](int right, int below, int, unsigned) {
                        return maps[below][right].OfBin(bin);
                    };
                    codes[at] = codeOf(TiledArea::Blend(across, down, through, 0, bin), bin);
                }
            }
            const int at = begin - left;
            const std::uint8_t* const from = m_tiles.image.Row(y) + begin * step;
            std::uint8_t* const to = result.Row(y) + begin * step;
            if constexpr (KeepsColor)
                m_kernels.moveLevels(codes + at, end - begin, bytes.Layout(), from, to);
            else
                m_kernels.spreadGreys(codes + at, end - begin, bytes.Layout(), from, to);
        });
    }

    // A row in place in the result, which holds the image's pixels until they are mapped: red, green and blue, or the
    // lumas of indices.
    template <class Kind>
    void MapBytes(const Kind& bytes, Image& result, int row, Tiling::Blend down) const
    {
        const Tiling& columns = m_tiles.columns;
        const int left = m_tiles.area.left;
        const int y = m_tiles.area.top + row;
        std::uint8_t* const pixels = result.Row(y) + left * bytes.step;
        const ToneMap* const rowsOfMaps[] = {m_maps[down.tile % 2].data(), m_maps[(down.tile + 1) % 2].data()};
        const auto mapRun = [&bytes, pixels](int begin, int end, const auto levelOf) {
            // The stores may write anything that a byte can, so a small kind is copied, to stay in registers; a large
            // one holds tables, whose entries are read anyway.
            const std::conditional_t<sizeof(Kind) <= 16, const Kind, const Kind&> kind = bytes;
            for (std::uint8_t *pixel = pixels + begin * kind.step, *last = pixels + end * kind.step; pixel != last;
                 pixel += kind.step)
            {
                const auto bins = kind.template BinsOf<Channels>(pixel);
                std::array<decltype(levelOf(0, 0u)), Channels> levels;
                for (int channel = 0; channel < Channels; ++channel)
                    levels[channel] = levelOf(channel, bins[channel]);
                if constexpr (std::is_same_v<decltype(levels[0]), std::uint8_t&>)
                    kind.template Store<Channels>(pixel, levels);
                else
                    kind.template Store<Channels>(pixel, levels, bins);
            }
        };
        m_tiles.image.ForEachRun(y, [&](int begin, int end) {
            for (int x = begin - left; x < end - left;)
            {
                const Tiling::Blend across = columns.BlendAt(x);
                const int first = x;
                x = std::min(end - left, columns.BlendEnd(x));
                if (across.fade == 0 && down.fade == 0)
                {
                    if constexpr (Kind::kTakesNarrowed)
                        if (!m_narrowed[0].empty())
                        {
                            const NarrowedMap* const maps = m_narrowed[down.tile % 2].data() + across.tile * Channels;
                            mapRun(first, x, [maps](int channel, unsigned bin) { return maps[channel][bin]; });
                            continue;
                        }
                    const ToneMap* const maps = rowsOfMaps[0] + across.tile * Channels;
                    mapRun(first, x, [maps](int channel, unsigned bin) { return maps[channel].OfBin(bin); });
                    continue;
                }
                const ToneMap* const maps[] = {rowsOfMaps[0] + across.tile * Channels,
                                               rowsOfMaps[1] + across.tile * Channels};
                mapRun(first, x, [maps, across, down](int channel, unsigned bin) {
                    const auto through = [&](int right, int below, int, unsigned) {
                        return maps[below][right * Channels + channel].OfBin(bin);
                    };
                    return TiledArea::Blend(across, down, through, channel, bin);
                });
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
    const Bytes m_bytes;
    MapMaker<Channels, Count> m_maker;
    std::array<typename MapMaker<Channels, Count>::TileMaps, 2> m_maps; // of the even and the odd rows of tiles
    std::array<std::vector<NarrowedMap>, 2> m_narrowed;                 // the same, for bytes
    std::array<std::vector<MoveMap>, 2> m_moves;                        // the same, for lumas that keep the colour
    const ByteKernels m_kernels = ChooseByteKernels();
    std::vector<std::uint8_t> m_rowLumas; // of a row whose lumas are not kept
    std::vector<std::uint8_t> m_greys;    // of a row, before they are spread
    std::vector<std::uint16_t> m_rowMoves;
};

} // namespace

void EqualizeByHistograms(const TiledArea& tiles, const EqualizeParams& params, int channels, Image& result,
                          Progress& progress)
{
    // Chosen once, by the palette as it was: the writer's first pass may fill it. Bytes mapped in place never reach
    // the writer, and take one pass.
    const Bytes bytes = BytesOf(tiles, channels, result);
    const auto equalize = [&]<class Count>() {
        const auto write = [&](PixelWriter& writer) {
            if (channels == 1)
                Equalizer<1, Count>(tiles, bytes).WriteTo(result, writer, progress);
            else
                Equalizer<3, Count>(tiles, bytes).WriteTo(result, writer, progress);
        };
        if (!std::holds_alternative<std::monostate>(bytes))
        {
            PixelWriter unused(result);
            return write(unused);
        }
        WriteInPasses(result, progress, write);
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
