/*
 * Expresses each tone effect as a table with one entry per level, then maps the image through it.
 * The effects check their arguments and build the tables for 0..ToneTop; MapTones uses one table
 * for all channels, MapChannels one for each. Deep gray goes through MapGray, and Recolor handles
 * the other formats. Tables are indexed without a bounds check, so they must be built with the
 * ToneTop of the same image.
 */
#include "toolkit/imaging/effects/tone.h"

#include "toolkit/imaging/effects/recolor.h"
#include "toolkit/imaging/effects/tabulate.h"

#include <cmath>

namespace imaging {
namespace {

// The new level for each of 0..ToneTop.
using ToneTable = std::vector<int>;

// Deep gray counts only its significant bits, so its top depends on the image. For other formats
// this must agree with the scale in which Recolor hands out colors.
int ToneTop(const Image& image)
{
    const Format& format = image.GetFormat();
    return format.IsDeepGray() ? static_cast<int>(format.levels.MaxRank()) : WorkingTop(format);
}

template <class Formula>
ToneTable MakeTable(int top, const Formula& formula)
{
    ToneTable table(top + 1);
    for (int level = 0; level <= top; ++level)
        table[level] = formula(level);
    return table;
}

ToneTable Identity(int top)
{
    return MakeTable(top, [](int level) { return level; });
}

void MapGray(Image& image, const ToneTable& table, Progress& progress)
{
    const GrayLevels levels = image.GetFormat().levels;
    const unsigned significant = levels.MaxRank() << levels.lowBit;
    image.ForEachRun(progress, [&](int y, int begin, int end) {
        for (std::uint16_t& sample : std::span(image.Row<std::uint16_t>(y) + begin, end - begin))
        {
            const std::uint16_t mapped = levels.SampleOf(table[levels.RankOf(sample)]);
            // A sample whose significant bits would not change is left alone, so whatever its
            // other bits hold survives an identity mapping.
            sample = (mapped ^ sample) & significant ? mapped : sample;
        }
    });
}

void MapChannels(Image& image, const ToneTable& red, const ToneTable& green, const ToneTable& blue, Progress& progress)
{
    if (image.GetFormat().IsDeepGray())
    {
        // There is only one channel to store, so the three tables merge into one that gives the
        // luma of what they would make of a gray.
        const auto luma = [&](int level) { return static_cast<int>(Luma(red[level], green[level], blue[level])); };
        return MapGray(image, MakeTable(ToneTop(image), luma), progress);
    }
    // Captures bare pointers because Recolor copies the formula; capturing the vectors would copy
    // the tables too. They outlive the call.
    Recolor(image, progress, [r = red.data(), g = green.data(), b = blue.data()]<int Top>(Color<Top> color) {
        return Color<Top>{r[color.r], g[color.g], b[color.b]};
    });
}

void MapTones(Image& image, const ToneTable& table, Progress& progress)
{
    MapChannels(image, table, table, table, progress);
}

// Both ends stay put, since 0 and 1 keep their value under any positive exponent. A gamma of 200
// gives the exponent 0.5 and lightens the middle.
ToneTable GammaTable(int top, int gammaTimes100)
{
    Require(gammaTimes100 > 0);
    const double exponent = 100.0 / gammaTimes100;
    ToneTable table(top + 1);
    Tabulate(table, top, [=](int level) { return top * std::pow(static_cast<double>(level) / top, exponent); });
    return table;
}

void RequireChange(int change)
{
    Require(change >= -kPerMille && change <= kPerMille);
}

// The pivot comes doubled, because the middle of a range lies between two levels.
void StretchAbout(Image& image, int doublePivot, int change, Progress& progress)
{
    const int top = ToneTop(image);
    const auto stretch = [=](int level) {
        // The new level times 2 * kPerMille, so everything stays in integers. With top and
        // doublePivot 255, change 500 and level 200, this is 255000 + 145 * 1500 = 472500, which
        // rounds to 236. A change of -1000 sends every level to the pivot.
        const int scaled = doublePivot * kPerMille + (2 * level - doublePivot) * (kPerMille + change);
        return std::clamp((scaled + kPerMille) / (2 * kPerMille), 0, top);
    };
    MapTones(image, MakeTable(top, stretch), progress);
}

// The channels of the region's pixels added up, each pixel counting 0..kFullScale.
struct ChannelSums
{
    void Add(const Image& image, int y, int begin, int end)
    {
        pixels += end - begin;
        const Format format = image.GetFormat();
        for (int x = begin; x < end; x += kBatch)
        {
            const int count = std::min(kBatch, end - x);
            if (format.GetLayout() == Layout::Color8)
                AddBytes(image.Row(y) + x * format.Channels(), count, format);
            else
                AddPixels(image, x, y, count);
        }
    }

    // Sums by position in the pixel and sorts out red and blue once per batch. Multiplying a sum
    // by Widen(1) brings it to the scale that AddPixels uses.
    void AddBytes(const std::uint8_t* pixel, int count, const Format format)
    {
        unsigned sums[3] = {};
        for (; count > 0; --count, pixel += format.Channels())
        {
            sums[0] += pixel[0];
            sums[1] += pixel[1];
            sums[2] += pixel[2];
        }
        red += sums[format.RedIndex()] * Widen(1);
        green += sums[1] * Widen(1);
        blue += sums[format.BlueIndex()] * Widen(1);
    }

    void AddPixels(const Image& image, int x, int y, int count)
    {
        const std::span read = std::span(batch).first(count);
        image.Read(x, y, read);
        for (const Pixel pixel : read)
        {
            red += pixel.r;
            green += pixel.g;
            blue += pixel.b;
        }
    }

