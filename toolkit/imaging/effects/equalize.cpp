// The windows' edges cut the area into upright strips. Each strip keeps the histogram of the rows that the current row
// of windows covers, and a window's histogram is the one before it plus the strips it gains, minus those it loses. So
// every pixel is counted in and out once, however far the windows overlap.

#include "toolkit/imaging/effects/equalize.h"

#include "toolkit/imaging/effects/indexed.h"
#include "toolkit/imaging/effects/tiling.h"

#include <bit>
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
        const std::uint64_t scale = (std::uint64_t{kFullScale} << 32) / toSpread;
        std::fill_n(m_edges.begin(), bin + 1, 0);
        for (std::uint32_t spread = 0; spread < toSpread && bin < kBins; ++bin)
        {
            spread += histogram[bin];
            m_edges[bin + 1] = static_cast<std::uint16_t>((spread * scale + (1u << 31)) >> 32);
        }
        std::fill(m_edges.begin() + bin + 1, m_edges.end(), kFullScale);
        return true;
    }

    unsigned Apply(unsigned level, const Binning& binning) const
    {
        const unsigned bin = binning.BinOf(level);
        if (!binning.HasPlaces())
            return m_edges[bin + 1];
        const unsigned place = level - binning.lowest - (bin << binning.shift) + 1;
        const unsigned width = static_cast<std::uint16_t>(m_edges[bin + 1] - m_edges[bin]);
        return static_cast<std::uint16_t>(m_edges[bin] + (width * place >> binning.shift));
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

template <int Channels, class Count>
class Equalizer
{
public:
    Equalizer(const Image& image, const Rect& area, const EqualizeParams& params, const Binning& binning)
        : m_image(image), m_area(area), m_dropsColor(params.space == kEqualizeGray), m_binning(binning),
          m_columns(area.Width(), params.width, params.xExtension, params.smooth),
          m_rows(area.Height(), params.height, params.yExtension, params.smooth),
          m_maker(image, area, m_columns, binning), m_maps{m_maker.Unchanged(), m_maker.Unchanged()}
    {
    }

    void WriteTo(Image& result, Progress& progress)
    {
        PixelWriter writer(result);
        int steps = 0;
        const auto step = [&] { progress.Report(steps++, 2LL * m_area.Height()); };
        std::vector<Pixel> row(m_area.Width());
        int tileRowsMade = 0;
        for (int y = m_area.top; y < m_area.bottom; ++y)
        {
            const Tiling::Blend down = m_rows.BlendAt(y - m_area.top);
            for (; tileRowsMade <= down.tile + (down.fade != 0); ++tileRowsMade)
            {
                m_maker.CoverRows(m_rows.WindowBegin(tileRowsMade), m_rows.WindowEnd(tileRowsMade), step);
                m_maker.Make(m_maps[tileRowsMade % 2]);
            }
            step();
            m_image.ForEachRun(y, [&](int begin, int end) {
                const std::span pixels = std::span(row).first(end - begin);
                m_image.Read(begin, y, pixels);
                MapRun(pixels, begin - m_area.left, down);
                writer.Write(begin, y, pixels);
            });
        }
    }

private:
    void MapRun(std::span<Pixel> pixels, int column, Tiling::Blend down) const
    {
        const Binning binning = m_binning;
        const ToneMap* const upper = m_maps[down.tile % 2].data();
        const ToneMap* const lower = m_maps[(down.tile + 1) % 2].data();
        for (Pixel& pixel : pixels)
        {
            const Tiling::Blend across = m_columns.BlendAt(column++);
            const auto mapLevel = [&](int channel, unsigned level) {
                const auto inRow = [&](const ToneMap* maps) {
                    const ToneMap* const map = maps + across.tile * Channels + channel;
                    const unsigned left = map->Apply(level, binning);
                    return across.fade == 0 ? left : Fade(left, map[Channels].Apply(level, binning), across.fade);
                };
                return static_cast<std::uint16_t>(down.fade == 0 ? inRow(upper)
                                                                 : Fade(inRow(upper), inRow(lower), down.fade));
            };
            if constexpr (Channels == 1)
                MapLuma(pixel, mapLevel);
            else
                pixel = {mapLevel(0, pixel.r), mapLevel(1, pixel.g), mapLevel(2, pixel.b), pixel.a};
        }
    }

    // Moving all three channels by one amount changes Y and leaves U and V.
    template <class MapLevel>
    void MapLuma(Pixel& pixel, const MapLevel& mapLevel) const
    {
        const unsigned exact = Luma(pixel.r, pixel.g, pixel.b);
        const int luma = m_binning.isDeep ? exact : Widen(static_cast<std::uint8_t>(m_binning.BinOf(exact)));
        const int mapped = mapLevel(0, luma);
        for (std::uint16_t* channel : {&pixel.r, &pixel.g, &pixel.b})
        {
            const int difference = m_dropsColor ? 0 : *channel - luma;
            *channel = static_cast<std::uint16_t>(std::min(std::max(mapped + difference, 0), kFullScale));
        }
    }

    const Image& m_image;
    const Rect m_area;
    const bool m_dropsColor;
    const Binning m_binning;
    const Tiling m_columns;
    const Tiling m_rows;
    MapMaker<Channels, Count> m_maker;
    std::array<typename MapMaker<Channels, Count>::TileMaps, 2> m_maps; // of the even and the odd rows of tiles
};

} // namespace

Image EqualizeLocally(const Image& image, const EqualizeParams& params, Progress& progress)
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
        // Between two window edges lie at most a tile and an extension, and the last tile takes up to half a tile
        // more; a strip holds the rows of one window. A count that wrapped would spoil the result, so the bound is
        // generous.
        const std::int64_t stripWidth =
            std::min<std::int64_t>(area.Width(), 2LL * std::max(params.width, 1) + std::max(params.xExtension, 0));
        const std::int64_t stripHeight = std::min<std::int64_t>(
            area.Height(), 2LL * std::max(params.height, 1) + 2LL * std::max(params.yExtension, 0));
        const std::int64_t stripPixels = stripWidth * stripHeight;
        if (stripPixels <= UINT16_MAX)
            Equalizer<Channels, std::uint16_t>(image, area, params, binning).WriteTo(result, progress);
        else
            Equalizer<Channels, std::uint32_t>(image, area, params, binning).WriteTo(result, progress);
    };
    if (isGray || params.space == kEqualizeYuv)
        equalize.operator()<1>();
    else
        equalize.operator()<3>();
    return result;
}

} // namespace imaging
