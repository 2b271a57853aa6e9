#include "toolkit/imaging/quantize.h"

#include "toolkit/imaging/dither.h"
#include "toolkit/include/conversion_flags.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

namespace imaging {
namespace {

constexpr int kChannels = std::size(kRgbChannels);

// A colour, and how many pixels it stands for.
struct Swatch
{
    Rgb color;
    std::uint32_t pixels;
};

// The different colours of an image, for as long as they are few.
class ColorSet
{
public:
    explicit ColorSet(int limit) : m_limit(limit) { m_slots.fill(kFree); }

    bool HasOverflowed() const { return m_overflowed; }
    const Palette& Colors() const { return m_colors; }

    void Add(std::span<const Rgb> colors)
    {
        for (auto color = colors.begin(); color != colors.end() && !m_overflowed; ++color)
        {
            const std::uint32_t key = ToColorRef(*color);
            std::uint32_t slot = key * kGoldenRatio >> (32 - kSlotBits);
            while (m_slots[slot] != key && m_slots[slot] != kFree)
                slot = (slot + 1) % m_slots.size();
            if (m_slots[slot] == key)
                continue;
            m_slots[slot] = key;
            m_overflowed = m_colors.Size() == m_limit;
            if (!m_overflowed)
                m_colors.Add(*color);
        }
    }

private:
    static constexpr int kSlotBits = 11;
    static constexpr std::uint32_t kFree = ~0u;
    static constexpr std::uint32_t kGoldenRatio = 0x9E3779B1;

    int m_limit;
    bool m_overflowed = false;
    Palette m_colors;
    std::array<std::uint32_t, 1 << kSlotBits> m_slots;
};

// Counts colours by the top six bits of their channels, and keeps the mean of each bin.
class Histogram
{
public:
    void Add(std::span<const Rgb> colors)
    {
        for (const Rgb color : colors)
        {
            Bin& bin =
                m_bins[(color.r / kBinSide * kBinsPerAxis + color.g / kBinSide) * kBinsPerAxis + color.b / kBinSide];
            ++bin.pixels;
            bin.remainders[0] += color.r % kBinSide;
            bin.remainders[1] += color.g % kBinSide;
            bin.remainders[2] += color.b % kBinSide;
        }
    }

    std::vector<Swatch> Swatches() const
    {
        std::vector<Swatch> swatches;
        for (unsigned index = 0; index < m_bins.size(); ++index)
        {
            const Bin& bin = m_bins[index];
            if (bin.pixels == 0)
                continue;
            const auto mean = [&](unsigned position, int channel) {
                return static_cast<std::uint8_t>(position % kBinsPerAxis * kBinSide +
                                                 (bin.remainders[channel] + bin.pixels / 2) / bin.pixels);
            };
            swatches.push_back(
                {{mean(index / kBinsPerAxis / kBinsPerAxis, 0), mean(index / kBinsPerAxis, 1), mean(index, 2)},
                 bin.pixels});
        }
        return swatches;
    }

private:
    static constexpr unsigned kBinSide = 4;
    static constexpr unsigned kBinsPerAxis = 256 / kBinSide;

    struct Bin
    {
        std::uint32_t pixels;
        std::uint32_t remainders[kChannels];
    };
    std::vector<Bin> m_bins = std::vector<Bin>(kBinsPerAxis * kBinsPerAxis * kBinsPerAxis);
};

// Swatches that one palette entry stands for.
class Group
{
public:
    explicit Group(std::span<Swatch> swatches) : m_swatches(swatches)
    {
        std::int64_t squares[kChannels]{};
        for (const Swatch& swatch : swatches)
        {
            m_pixels += swatch.pixels;
            for (int channel = 0; channel < kChannels; ++channel)
            {
                const unsigned value = swatch.color.*kRgbChannels[channel];
                m_sums[channel] += std::uint64_t{swatch.pixels} * value;
                squares[channel] += std::uint64_t{swatch.pixels} * (value * value);
            }
        }
        for (int channel = 0; channel < kChannels; ++channel)
        {
            const std::int64_t mean = Mean().*kRgbChannels[channel];
            m_errors[channel] = squares[channel] - 2 * mean * m_sums[channel] + mean * mean * m_pixels;
        }
    }

    Rgb Mean() const
    {
        const auto mean = [this](int channel) {
            return static_cast<std::uint8_t>((m_sums[channel] + m_pixels / 2) / m_pixels);
        };
        return {mean(0), mean(1), mean(2)};
    }

    // The squared error of showing every pixel as the mean. Only a group of one colour has none.
    std::int64_t SquaredError() const { return std::reduce(m_errors.begin(), m_errors.end()); }

    // Cuts at the mean of the channel that varies most.
    std::pair<Group, Group> Split() const
    {
        const auto channel = std::ranges::max_element(m_errors) - m_errors.begin();
        const std::int64_t mean = m_sums[channel] / m_pixels;
        const auto upper = std::ranges::partition(
            m_swatches, [=](const Swatch& swatch) { return swatch.color.*kRgbChannels[channel] <= mean; });
        return {Group({m_swatches.begin(), upper.begin()}), Group(upper)};
    }

private:
    std::span<Swatch> m_swatches;
    std::int64_t m_pixels = 0;
    std::array<std::int64_t, kChannels> m_sums{};
    std::array<std::int64_t, kChannels> m_errors{};
};

// CIELAB, in which distances are about as the eye sees them.
using Lab = std::array<float, 3>;

// The sRGB curve from levels to linear light, and CIELAB's cube root, each in steps fine enough for a choice.
struct Curves
{
    static constexpr int kSteps = 4096;

