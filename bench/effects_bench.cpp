// Times each effect on a 4000 x 3000 picture against one pass of a 256-entry table over the same bytes, measured in
// the same run, and counts the memory that it takes beside the picture. Prints a table and exits with 1 when a figure
// misses its bar.
//
// A time is the best of a few runs, since the machine may be busy with other work; the picture is copied before each
// run, outside the time.

#include "toolkit/imaging/convert.h"
#include "toolkit/imaging/effects/detect.h"
#include "toolkit/imaging/effects/equalize.h"
#include "toolkit/imaging/effects/halftone.h"
#include "toolkit/imaging/effects/hue.h"
#include "toolkit/imaging/effects/mixer.h"
#include "toolkit/imaging/effects/tone.h"
#include "toolkit/imaging/render.h"
#include "toolkit/imaging/window_level.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

using namespace imaging;

namespace {

// Every block, the picture's and the standard library's, carries its size in front, so that the peak can be counted.
std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Take(std::size_t size, bool zeroed)
{
    void* const block = zeroed ? std::calloc(size + kHeader, 1) : std::malloc(size + kHeader);
    if (!block)
        return nullptr;
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = g_inUse += size;
    std::size_t peak = g_peak;
    while (now > peak && !g_peak.compare_exchange_weak(peak, now))
    {
    }
    return static_cast<char*>(block) + kHeader;
}

void Give(void* pointer)
{
    if (!pointer)
        return;
    void* const block = static_cast<char*>(pointer) - kHeader;
    g_inUse -= *static_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

namespace imaging {
void* AllocateZeroed(std::size_t size) noexcept
{
    return Take(size, true);
}
void Deallocate(void* block) noexcept
{
    Give(block);
}
} // namespace imaging

void* operator new(std::size_t size)
{
    if (void* const block = Take(size, false))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept
{
    Give(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    Give(block);
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRuns = 4;

// Some photograph-like content: smooth gradients with a little noise, so that no effect meets only one colour.
Image Photograph(int width, int height, const Format& format)
{
    Image image(width, height, format);
    std::vector<Pixel> row(width);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            noise = noise * 1664525 + 1013904223;
            const auto level = [&](int a, int b, int shift) {
                return static_cast<std::uint16_t>(std::clamp<int>(
                    (a * x / width + b * y / height) + static_cast<int>(noise >> shift & 0x7FF) - 1024, 0, 65535));
            };
            row[x] = {level(50000, 15000, 8), level(20000, 40000, 12), level(30000, 30000, 16)};
        }
        image.Write(0, y, row);
    }
    return image;
}

struct Figure
{
    double seconds;
    std::size_t extraBytes;  // at the peak, beside the picture and its copy
    std::size_t resultBytes; // of the picture that the work left
};

// The best time of a few runs of work(copy), and the most memory that one run took beside the picture.
Figure Measure(const Image& picture, const std::function<void(Image&)>& work)
{
    Figure figure{1e30, 0, 0};
    for (int run = 0; run < kRuns; ++run)
    {
        Image copy = picture.Copy();
        const std::size_t before = g_inUse;
        g_peak = before;
        const Clock::time_point start = Clock::now();
        work(copy);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        figure.seconds = std::min(figure.seconds, seconds);
        figure.extraBytes = std::max(figure.extraBytes, g_peak - before);
        figure.resultBytes = copy.RowSize() * copy.Height();
    }
    return figure;
}

// The yardstick: each byte of the picture once through a table of 256 entries, row by row, written as plainly as the
// compiler can make it fast.
__attribute__((noinline)) void MapBytes(std::uint8_t* __restrict bytes, std::size_t count,
                                        const std::uint8_t* __restrict table)
{
    for (std::size_t index = 0; index < count; ++index)
        bytes[index] = table[bytes[index]];
}

double TablePass(const Image& picture)
{
    std::array<std::uint8_t, 256> table;
    for (int index = 0; index < 256; ++index)
        table[index] = static_cast<std::uint8_t>(255 - index);
    return Measure(picture,
                   [&](Image& image) {
                       for (int y = 0; y < image.Height(); ++y)
                           MapBytes(image.Row(y), image.RowSize(), table.data());
                   })
        .seconds;
}

// How much memory an operation may take beside the picture.
enum class Room
{
    InPlace,  // a few rows and tables
    OneImage, // it needs neighbours or makes a new depth
};

struct Operation
{
    std::string name;
    double bar;
    Room room;
    std::function<void(Image&)> work;
    const Image* picture = nullptr; // the colour picture when null
};

std::vector<int> Ramp(int length, const std::function<int(int)>& curve)
{
    std::vector<int> table(length);
    for (int index = 0; index < length; ++index)
        table[index] = curve(index);
    return table;
}

bool g_missed = false;

void Report(const std::string& name, double ratio, double bar, double extra, double allowed)
{
    const bool slow = bar > 0 && ratio > bar;
    const bool big = extra > allowed;
    g_missed |= slow || big;
    char barText[16] = "-";
    if (bar > 0)
        std::snprintf(barText, sizeof barText, "%.1f x", bar);
    std::printf("%-46s %8.2f x %8s %9.2f %9.2f  %s\n", name.c_str(), ratio, barText, extra, allowed,
                slow || big ? "MISSED" : "ok");
}

} // namespace

int main(int argc, char** argv)
{
    // A word on the command line keeps the operations whose names hold it.
    const std::string only = argc > 1 ? argv[1] : "";
    std::printf("Pictures of %d x %d pixels, one thread, the best of %d runs.\n", kWidth, kHeight, kRuns);
    const Image color = Photograph(kWidth, kHeight, Format::Of(24, kOrderBgr));
    const Image gray = Photograph(kWidth, kHeight, Format::Of(16, kOrderGray));
    double yardstick = TablePass(color);

    Progress none;
    const std::vector<int> curve = Ramp(256, [](int level) { return 255 - level / 2; });
    const std::vector<int> all(360, 1);
    const std::vector<int> turned = Ramp(360, [](int hue) { return (hue + 40) % 360; });
    const std::vector<int> same = Ramp(360, [](int level) { return level; });
    std::vector<std::uint32_t> levels(65536);
    FillLevelTable(levels,
                   {{0, 0, 64}, {255, 255, 200}, 10000, 50000, 0, 65535, 300, kLevelsExponential | kLevelsInside});
    std::vector<std::uint32_t> grays(65536);
    FillLevelTable(grays, {{}, {255, 255, 255}, 10000, 50000, 0, 65535, 0, kLevelsLinear | kLevelsInside});

    std::vector<Operation> operations = {
        {"brightness", 1.5, Room::InPlace, [&](Image& i) { ChangeBrightness(i, 300, none); }},
        {"contrast", 1.5, Room::InPlace, [&](Image& i) { ChangeContrast(i, 300, none); }},
        {"posterize", 1.5, Room::InPlace, [&](Image& i) { Posterize(i, 5, none); }},
        {"solarize", 1.5, Room::InPlace, [&](Image& i) { Solarize(i, 128, none); }},
        {"gamma", 1.5, Room::InPlace, [&](Image& i) { CorrectGamma(i, 180, none); }},
        {"remap intensity", 1.5, Room::InPlace, [&](Image& i) { RemapIntensity(i, curve, kRemapMaster, none); }},
        {"histo contrast", 3, Room::InPlace, [&](Image& i) { ChangeHistoContrast(i, 300, none); }},
        {"window level, 16-bit grey, grey table", 3, Room::InPlace,
         [&](Image& i) { ApplyLevelTable(i, 0, 15, grays, none); }, &gray},
        {"window level, 16-bit grey, colour table", 3, Room::OneImage,
         [&](Image& i) { i = *ApplyLevelTable(i, 0, 15, levels, none); }, &gray},
        {"balance", 4, Room::InPlace,
         [&](Image& i) {
             BalanceColors(i, {{{0.8, 0.1, 0.1}, {0.1, 0.8, 0.1}, {0.1, 0.1, 0.8}}}, none);
         }},
        {"grey scale", 4, Room::InPlace,
         [&](Image& i) {
             ConvertToGray(i, {299, 587, 114}, {}, none);
         }},
        {"coloured grey", 4, Room::InPlace,
         [&](Image& i) {
             ConvertToGray(i, {299, 587, 114}, {200, 0, -200}, none);
         }},
        {"intensity detect", 4, Room::InPlace,
         [&](Image& i) {
             DetectIntensity(i, 60, 180, {255, 0, 0}, {0, 0, 255}, kDetectMaster, none);
         }},
        {"intensity detect, red and blue", 4, Room::InPlace,
         [&](Image& i) {
             DetectIntensity(i, 60, 180, {255, 0, 0}, {0, 0, 255}, kDetectRed | kDetectBlue, none);
         }},
    };
    const char* const halftones[] = {"print", "view", "rectangular", "circular", "elliptical", "random", "linear"};
    for (int kind = kHalftonePrint; kind < kHalftoneUserImages; ++kind)
        operations.push_back({std::string("halftone, ") + halftones[kind], 8, Room::InPlace,
                              [=, &none](Image& i) { Halftone(i, kind, 3000, 8, none); }});
    operations.insert(
        operations.end(),
        {
            {"hue", 12, Room::InPlace, [&](Image& i) { ChangeHue(i, 40, none); }},
            {"saturation", 12, Room::InPlace, [&](Image& i) { ChangeSaturation(i, 300, none); }},
            {"remap hue", 12, Room::InPlace,
             [&](Image& i) {
                 RemapHue(i, {all, turned, same, same}, none);
             }},
            {"to 8 bits, fixed palette, Floyd-Steinberg", 12, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 8, kConvertFixedPalette | kDitherFloydSteinberg, {}, none); }},
            {"to 8 bits, web palette, Floyd-Steinberg", 12, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 8, kConvertWebPalette | kDitherFloydSteinberg, {}, none); }},
            {"to 8 bits, optimised palette, Floyd-Steinberg", 25, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 8, kConvertOptimizedPalette | kDitherFloydSteinberg, {}, none); }},
        });
    for (const auto& [name, method] : {std::pair("ordered", kDitherOrdered), std::pair("clustered", kDitherClustered)})
        for (const int bits : {4, 8})
            operations.push_back(
                {"to " + std::to_string(bits) + " bits, fixed palette, " + name, 12, Room::OneImage,
                 [=, &none](Image& i) { i = ConvertDepth(i, bits, kConvertFixedPalette | method, {}, none); }});
    for (const int side : {8, 64, 500})
        for (const int space : {kEqualizeRgb, kEqualizeYuv, kEqualizeGray})
            operations.push_back({"local equalisation, " + std::to_string(side) + " x " + std::to_string(side) +
                                      (space == kEqualizeRgb   ? ", RGB"
                                       : space == kEqualizeYuv ? ", YUV"
                                                               : ", grey"),
                                  30, Room::OneImage, [=, &none](Image& i) {
                                      i = EqualizeLocally(i, {side, side, side / 2, side / 2, space, 2}, none);
                                  }});
    operations.push_back({"local equalisation, 1 x 1 (no bar)", 0, Room::OneImage, [&](Image& i) {
                              i = EqualizeLocally(i, {1, 1, 0, 0, kEqualizeRgb, 0}, none);
                          }});
    operations.push_back({"local equalisation, 1 x 1, extensions 2 (no bar)", 0, Room::OneImage, [&](Image& i) {
                              i = EqualizeLocally(i, {1, 1, 2, 2, kEqualizeRgb, 0}, none);
                          }});

    // Other work on the machine comes and goes, so each operation is timed between passes of the yardstick and
    // compared with the fastest of those.
    std::erase_if(operations,
                  [&](const Operation& operation) { return operation.name.find(only) == std::string::npos; });
    std::vector<Figure> figures;
    std::vector<double> yardsticks;
    for (const Operation& operation : operations)
    {
        double nearby = TablePass(color);
        figures.push_back(Measure(operation.picture ? *operation.picture : color, operation.work));
        yardsticks.push_back(std::min(nearby, TablePass(color)));
        yardstick = std::min(yardstick, yardsticks.back());
    }
    std::printf("One 256-entry table pass over the %zu bytes: %.1f ms at best.\n\n", color.RowSize() * kHeight,
                yardstick * 1000);
    std::printf("%-46s %10s %8s %9s %9s\n", "operation", "time", "bar", "memory", "room");
    std::printf("%-46s %10s %8s %9s %9s\n", "", "", "", "(images)", "(images)");
    for (const Operation& operation : operations)
    {
        const Image& picture = operation.picture ? *operation.picture : color;
        const Figure& figure = figures[&operation - operations.data()];
        // A new depth may need an image of its own size, which is the larger one that counts.
        const double pictureBytes =
            static_cast<double>(std::max(picture.RowSize() * picture.Height(), figure.resultBytes));
        Report(operation.name, figure.seconds / yardsticks[&operation - operations.data()], operation.bar,
               figure.extraBytes / pictureBytes, operation.room == Room::InPlace ? 0.1 : 1.1);
    }

    // The cost of a pixel stays the same from 1 to 12 megapixels.
    std::printf("\n%-46s %10s %10s %10s\n", "time per pixel, relative to 1 megapixel", "1 MP", "4 MP", "12 MP");
    const struct
    {
        const char* name;
        std::function<void(Image&)> work;
    } growing[] = {
        {"brightness", [&](Image& i) { ChangeBrightness(i, 300, none); }},
        {"hue", [&](Image& i) { ChangeHue(i, 40, none); }},
        {"to 8 bits, optimised palette, Floyd-Steinberg",
         [&](Image& i) { i = ConvertDepth(i, 8, kConvertOptimizedPalette | kDitherFloydSteinberg, {}, none); }},
        {"local equalisation, 64 x 64",
         [&](Image& i) {
             i = EqualizeLocally(i, {64, 64, 32, 32, kEqualizeRgb, 2}, none);
         }},
    };
    for (const auto& test : growing)
    {
        if (std::string_view(test.name).find(only) == std::string::npos)
            continue;
        double perPixel[3];
        const int sizes[][2] = {{1155, 866}, {2310, 1732}, {kWidth, kHeight}};
        for (int size = 0; size < 3; ++size)
        {
            const Image picture =
                size == 2 ? color.Copy() : Photograph(sizes[size][0], sizes[size][1], color.GetFormat());
            perPixel[size] = Measure(picture, test.work).seconds / (double(sizes[size][0]) * sizes[size][1]);
        }
        const bool linear = perPixel[2] <= 1.5 * perPixel[0] && perPixel[1] <= 1.5 * perPixel[0];
        g_missed |= !linear;
        std::printf("%-46s %10.2f %10.2f %10.2f  %s\n", test.name, 1.0, perPixel[1] / perPixel[0],
                    perPixel[2] / perPixel[0], linear ? "ok" : "MISSED");
    }

    // Painting costs what the destination shows, whatever the size of the picture. A smooth reduction averages up to
    // four pixels along each axis, so both pictures are at least four times the destination's size.
    std::printf("\n%-46s %10s %10s\n", "painting 400 x 300 pixels, relative to", "1600x1200", "4000x3000");
    const Image medium = Photograph(1600, 1200, color.GetFormat());
    for (const bool smooth : {false, true})
    {
        const auto paint = [&](const Image& picture) {
            const Rect source{0, 0, picture.Width(), picture.Height()};
            const Rect destination{0, 0, 400, 300};
            // Ten at a time, since one takes about a millisecond.
            return Measure(medium,
                           [&](Image&) {
                               for (int repeat = 0; repeat < 10; ++repeat)
                                   Render(picture, {source, source, destination, destination, smooth});
                           })
                .seconds;
        };
        const double ratio = paint(color) / paint(medium);
        const bool follows = ratio <= 1.5;
        g_missed |= !follows;
        std::printf("%-46s %10.2f %10.2f  %s\n", smooth ? "smooth" : "nearest", 1.0, ratio, follows ? "ok" : "MISSED");
    }

    std::printf("\n%s\n", g_missed ? "Some figures miss their bars." : "Every figure is within its bar.");
    return g_missed ? 1 : 0;
}