    unsigned MeanLuma() const
    {
        // Rounded to the nearest. An empty region never gets here, which avoids a division by
        // zero.
        const auto mean = [&](std::uint64_t sum) { return static_cast<unsigned>((sum + pixels / 2) / pixels); };
        return pixels == 0 ? 0 : Luma(mean(red), mean(green), mean(blue));
    }

    // Bounds the buffer and also keeps the byte sums small: 512 * 255 = 130560 fits an unsigned
    // with ease.
    static constexpr int kBatch = 512;
    std::array<Pixel, kBatch> batch;
    std::uint64_t red = 0, green = 0, blue = 0, pixels = 0;
};

} // namespace

void ChangeBrightness(Image& image, int change, Progress& progress)
{
    RequireChange(change);
    const int top = ToneTop(image);
    const int goal = change < 0 ? 0 : top;
    const int share = std::abs(change);
    const auto blend = [=](int level) {
        // Moves each level toward the goal by the given share. With top 255, a change of 250 takes
        // level 100 to (75000 + 63750 + 500) / 1000 = 139.
        return (level * (kPerMille - share) + goal * share + kPerMille / 2) / kPerMille;
    };
    MapTones(image, MakeTable(top, blend), progress);
}

void ChangeContrast(Image& image, int change, Progress& progress)
{
    RequireChange(change);
    // The top serves as the doubled pivot, which puts the pivot at the middle of the range.
    StretchAbout(image, ToneTop(image), change, progress);
}

void ChangeHistoContrast(Image& image, int change, Progress& progress)
{
    RequireChange(change);
    ChannelSums sums;
    progress.BeginPass(0, 50);
    // The whole region must be measured before StretchAbout changes any of it, hence two passes
    // with half the progress each.
    image.ForEachRun(progress, [&](int y, int begin, int end) { sums.Add(image, y, begin, end); });

    // Brings the mean from full scale to the image's own levels. The product needs unsigned: 65535
    // * 65535 is past the largest int but still below 2^32, even with the rounding term.
    const unsigned mean = (sums.MeanLuma() * ToneTop(image) + kFullScale / 2) / kFullScale;
    progress.BeginPass(50, 100);
    StretchAbout(image, 2 * static_cast<int>(mean), change, progress);
}

void Solarize(Image& image, int threshold, Progress& progress)
{
    Require(threshold >= 0 && threshold <= kFullByte);
    const int top = ToneTop(image);
    // Cross-multiplied to compare without rounding. A level equal to the threshold stays, so 255
    // inverts nothing, and level 0 stays 0 at any threshold.
    const auto solarize = [=](int level) { return level * kFullByte > threshold * top ? top - level : level; };
    MapTones(image, MakeTable(top, solarize), progress);
}

void Posterize(Image& image, int levels, Progress& progress)
{
    Require(levels >= 2 && levels <= kFullByte + 1);
    const int top = ToneTop(image);
    const int steps = levels - 1;
    // The first division picks one of the equal bands, the rest spreads the bands over 0..top.
    // With 4 levels and top 255, level 100 falls in band 1 and becomes (255 + 1) / 3 = 85.
    const auto posterize = [=](int level) { return (level * levels / (top + 1) * top + steps / 2) / steps; };
    // With at least as many levels as the image has, there is nothing to merge.
    MapTones(image, levels > top ? Identity(top) : MakeTable(top, posterize), progress);
}

void CorrectGamma(Image& image, int gammaTimes100, Progress& progress)
{
    MapTones(image, GammaTable(ToneTop(image), gammaTimes100), progress);
}

void CorrectGammas(Image& image, int red, int green, int blue, Progress& progress)
{
    const int top = ToneTop(image);
    // All three tables are built first, so a bad gamma throws before any pixel changes.
    MapChannels(image, GammaTable(top, red), GammaTable(top, green), GammaTable(top, blue), progress);
}

void RemapIntensity(Image& image, std::span<const int> table, int channel, Progress& progress)
{
    Require(channel >= kRemapMaster && channel <= kRemapBlue);
    const ToneTable remapped = ResampleTable(table, ToneTop(image));
    const ToneTable unchanged = Identity(ToneTop(image));
    // Returns a reference to avoid copying a table; both live until MapChannels is done.
    const auto tableOf = [&](RemapChannel color) -> const ToneTable& {
        return channel == kRemapMaster || channel == color ? remapped : unchanged;
    };
    MapChannels(image, tableOf(kRemapRed), tableOf(kRemapGreen), tableOf(kRemapBlue), progress);
}

std::vector<int> ResampleTable(std::span<const int> table, int top)
{
    Require(table.size() >= 2 && table.size() <= kMaxTableLength);
    const int last = static_cast<int>(table.size()) - 1;
    // Entries use the table's own scale, 0..last, and are clamped to it.
    const auto entry = [&](unsigned index) -> unsigned { return std::clamp(table[index], 0, last); };
    return MakeTable(top, [&](unsigned level) {
        const unsigned index = level * last / top;
        const unsigned past = level * last % top;
        // Interpolates between neighbors in units of 1 / top, then rescales from last to top. With
        // a 256-entry identity table and top 65535, level 300 gives index 1 and past 10965, so
        // blended is 54570 + 21930 = 76500, and 76500 / 255 is 300 again. At the top level index
        // is last and past is 0; the test keeps entry from reading beyond the end.
        const unsigned blended = entry(index) * (top - past) + (past == 0 ? 0 : entry(index + 1) * past);
        return static_cast<int>((blended + last / 2) / last);
    });
}

} // namespace imaging