    Curves()
    {
        for (int step = 0; step <= kSteps; ++step)
        {
            const double v = double(step) / kSteps;
            linear[step] = float(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
            constexpr double kDelta = 6.0 / 29;
            const double t = v * kMostLight;
            root[step] = float(t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29);
        }
    }
    float Linear(float level) const { return linear[std::clamp(int(level * kSteps / 255 + 0.5f), 0, kSteps)]; }
    float Root(float t) const { return root[std::clamp(int(t * kSteps / kMostLight + 0.5f), 0, kSteps)]; }

    // Above the white, for the blue of X and Z.
    static constexpr float kMostLight = 1.1f;
    std::array<float, kSteps + 1> linear;
    std::array<float, kSteps + 1> root;
};

// sRGB levels to CIELAB under the D65 white, through tables of the two curves.
Lab ToLab(const Lab& levels)
{
    static const Curves curves;
    const float r = curves.Linear(levels[0]), g = curves.Linear(levels[1]), b = curves.Linear(levels[2]);
    const float x = curves.Root((0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.9505f);
    const float y = curves.Root(0.2126f * r + 0.7152f * g + 0.0722f * b);
    const float z = curves.Root((0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.0888f);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

Lab ToLab(Rgb color)
{
    return ToLab(Lab{float(color.r), float(color.g), float(color.b)});
}

float SquaredDistance(const Lab& first, const Lab& second)
{
    const float l = first[0] - second[0], a = first[1] - second[1], b = first[2] - second[2];
    return l * l + a * a + b * b;
}

// Where the rounds below measure colours: in levels, or as the eye sees them. Levels are not spaced as the eye tells
// colours apart: it sees small steps among dark, pale and neutral colours that the levels make little of, so that
// there the nearest colour in levels is often not the one that looks nearest.
enum class Space
{
    Levels,
    Seen,
};

// Moves each colour to the mean of the swatches nearest to it, round after round, until none moves (Lloyd's method):
// each round lowers the error of showing each swatch as its nearest colour. Halving groups cuts where a plane falls,
// not where the colours part, so its means are a good start but rarely the best. Each swatch counts by its pixels to
// a power: below 1 the colours of few pixels count for more, and the colours spread towards the picture's rarer
// colours and its ends, which a dither reaches only with colours beyond them.
constexpr int kSettleRounds = 6;

void Settle(std::span<const Swatch> swatches, Palette& palette, int rounds, Space space = Space::Levels,
            double power = 1)
{
    // The first coordinate is the one that varies most, lightness or green, by which the entries are kept in order
    // so that the search for the nearest stops once that coordinate alone is further off than the nearest so far.
    const auto place = [space](Rgb color) {
        return space == Space::Seen ? ToLab(color) : Lab{float(color.g), float(color.r), float(color.b)};
    };
    struct Point
    {
        Lab at;
        double pixels;
        int nearest;
    };
    std::vector<Point> points;
    points.reserve(swatches.size());
    for (const Swatch& swatch : swatches)
        points.push_back({place(swatch.color), power == 1 ? swatch.pixels : std::pow(swatch.pixels, power), 0});

    const int size = palette.Size();
    struct Entry
    {
        Lab at;
        int index;
    };
    std::vector<Entry> entries(size);
    std::vector<int> order(size);
    std::vector<std::array<double, kChannels + 1>> sums(size);
    for (int round = 0; round < rounds; ++round)
    {
        for (int index = 0; index < size; ++index)
            entries[index] = {place(palette[static_cast<std::uint8_t>(index)]), index};
        std::ranges::sort(entries, {}, [](const Entry& entry) { return entry.at[0]; });
        for (int rank = 0; rank < size; ++rank)
            order[entries[rank].index] = rank;

        std::ranges::fill(sums, std::array<double, kChannels + 1>{});
        for (std::size_t index = 0; index < points.size(); ++index)
        {
            // From the entry nearest in the round before, which is most often nearest still.
            Point& point = points[index];
            const int start = order[point.nearest];
            int best = start;
            float least = SquaredDistance(point.at, entries[start].at);
            for (int rank = start + 1; rank < size; ++rank)
            {
                const float ahead = entries[rank].at[0] - point.at[0];
                if (ahead > 0 && ahead * ahead >= least)
                    break;
                if (const float distance = SquaredDistance(point.at, entries[rank].at); distance < least)
                    least = distance, best = rank;
            }
            for (int rank = start - 1; rank >= 0; --rank)
            {
                const float behind = point.at[0] - entries[rank].at[0];
                if (behind > 0 && behind * behind >= least)
                    break;
                if (const float distance = SquaredDistance(point.at, entries[rank].at); distance < least)
                    least = distance, best = rank;
            }
            point.nearest = entries[best].index;
            auto& sum = sums[point.nearest];
            for (int channel = 0; channel < kChannels; ++channel)
                sum[channel] += point.pixels * (swatches[index].color.*kRgbChannels[channel]);
            sum[kChannels] += point.pixels;
        }
        bool moved = false;
        for (int index = 0; index < size; ++index)
        {
            const auto& sum = sums[index];
            if (sum[kChannels] == 0)
                continue;
            Rgb mean;
            for (int channel = 0; channel < kChannels; ++channel)
                mean.*kRgbChannels[channel] = static_cast<std::uint8_t>(std::lround(sum[channel] / sum[kChannels]));
            Rgb& entry = palette[static_cast<std::uint8_t>(index)];
            moved = moved || entry != mean;
            entry = mean;
        }
        if (!moved)
            break;
    }
}

Palette Reduce(std::vector<Swatch> swatches, int limit)
{
    std::vector<Group> groups{Group(swatches)};
    while (std::ssize(groups) < limit)
    {
        Group& worst = *std::ranges::max_element(groups, {}, &Group::SquaredError);
        if (worst.SquaredError() == 0)
            break;
        const auto [lower, upper] = worst.Split();
        worst = lower;
        groups.push_back(upper);
    }

    Palette palette;
    for (const Group& group : groups)
        palette.Add(group.Mean());
    return palette;
}

// The swatches gathered into cells of `side` levels a side, each as its mean.
std::vector<Swatch> Gather(std::span<const Swatch> swatches, unsigned side)
{
    const unsigned perAxis = 256 / side;
    struct Cell
    {
        std::uint64_t sums[kChannels];
        std::uint64_t pixels;
    };
    std::vector<Cell> cells(perAxis * perAxis * perAxis);
    for (const Swatch& swatch : swatches)
    {
        const Rgb color = swatch.color;
        Cell& cell = cells[(color.r / side * perAxis + color.g / side) * perAxis + color.b / side];
        for (int channel = 0; channel < kChannels; ++channel)
            cell.sums[channel] += std::uint64_t{swatch.pixels} * (color.*kRgbChannels[channel]);
        cell.pixels += swatch.pixels;
    }

    std::vector<Swatch> gathered;
    for (const Cell& cell : cells)
    {
        if (cell.pixels == 0)
            continue;
        const auto mean = [&](int channel) {
            return static_cast<std::uint8_t>((cell.sums[channel] + cell.pixels / 2) / cell.pixels);
        };
        gathered.push_back({{mean(0), mean(1), mean(2)}, static_cast<std::uint32_t>(cell.pixels)});
    }
    return gathered;
}

// The picture's colours by cells of 16 levels a side. A cell that holds a fair share of the pixels is something that
// the eye sees, where a few stray pixels are not.
std::vector<Swatch> SeenCells(std::span<const Swatch> swatches)
{
    // A share that a small flat area, or a band of a smooth gradient, easily has.
    constexpr std::uint64_t kSeenShare = 4096;
    std::vector<Swatch> cells = Gather(swatches, 16);
    std::uint64_t total = 0;
    for (const Swatch& cell : cells)
        total += cell.pixels;
    const auto faint = [=](const Swatch& cell) { return cell.pixels * kSeenShare < total; };
    if (!std::ranges::all_of(cells, faint))
        std::erase_if(cells, faint);
    return cells;
}

// How far a colour lies from the line between two others, as a squared distance in whole levels.
std::int64_t SquaredDistanceToSegment(Rgb color, Rgb from, Rgb to)
{
    std::int64_t along = 0;
    std::int64_t length = 0;
    for (const auto channel : kRgbChannels)
    {
        const int step = to.*channel - from.*channel;
        along += std::int64_t{step} * (color.*channel - from.*channel);
        length += std::int64_t{step} * step;
    }
    if (along <= 0)
        return SquaredDistance(color, from);
    if (along >= length)
        return SquaredDistance(color, to);
    return (SquaredDistance(color, from) * length - along * along) / length;
}

// The darkest and the lightest of what the eye sees, then time and again the colour furthest from every line between
// two chosen so far. A colour on such a line is a mix of its ends, so the picture's corners come first, and every
// colour that it shows widely lies among them or near a mix of them. Once all lie near a mix, the colour furthest from
// every chosen one is next: nearer colours make a finer grain.
Palette Extremes(std::span<const Swatch> swatches, int limit)
{
    // Levels off a line that a dither's mix of its ends still shows well enough.
    constexpr std::int64_t kNearLine = 32;

    const std::vector<Swatch> cells = SeenCells(swatches);
    const auto luma = [](const Swatch& swatch) { return Luma(swatch.color.r, swatch.color.g, swatch.color.b); };
    Palette palette;
    // From each cell to the nearest line, and to the nearest chosen colour.
    std::vector<std::int64_t> toLines(cells.size(), INT64_MAX);
    std::vector<std::int64_t> toColors(cells.size(), INT64_MAX);
    const auto choose = [&](std::size_t cell) {
        const Rgb chosen = cells[cell].color;
        for (std::size_t index = 0; index < cells.size(); ++index)
        {
            const Rgb color = cells[index].color;
            toColors[index] = std::min<std::int64_t>(toColors[index], SquaredDistance(color, chosen));
            toLines[index] = std::min(toLines[index], toColors[index]);
            for (const Rgb other : palette.Colors())
                toLines[index] = std::min(toLines[index], SquaredDistanceToSegment(color, other, chosen));
        }
        palette.Add(chosen);
    };

    choose(std::ranges::min_element(cells, {}, luma) - cells.begin());
    // The lightest comes second even where a bright colour lies further from the darkest.
    for (bool first = true; palette.Size() < limit; first = false)
    {
        std::size_t next = std::ranges::max_element(toLines) - toLines.begin();
        if (first)
            next = std::ranges::max_element(cells, {}, luma) - cells.begin();
        else if (toLines[next] <= kNearLine * kNearLine)
            next = std::ranges::max_element(toColors) - toColors.begin();
        if (toColors[next] == 0)
            break;
        choose(next);
    }
    return palette;
}

struct Survey
{
    explicit Survey(int limit) : own(limit) {}

    ColorSet own;
    Histogram histogram;
};

// The picture's own colours are looked for in every pixel. A big picture's colours are counted at one pixel in a few,
// as many as a two-megapixel picture has, and at a place that moves along from row to row, so that a thin line of
// either direction is counted too: counting more would tell nothing new of how much of each colour it shows.
Survey TakeSurvey(const Image& image, int limit, Progress& progress)
{
    constexpr std::size_t kCounted = std::size_t{1} << 21;
    const std::size_t pixels = std::size_t{1} * image.Width() * image.Height();
    const int step = static_cast<int>((pixels + kCounted - 1) / kCounted);
    Survey survey(limit);
    std::vector<Rgb> row(image.Width());
    std::vector<Rgb> counted;
    for (int y = 0; y < image.Height(); ++y)
    {
        progress.Report(y, image.Height());
        image.Read(0, y, row);
        survey.own.Add(row);
        if (step == 1)
        {
            survey.histogram.Add(row);
            continue;
        }
        counted.clear();
        for (int x = y % step; x < image.Width(); x += step)
            counted.push_back(row[x]);
        survey.histogram.Add(counted);
    }
    return survey;
}

// Fewer colours than this can show a picture only together, as a dither mixes them.
constexpr int kFewColors = 16;

// A small copy of a picture, and the same blurred a little, as the eye sees a dither from a little further off than
// one pixel.
class Sample
{
    // Red, green and blue of each pixel in turn, as numbers that a blur keeps precise.
    using Levels = std::vector<float>;

public:
    // A copy of every few pixels, or tiles of the picture at its size spread over it, so many across and as many down;
    // a picture no wider and no higher than that many square tiles is taken whole. Many colours differ in the grain of
    // single pixels, which only the tiles keep.
    enum class Kind
    {
        Spaced,
        Tiles,
    };

    // The width of a tile, and its height unless asked otherwise.
    static constexpr int kTile = 48;

    Sample(const Image& image, Kind kind, int tiles = 4, int tileHeight = kTile)
    {
        if (kind == Kind::Tiles && (image.Width() > tiles * kTile || image.Height() > tiles * kTile))
        {
            const int across = std::min(image.Width(), kTile), down = std::min(image.Height(), tileHeight);
            m_width = across * tiles;
            m_height = down * tiles;
            m_image = Image(m_width, m_height, Format::Of(24, kOrderRgb));
            std::vector<Rgb> part(across);
            std::vector<Pixel> picked(across);
            for (int y = 0; y < m_height; ++y)
            {
                const int from = (image.Height() - down) * (2 * (y / down) + 1) / (2 * tiles) + y % down;
                for (int tile = 0; tile < tiles; ++tile)
                {
                    image.Read((image.Width() - across) * (2 * tile + 1) / (2 * tiles), from, part);
                    std::ranges::transform(part, picked.begin(), [](Rgb color) { return Widen(color); });
                    m_image.Write(tile * across, y, picked);
                }
            }
        }
        else
        {
            constexpr int kLongSide = 192;
            const int step = kind == Kind::Tiles
                                 ? 1
                                 : std::max(1, (std::max(image.Width(), image.Height()) + kLongSide - 1) / kLongSide);
            m_width = (image.Width() + step - 1) / step;
            m_height = (image.Height() + step - 1) / step;
            m_image = Image(m_width, m_height, Format::Of(24, kOrderRgb));
            std::vector<Rgb> row(image.Width());
            std::vector<Pixel> picked(m_width);
            for (int y = 0; y < m_height; ++y)
            {
                image.Read(0, y * step, row);
                for (int x = 0; x < m_width; ++x)
                    picked[x] = Widen(row[x * step]);
                m_image.Write(0, y, picked);
            }
        }
        m_blurred = Blurred(LevelsOf(m_image));
        m_seen.reserve(m_blurred.size() / kChannels);
        for (std::size_t index = 0; index < m_blurred.size(); index += kChannels)
            m_seen.push_back(ToLab(Lab{m_blurred[index], m_blurred[index + 1], m_blurred[index + 2]}));
    }

    // How far the picture dithered into the palette comes from it, as the eye sees both; and, when asked, the palette
    // with each entry moved by what the eye misses around the pixels it was chosen for.
    double ErrorOf(const Palette& palette, unsigned dither, Progress& progress, Palette* nudged = nullptr) const
    {
        Image dithered(m_width, m_height, Format::Of(8, kOrderBgr));
        dithered.GetPalette() = palette;
        Dither(m_image, dithered, dither, progress);
        const Levels shown = Blurred(LevelsOf(dithered));
        double sum = 0;
        for (std::size_t index = 0; index < m_seen.size(); ++index)
        {
            const float* const levels = &shown[kChannels * index];
            sum += std::sqrt(SquaredDistance(ToLab(Lab{levels[0], levels[1], levels[2]}), m_seen[index]));
        }
        if (nudged)
            *nudged = Nudged(dithered, shown);
        return sum;
    }

private:
    // An entry's change shows in the blurred picture spread over the pixels around each of its own, so the pixels
    // that it was chosen for see only a part of it: it moves by a few times what they miss.
    static constexpr double kNudge = 4;

    // What is missing where the dither shows the picture is the blurred source less the blurred result. Blurred once
    // more, it is what each pixel adds to the whole by changing (a Gaussian is its own mirror), and the entry moves by
    // the mean of that over its pixels.
    Palette Nudged(const Image& dithered, const Levels& shown) const
    {
        Levels missing(shown.size());
        for (std::size_t index = 0; index < shown.size(); ++index)
            missing[index] = m_blurred[index] - shown[index];
        missing = Blurred(missing);

        const Palette& palette = dithered.GetPalette();
        std::vector<std::array<double, kChannels + 1>> sums(palette.Size());
        for (int y = 0; y < m_height; ++y)
        {
            const std::uint8_t* const entries = dithered.Row(y);
            const float* const row = &missing[std::size_t{1} * kChannels * m_width * y];
            for (int x = 0; x < m_width; ++x)
            {
                auto& sum = sums[entries[x]];
                for (int channel = 0; channel < kChannels; ++channel)
                    sum[channel] += row[kChannels * x + channel];
                ++sum[kChannels];
            }
        }
        Palette nudged = palette;
        for (int index = 0; index < palette.Size(); ++index)
        {
            const auto& sum = sums[index];
            if (sum[kChannels] == 0)
                continue;
            Rgb& entry = nudged[static_cast<std::uint8_t>(index)];
            for (int channel = 0; channel < kChannels; ++channel)
            {
                const double moved = entry.*kRgbChannels[channel] + kNudge * sum[channel] / sum[kChannels];
                entry.*kRgbChannels[channel] = static_cast<std::uint8_t>(std::clamp(std::lround(moved), 0L, 255L));
            }
        }
        return nudged;
    }

    Levels LevelsOf(const Image& image) const
    {
        Levels levels(std::size_t{1} * kChannels * m_width * m_height);
        std::vector<Rgb> row(m_width);
        for (int y = 0; y < m_height; ++y)
        {
            image.Read(0, y, row);
            float* level = &levels[std::size_t{1} * kChannels * m_width * y];
            for (const Rgb color : row)
                for (const auto channel : kRgbChannels)
                    *level++ = color.*channel;
        }
        return levels;
    }

    static constexpr float kWeights[] = {0.0276f, 0.0663f, 0.1238f, 0.1802f, 0.2042f,
                                         0.1802f, 0.1238f, 0.0663f, 0.0276f}; // A Gaussian of sigma 1.5
    static constexpr int kTaps = std::size(kWeights);

    // Each of `count` numbers as the weighted sum of the taps that `tap(i, k)` gives for it, a block of them at a time,
    // which the compiler does in one go.
    template <class Tap>
    static void Convolve(std::size_t count, const Tap& tap, float* out)
    {
        constexpr std::size_t kBlock = 8;
        std::size_t i = 0;
        for (; i + kBlock <= count; i += kBlock)
        {
            float sums[kBlock]{};
            for (int k = 0; k < kTaps; ++k)
                for (std::size_t j = 0; j < kBlock; ++j)
                    sums[j] += kWeights[k] * tap(i + j, k);
            std::copy_n(sums, kBlock, out + i);
        }
        for (; i < count; ++i)
        {
            float sum = 0;
            for (int k = 0; k < kTaps; ++k)
                sum += kWeights[k] * tap(i, k);
            out[i] = sum;
        }
    }

    // By a small Gaussian, across and then down, the edges repeated.
    Levels Blurred(const Levels& levels) const
    {
        constexpr int kReach = kTaps / 2;
        const std::size_t run = std::size_t{1} * kChannels * m_width;
        Levels across(levels.size()), blurred(levels.size());
        Levels padded(run + 2 * kReach * kChannels);
        for (int y = 0; y < m_height; ++y)
        {
            const float* const row = &levels[run * y];
            for (int k = 0; k < kReach; ++k)
            {
                std::copy_n(row, kChannels, &padded[k * kChannels]);
                std::copy_n(row + run - kChannels, kChannels, &padded[run + (kReach + k) * kChannels]);
            }
            std::copy_n(row, run, &padded[kReach * kChannels]);
            Convolve(
                run, [&](std::size_t i, int k) { return padded[i + k * kChannels]; }, &across[run * y]);
        }
        for (int y = 0; y < m_height; ++y)
        {
            const float* rows[kTaps];
            for (int k = 0; k < kTaps; ++k)
                rows[k] = &across[run * std::clamp(y + k - kReach, 0, m_height - 1)];
            Convolve(
                run, [&](std::size_t i, int k) { return rows[k][i]; }, &blurred[run * y]);
        }
        return blurred;
    }

    int m_width = 0;
    int m_height = 0;
    Image m_image{1, 1, Format::Of(24, kOrderRgb)};
    Levels m_blurred;
    std::vector<Lab> m_seen;
};

// The same colours, spread away from the picture's mean, so that their mixes reach further towards its ends.
Palette Spread(const Palette& palette, std::span<const Swatch> swatches, double factor)
{
    std::array<double, kChannels> mean{};
    double pixels = 0;
    for (const Swatch& swatch : swatches)
    {
        for (int channel = 0; channel < kChannels; ++channel)
            mean[channel] += 1.0 * swatch.pixels * (swatch.color.*kRgbChannels[channel]);
        pixels += swatch.pixels;
    }
    Palette spread;
    for (const Rgb color : palette.Colors())
    {
        Rgb moved;
        for (int channel = 0; channel < kChannels; ++channel)
        {
            const double centre = mean[channel] / pixels;
            moved.*kRgbChannels[channel] = static_cast<std::uint8_t>(
                std::clamp(std::lround(centre + (color.*kRgbChannels[channel] - centre) * factor), 0L, 255L));
        }
        spread.Add(moved);
    }
    return spread;
}

// The means of groups of the swatches, each of the pixels nearest to it, found with the darker levels stretched by a
// power, or as they are with a power of 1. Halving groups by the squared error of levels leaves the dark parts few
// colours, where the eye tells more of them apart than the levels suggest.
Palette Means(const std::vector<Swatch>& swatches, int limit, double power)
{
    if (power == 1)
    {
        // The rounds weigh every colour against every swatch, so they look at the picture more coarsely.
        const std::vector<Swatch> coarse = Gather(swatches, 8);
        Palette means = Reduce(swatches, limit);
        Settle(coarse, means, kSettleRounds);
        return means;
    }
    std::array<std::uint8_t, 256> stretched{}, back{};
    for (int level = 0; level < 256; ++level)
    {
        stretched[level] = static_cast<std::uint8_t>(std::lround(255 * std::pow(level / 255.0, power)));
        back[level] = static_cast<std::uint8_t>(std::lround(255 * std::pow(level / 255.0, 1 / power)));
    }
    std::vector<Swatch> moved = swatches;
    for (Swatch& swatch : moved)
        for (const auto channel : kRgbChannels)
            swatch.color.*channel = stretched[swatch.color.*channel];
    Palette means = Reduce(moved, limit);
    Settle(Gather(moved, 8), means, kSettleRounds);
    for (Rgb& color : means.Colors())
        for (const auto channel : kRgbChannels)
            color.*channel = back[color.*channel];
    return means;
}

// Colours that a dither mixes show the picture best when they are its main colours, each the mean of the pixels
// nearest to it, spread out a little so that their mixes reach further into its darker and lighter parts; how far,
// and how many of them go to its dark parts, is a matter of the picture and of how few they are, and so, for a few,
// is whether its extremes serve better. Many colours come nearer still when they are settled as the eye sees them,
// and a picture whose colours reach far, or change smoothly, is served better when its rarer colours count for more.
// So these are the ways to try. Many colours that are nudged afterwards by what a diffused copy misses come nearer from
// the ones settled as the eye sees them than from the means in levels.
std::vector<Palette> MixedCandidates(const std::vector<Swatch>& swatches, int limit, bool nudged = false)
{
    constexpr double kDarkStretch = 0.8;
    constexpr double kFarther = 1.06;
    constexpr double kRareWeight = 0.5;
    const bool few = limit < kFewColors;
    std::vector<Palette> candidates;
    if (limit > kFewColors)
    {
        const Palette means = Means(swatches, limit, 1);
        const std::vector<Swatch> coarse = Gather(swatches, 8);
        Palette seen = means;
        Settle(coarse, seen, kSettleRounds, Space::Seen);
        Palette rare = seen;
        Settle(coarse, rare, kSettleRounds, Space::Seen, kRareWeight);
        if (nudged)
            return {seen, Spread(rare, swatches, kFarther)};
        return {Spread(means, swatches, kFarther), seen, Spread(rare, swatches, kFarther)};
    }
    for (const double power : {1.0, kDarkStretch})
    {
        const Palette means = Means(swatches, limit, power);
        for (const double factor : few ? std::vector{1.0, 1.15, 1.3, 1.5, 1.8} : std::vector{1.0, kFarther})
            candidates.push_back(Spread(means, swatches, factor));
    }
    // And the groups' own means, or for a few the picture's extremes.
    candidates.push_back(few ? Extremes(swatches, limit) : Reduce(swatches, limit));
    return candidates;
}

// Whether the dither carries each pixel's error on to its neighbours, rather than mixing each colour by a threshold.
bool Diffuses(unsigned dither)
{
    return dither != kDitherNone && dither != kDitherOrdered && dither != kDitherClustered;
}

// The candidate that comes nearest to the picture as the eye sees it, tried on a small copy with the dither.
Palette Best(const Image& image, std::span<const Palette> candidates, unsigned dither)
{
    const Sample sample(image, candidates.front().Size() > kFewColors ? Sample::Kind::Tiles : Sample::Kind::Spaced);
    Progress quiet;
    std::size_t best = 0;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < candidates.size(); ++index)
        if (const double error = sample.ErrorOf(candidates[index], dither, quiet); error < least)
            least = error, best = index;
    return candidates[best];
}

// The same, for many colours and error diffusion, then nudged by what the dithered copy misses.
//
// Error diffusion shows a colour as a mix of the entries around it, and a palette settled on the pixels nearest to each
// entry is only a start for that: what serves it is entries whose mixes come out right as the eye sees them. So the
// winner is moved by what the dithered copy misses around each entry's pixels, and kept while the copy comes nearer;
// where it does not, half the way is tried. The moves follow whatever the copy shows, and a picture of broad flat
// areas shows little of its colours in a few tiles, so the copy takes many, each half as high, which costs the same
// and keeps the grain of the diffusion.
Palette Nudged(const Image& image, std::span<const Palette> candidates, unsigned dither)
{
    constexpr int kTiles = 8;
    constexpr int kTries = 4;
    const Sample sample(image, Sample::Kind::Tiles, kTiles, Sample::kTile / 2);
    Progress quiet;
    Palette best, nudged;
    double least = std::numeric_limits<double>::infinity();
    for (const Palette& candidate : candidates)
    {
        Palette moved;
        if (const double error = sample.ErrorOf(candidate, dither, quiet, &moved); error < least)
            least = error, best = candidate, nudged = std::move(moved);
    }
    for (int tried = 0; tried < kTries; ++tried)
    {
        Palette next;
        if (const double error = sample.ErrorOf(nudged, dither, quiet, tried + 1 < kTries ? &next : nullptr);
            error < least)
        {
            least = error;
            best = std::exchange(nudged, std::move(next));
            continue;
        }
        bool moves = false;
        for (int index = 0; index < best.Size(); ++index)
        {
            const Rgb from = best[static_cast<std::uint8_t>(index)];
            Rgb& to = nudged[static_cast<std::uint8_t>(index)];
            for (const auto channel : kRgbChannels)
            {
                to.*channel = static_cast<std::uint8_t>((from.*channel + to.*channel + 1) / 2);
                moves = moves || to.*channel != from.*channel;
            }
        }
        if (!moves)
            break;
    }
    return best;
}

Palette ColorsWanted(const Image& image, const std::vector<Swatch>& swatches, int limit, Rendering rendering,
                     unsigned dither)
{
    if (rendering == Rendering::Nearest)
        return Means(swatches, limit, 1);
    if (limit > kFewColors && Diffuses(dither))
        return Nudged(image, MixedCandidates(swatches, limit, true), dither);
    return Best(image, MixedCandidates(swatches, limit), dither);
}

// Adds offered colours to the chosen ones until there are `count`, each time the one that most lowers the error of
// showing each swatch as its nearest chosen colour. What a colour would gain only shrinks as others join, so a gain
// reckoned earlier bounds it, and only the colour on top of those bounds needs reckoning again.
void AddMostHelpful(std::span<const Swatch> swatches, std::span<const Rgb> offered, std::vector<bool>& taken,
                    std::vector<std::size_t>& chosen, std::size_t count)
{
    std::vector<std::int64_t> distances(swatches.size(), INT64_MAX);
    const auto measureFrom = [&](std::size_t entry) {
        for (std::size_t index = 0; index < swatches.size(); ++index)
            distances[index] =
                std::min<std::int64_t>(distances[index], SquaredDistance(swatches[index].color, offered[entry]));
    };
    std::ranges::for_each(chosen, measureFrom);
    const auto gainOf = [&](std::size_t candidate) {
        std::int64_t gain = 0;
        for (std::size_t index = 0; index < swatches.size(); ++index)
        {
            const std::int64_t distance = SquaredDistance(swatches[index].color, offered[candidate]);
            gain += std::int64_t{swatches[index].pixels} * std::max<std::int64_t>(distances[index] - distance, 0);
        }
        return gain;
    };

    // The greatest gain on top, and of equal gains the first colour.
    struct Bound
    {
        std::int64_t gain;
        std::size_t candidate;
        bool operator<(const Bound& other) const
        {
            return gain < other.gain || (gain == other.gain && candidate > other.candidate);
        }
    };
    std::priority_queue<Bound> bounds;
    if (chosen.size() < count)
    {
        for (std::size_t candidate = 0; candidate < offered.size(); ++candidate)
        {
            if (!taken[candidate])
                bounds.push({gainOf(candidate), candidate});
        }
    }
    while (chosen.size() < count && !bounds.empty())
    {
        Bound top = bounds.top();
        bounds.pop();
        top.gain = gainOf(top.candidate);
        if (!bounds.empty() && top < bounds.top())
        {
            bounds.push(top);
            continue;
        }
        chosen.push_back(top.candidate);
        taken[top.candidate] = true;
        measureFrom(top.candidate);
    }
}

// Swaps a chosen colour for another on offer wherever that lowers the error of showing each pixel as its nearest
// chosen colour, until no swap does or the rounds are over. Taking each offered colour nearest to a wanted one is a
// good start, but no more: where the colour nearest to the middle of a group is taken, one at its edge may serve it
// better. Each swatch keeps its two nearest chosen colours, since a swap costs what removing one and adding another
// does.
std::vector<std::size_t> Refine(std::span<const Swatch> swatches, std::span<const Rgb> offered,
                                std::vector<std::size_t> chosen)
{
    constexpr int kRounds = 8;
    constexpr std::uint32_t kNone = UINT32_MAX;
    struct Nearest
    {
        std::int64_t first = INT64_MAX;
        std::int64_t second = INT64_MAX;
        std::uint32_t firstEntry = kNone;
        std::uint32_t secondEntry = kNone;

        void Offer(std::int64_t distance, std::uint32_t entry)
        {
            if (distance < first)
            {
                second = first, secondEntry = firstEntry;
                first = distance, firstEntry = entry;
            }
            else if (distance < second)
                second = distance, secondEntry = entry;
        }
    };

    std::vector<Nearest> nearest(swatches.size());
    const auto measure = [&](std::size_t index) {
        nearest[index] = {};
        for (std::uint32_t entry = 0; entry < chosen.size(); ++entry)
            nearest[index].Offer(SquaredDistance(swatches[index].color, offered[chosen[entry]]), entry);
    };
    for (std::size_t index = 0; index < swatches.size(); ++index)
        measure(index);

    std::vector<bool> taken(offered.size());
    for (const std::size_t index : chosen)
        taken[index] = true;
    std::vector<std::int64_t> losses(chosen.size());
    for (int round = 0; round < kRounds; ++round)
    {
        bool swapped = false;
        for (std::size_t candidate = 0; candidate < offered.size(); ++candidate)
        {
            if (taken[candidate])
                continue;
            // What the candidate gains wherever it comes nearest, and what each entry's leaving would cost.
            std::int64_t gain = 0;
            std::ranges::fill(losses, 0);
            for (std::size_t index = 0; index < swatches.size(); ++index)
            {
                const Nearest& near = nearest[index];
                const std::int64_t distance = SquaredDistance(swatches[index].color, offered[candidate]);
                const std::int64_t pixels = swatches[index].pixels;
                if (distance < near.first)
                    gain += pixels * (near.first - distance);
                else
                    losses[near.firstEntry] += pixels * (std::min(near.second, distance) - near.first);
            }
            const auto leaving = std::ranges::min_element(losses) - losses.begin();
            if (losses[leaving] >= gain)
                continue;

            taken[chosen[leaving]] = false;
            taken[candidate] = true;
            chosen[leaving] = candidate;
            swapped = true;
            const auto entry = static_cast<std::uint32_t>(leaving);
            for (std::size_t index = 0; index < swatches.size(); ++index)
            {
                if (nearest[index].firstEntry == entry || nearest[index].secondEntry == entry)
                    measure(index);
                else
                    nearest[index].Offer(SquaredDistance(swatches[index].color, offered[candidate]), entry);
            }
        }
        if (!swapped)
            break;
    }
    return chosen;
}

// At most `limit` colours, from a survey that counted the picture's own colours up to `limit` or more; `wanted`
// makes them from its histogram when it has more.
template <class Wanted>
ChosenColors ChooseFrom(const Survey& survey, int limit, const Wanted& wanted)
{
    const bool hasOwn = !survey.own.HasOverflowed() && survey.own.Colors().Size() <= limit;
    Palette palette = hasOwn ? survey.own.Colors() : wanted(survey.histogram.Swatches());
    std::ranges::sort(palette.Colors(), {},
                      [](Rgb color) { return Luma(color.r, color.g, color.b) << 24 | ToColorRef(color); });
    return {palette, hasOwn};
}

} // namespace

ChosenColors ChooseColors(const Image& image, int limit, Rendering rendering, Progress& progress, unsigned dither)
{
    return ChooseFrom(TakeSurvey(image, limit, progress), limit, [&](const std::vector<Swatch>& swatches) {
        return ColorsWanted(image, swatches, limit, rendering, dither);
    });
}

// A palette holds no more colours than this, so no limit asks for more of a picture's own.
struct ColorSurvey::Tally : Survey
{
    Tally() : Survey(Palette::kCapacity) {}
};

ColorSurvey::ColorSurvey() : m_tally(std::make_unique<Tally>()) {}

ColorSurvey::~ColorSurvey() = default;

void ColorSurvey::Add(std::span<const Rgb> colors)
{
    m_tally->own.Add(colors);
    m_tally->histogram.Add(colors);
}

ChosenColors ColorSurvey::Choose(int limit) const
{
    limit = std::min(limit, Palette::kCapacity);
    return ChooseFrom(*m_tally, limit, [&](const std::vector<Swatch>& swatches) { return Means(swatches, limit, 1); });
}

Palette ChooseAmong(const Image& image, std::span<const Rgb> colors, int limit, Rendering rendering, Progress& progress,
                    unsigned dither)
{
    const Palette distinct(DistinctColors(colors.first(std::min<std::size_t>(colors.size(), Palette::kCapacity))));
    if (distinct.Size() <= limit)
        return distinct;
    const std::span<const Rgb> offered = distinct.Colors();

    // The colours that the picture would have if it could choose freely, each as the nearest on offer. Where that is
    // taken already, the place goes to the one that lowers the error most. Those searches weigh every candidate
    // against every swatch, so they look at the picture more coarsely.
    const std::vector<Swatch> swatches = TakeSurvey(image, limit, progress).histogram.Swatches();
    const std::vector<Swatch> coarse = Gather(swatches, 8);
    const auto lend = [&](const Palette& wanted) {
        std::vector<bool> taken(offered.size());
        std::vector<std::size_t> chosen;
        for (const Rgb color : wanted.Colors())
        {
            const std::size_t nearest = distinct.Nearest(color);
            if (!taken[nearest])
                chosen.push_back(nearest);
            taken[nearest] = true;
        }
        AddMostHelpful(coarse, offered, taken, chosen, wanted.Colors().size());
        return chosen;
    };

    std::vector<std::size_t> chosen;
    if (rendering == Rendering::Mixed && limit < kFewColors)
    {
        // Each way of choosing a few colours freely lends others on offer, and those are tried as they are.
        std::vector<std::vector<std::size_t>> lent;
        std::vector<Palette> candidates;
        for (const Palette& wanted : MixedCandidates(swatches, limit))
        {
            lent.push_back(lend(wanted));
            Palette candidate;
            for (const std::size_t index : lent.back())
                candidate.Add(offered[index]);
            candidates.push_back(candidate);
        }
        const Palette best = Best(image, candidates, dither);
        chosen = lent[std::ranges::find(candidates, best) - candidates.begin()];
    }
    else
    {
        chosen = lend(ColorsWanted(image, swatches, limit, rendering, dither));
        // A mix needs the corners more than it needs the least error of single pixels.
        if (rendering == Rendering::Nearest)
            chosen = Refine(coarse, offered, std::move(chosen));
    }

    std::ranges::sort(chosen);
    Palette palette;
    for (const std::size_t index : chosen)
        palette.Add(offered[index]);
    return palette;
}

} // namespace imaging
