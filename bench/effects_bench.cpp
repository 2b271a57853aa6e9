// Times each effect on a 4000 x 3000 picture against one pass of a 256-entry table over the same bytes, and against
// OpenCV where it does the same work, all in this process and in one thread, and counts the memory that each effect
// takes beside the picture. Prints a table and exits with 1 when a figure misses its bar.
//
// Other work on the machine comes and goes. So a figure is the best of several rounds, each round goes through every
// row in turn, so that a busy spell spoils at most a round or two of any row, and an effect is divided by the table
// passes timed right beside it. The bars stand half again or more above the figures of a quiet run: a loaded run gives
// the verdict of a quiet one, and a real slowdown still misses. The picture is copied before each run, outside the
// time.
//
// OpenCV gets the same picture and writes into a result that it was given before the clock started, so that neither
// side pays for fresh pages (a new 36 MB result costs about 12 ms of page faults). Ours is timed as it runs, in place
// or making its new image, and into a result given before the clock: for an effect that works in place, a copy of the
// picture into it and then the effect. A bar on the ratio holds the better of the two.

#include "toolkit/imaging/convert.h"
#include "toolkit/imaging/effects/detect.h"
#include "toolkit/imaging/effects/equalize.h"
#include "toolkit/imaging/effects/halftone.h"
#include "toolkit/imaging/effects/hue.h"
#include "toolkit/imaging/effects/mixer.h"
#include "toolkit/imaging/effects/tone.h"
#include "toolkit/imaging/render.h"
#include "toolkit/imaging/window_level.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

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
constexpr int kRounds = 7;
// The one bar of the dithers to a fixed palette, error diffusion and threshold alike.
constexpr double kDitherBar = 14;
// Local equalisation of the luma, grey or YUV, against CLAHE doing the same.
constexpr double kEqualizeBar = 1.0;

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

double Seconds(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of the runs so far.
struct Best
{
    double seconds = 1e30;

    void Add(double time) { seconds = std::min(seconds, time); }
};

// The memory that a run took beside the picture, at its peak, and the size of the picture it left.
struct Footprint
{
    std::size_t extraBytes = 0;
    std::size_t resultBytes = 0;
};

// Writes more than the caches hold, so that what comes next finds nothing of its picture there.
void EmptyCaches()
{
    static std::vector<std::uint8_t> scratch(std::size_t{128} << 20);
    static std::uint8_t value = 0;
    std::fill(scratch.begin(), scratch.end(), ++value);
}

// One run of work(copy), with the picture copied outside the time. A copy is in the caches as far as they hold it,
// unless told to start cold.
double Run(const Image& picture, const std::function<void(Image&)>& work, Footprint& footprint, bool cold = false)
{
    Image copy = picture.Copy();
    if (cold)
        EmptyCaches();
    const std::size_t before = g_inUse;
    g_peak = before;
    const double seconds = Seconds([&] { work(copy); });
    footprint.extraBytes = std::max(footprint.extraBytes, g_peak - before);
    footprint.resultBytes = copy.RowSize() * copy.Height();
    return seconds;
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
    Footprint ignored;
    return Run(
        picture,
        [&](Image& image) {
            for (int y = 0; y < image.Height(); ++y)
                MapBytes(image.Row(y), image.RowSize(), table.data());
        },
        ignored);
}

// How much memory an operation may take beside the picture.
enum class Room
{
    InPlace,  // a few rows and tables
    OneImage, // it needs neighbours or makes a new depth
    Tallied,  // one image, and a tally of the colours that a palette picture gains (a few megabytes)
};

// OpenCV's way to the same work: it reads g_bgr and writes its result, which is empty or was made by an earlier run.
using Peer = std::function<void(cv::Mat& result)>;

// Ours writing into a result that was given, from the picture.
using Into = std::function<void(const Image& picture, Image& result)>;

struct Operation
{
    std::string name;
    double bar;
    Room room;
    std::function<void(Image&)> work;
    Peer peer = {};
    const Image* picture = nullptr; // the colour picture when null
    Into into = {};                 // a copy of the picture and then work, when empty
    double peerBar = 0;             // at most ours / OpenCV, both into a given result; none when 0
};

// The colour picture as OpenCV holds it, in the same order of bytes.
cv::Mat g_bgr;

cv::Mat AsMat(const Image& image)
{
    cv::Mat mat(image.Height(), image.Width(), CV_8UC3);
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(image.Row(y), mat.cols * 3, mat.ptr(y));
    return mat;
}

Peer Lut()
{
    cv::Mat table(1, 256, CV_8U);
    for (int index = 0; index < 256; ++index)
        table.at<std::uint8_t>(index) = static_cast<std::uint8_t>(255 - index);
    return [=](cv::Mat& result) { cv::LUT(g_bgr, table, result); };
}

// shares[from][to] over red, green and blue, as Balance Colors takes them.
Peer Transform(const PerChannel<PerChannel<double>>& shares)
{
    cv::Matx33f matrix;
    for (int from = 0; from < 3; ++from)
        for (int to = 0; to < 3; ++to)
            matrix(2 - to, 2 - from) = static_cast<float>(shares[from][to]);
    return [=](cv::Mat& result) { cv::transform(g_bgr, result, matrix); };
}

// The shares that give each channel the luma, changed by its tint in thousandths.
PerChannel<PerChannel<double>> GrayShares(const PerChannel<int>& tints)
{
    const double luma[] = {0.299, 0.587, 0.114};
    PerChannel<PerChannel<double>> shares;
    for (int from = 0; from < 3; ++from)
        for (int to = 0; to < 3; ++to)
            shares[from][to] = luma[from] * (1000 + tints[to]) / 1000;
    return shares;
}

// There and back through hue, saturation and value, with one of the three put through a table on the way.
Peer ThroughHsv(int channel, const std::function<int(int)>& change)
{
    cv::Mat table(1, 256, CV_8UC3);
    for (int index = 0; index < 256; ++index)
    {
        cv::Vec3b& entry = table.at<cv::Vec3b>(index);
        entry = {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index)};
        entry[channel] = static_cast<std::uint8_t>(std::clamp(change(index), 0, 255));
    }
    return [=, hsv = cv::Mat()](cv::Mat& result) mutable {
        cv::cvtColor(g_bgr, hsv, cv::COLOR_BGR2HSV_FULL);
        cv::LUT(hsv, table, hsv);
        cv::cvtColor(hsv, result, cv::COLOR_HSV2BGR_FULL);
    };
}

// Tiles of about side x side pixels, with a clip limit so high that nothing is clipped, as our equalisation clips
// nothing. The planes between the steps are kept from one run to the next, as the result is. For grey, CLAHE works on
// the luma, and `back` turns its result into colour again, which is what ours gives.
Peer Clahe(int side, int space, bool back = false)
{
    const cv::Ptr<cv::CLAHE> clahe =
        cv::createCLAHE(1e6, cv::Size(std::max(1, kWidth / side), std::max(1, kHeight / side)));
    return [=, gray = cv::Mat(), equalized = cv::Mat(), source = cv::Mat(), planes = std::vector<cv::Mat>(3),
            merged = cv::Mat()](cv::Mat& result) mutable {
        if (space == kEqualizeGray)
        {
            cv::cvtColor(g_bgr, gray, cv::COLOR_BGR2GRAY);
            if (!back)
            {
                clahe->apply(gray, result);
                return;
            }
            clahe->apply(gray, equalized);
            cv::cvtColor(equalized, result, cv::COLOR_GRAY2BGR);
            return;
        }
        if (space == kEqualizeYuv)
            cv::cvtColor(g_bgr, source, cv::COLOR_BGR2YUV);
        else
            source = g_bgr;
        cv::split(source, planes);
        for (int plane = 0; plane < (space == kEqualizeYuv ? 1 : 3); ++plane)
        {
            clahe->apply(planes[plane], equalized);
            std::swap(planes[plane], equalized);
        }
        if (space == kEqualizeYuv)
        {
            cv::merge(planes, merged);
            cv::cvtColor(merged, result, cv::COLOR_YUV2BGR);
        }
        else
            cv::merge(planes, result);
    };
}

std::vector<int> Ramp(int length, const std::function<int(int)>& curve)
{
    std::vector<int> table(length);
    for (int index = 0; index < length; ++index)
        table[index] = curve(index);
    return table;
}

bool g_missed = false;

const char* Verdict(bool missed)
{
    g_missed |= missed;
    return missed ? "MISSED" : "ok";
}

} // namespace

int main(int argc, char** argv)
{
    // A word on the command line keeps the operations whose names hold it.
    const std::string only = argc > 1 ? argv[1] : "";
    cv::setNumThreads(1);
    std::printf("Pictures of %d x %d pixels, one thread, the best of %d rounds.\n", kWidth, kHeight, kRounds);
    const Image color = Photograph(kWidth, kHeight, Format::Of(24, kOrderBgr));
    const Image gray = Photograph(kWidth, kHeight, Format::Of(16, kOrderGray));
    g_bgr = AsMat(color);

    Progress none;
    const Image palettePicture = ConvertDepth(color, 8, kConvertOptimizedPalette | kDitherFloydSteinberg, {}, none);
    const std::vector<int> curve = Ramp(256, [](int level) { return 255 - level / 2; });
    const std::vector<int> all(360, 1);
    const std::vector<int> turned = Ramp(360, [](int hue) { return (hue + 40) % 360; });
    const std::vector<int> same = Ramp(360, [](int level) { return level; });
    std::vector<std::uint32_t> levels(65536);
    FillLevelTable(levels,
                   {{0, 0, 64}, {255, 255, 200}, 10000, 50000, 0, 65535, 300, kLevelsExponential | kLevelsInside});
    std::vector<std::uint32_t> grays(65536);
    FillLevelTable(grays, {{}, {255, 255, 255}, 10000, 50000, 0, 65535, 0, kLevelsLinear | kLevelsInside});
    const PerChannel<PerChannel<double>> shares{{{0.8, 0.1, 0.1}, {0.1, 0.8, 0.1}, {0.1, 0.1, 0.8}}};

    std::vector<Operation> operations = {
        {"brightness", 1.5, Room::InPlace, [&](Image& i) { ChangeBrightness(i, 300, none); }, Lut()},
        {"contrast", 1.5, Room::InPlace, [&](Image& i) { ChangeContrast(i, 300, none); }, Lut()},
        {"posterize", 1.5, Room::InPlace, [&](Image& i) { Posterize(i, 5, none); }, Lut()},
        {"solarize", 1.5, Room::InPlace, [&](Image& i) { Solarize(i, 128, none); }, Lut()},
        {"gamma", 1.5, Room::InPlace, [&](Image& i) { CorrectGamma(i, 180, none); }, Lut()},
        {"remap intensity", 1.5, Room::InPlace, [&](Image& i) { RemapIntensity(i, curve, kRemapMaster, none); }, Lut()},
        {"histo contrast", 3, Room::InPlace, [&](Image& i) { ChangeHistoContrast(i, 300, none); }, Lut()},
        {"window level, 16-bit grey, grey table",
         3,
         Room::InPlace,
         [&](Image& i) { ApplyLevelTable(i, 0, 15, grays, none); },
         {},
         &gray},
        {"window level, 16-bit grey, colour table",
         4,
         Room::OneImage,
         [&](Image& i) { i = *ApplyLevelTable(i, 0, 15, levels, none); },
         {},
         &gray},
        {"balance", 0.8, Room::InPlace, [&](Image& i) { BalanceColors(i, shares, none); }, Transform(shares)},
        {"grey scale", 0.5, Room::InPlace,
         [&](Image& i) {
             ConvertToGray(i, {299, 587, 114}, {}, none);
         },
         Transform(GrayShares({}))},
        {"coloured grey", 0.85, Room::InPlace,
         [&](Image& i) {
             ConvertToGray(i, {299, 587, 114}, {200, 0, -200}, none);
         },
         Transform(GrayShares({200, 0, -200}))},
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
            {"hue", 2.2, Room::InPlace, [&](Image& i) { ChangeHue(i, 40, none); },
             ThroughHsv(0, [](int hue) { return (hue + 40 * 256 / 360) % 256; })},
            {"saturation", 1.3, Room::InPlace, [&](Image& i) { ChangeSaturation(i, 300, none); },
             ThroughHsv(1, [](int saturation) { return saturation * 13 / 10; })},
            {"remap hue", 6.5, Room::InPlace,
             [&](Image& i) {
                 RemapHue(i, {all, turned, same, same}, none);
             }},
            {"to 8 bits, fixed palette, Floyd-Steinberg", kDitherBar, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 8, kConvertFixedPalette | kDitherFloydSteinberg, {}, none); }},
            {"to 8 bits, web palette, Floyd-Steinberg", kDitherBar, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 8, kConvertWebPalette | kDitherFloydSteinberg, {}, none); }},
            {"to 8 bits, optimised palette, Floyd-Steinberg", 25, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 8, kConvertOptimizedPalette | kDitherFloydSteinberg, {}, none); }},
            {"to 2 bits, optimised palette, Floyd-Steinberg", 25, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 2, kConvertOptimizedPalette | kDitherFloydSteinberg, {}, none); }},
            {"to 8 bits, optimised palette, ordered", 85, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 8, kConvertOptimizedPalette | kDitherOrdered, {}, none); }},
            {"to 4 bits, 16 of 216 colours", 25, Room::OneImage,
             [&](Image& i) { i = ConvertDepth(i, 4, kConvertSuppliedPalette, Palette::Web().Colors(), none); }},
        });
    for (const auto& [name, method] : {std::pair("ordered", kDitherOrdered), std::pair("clustered", kDitherClustered)})
        for (const int bits : {4, 8})
            operations.push_back(
                {"to " + std::to_string(bits) + " bits, fixed palette, " + name, kDitherBar, Room::OneImage,
                 [=, &none](Image& i) { i = ConvertDepth(i, bits, kConvertFixedPalette | method, {}, none); }});
    for (const int side : {8, 64, 500})
    {
        for (const int space : {kEqualizeRgb, kEqualizeYuv, kEqualizeGray})
        {
            const EqualizeParams params{side, side, side / 2, side / 2, space, 2};
            const std::string name = "local equalisation, " + std::to_string(side) + " x " + std::to_string(side) +
                                     (space == kEqualizeRgb   ? ", RGB"
                                      : space == kEqualizeYuv ? ", YUV"
                                                              : ", grey");
            const Operation operation{
                name,
                side == 8 ? 30.0 : 15.0,
                Room::OneImage,
                [=, &none](Image& i) { i = EqualizeLocally(i, params, none); },
                Clahe(side, space, true),
                nullptr,
                [=, &none](const Image& picture, Image& result) { EqualizeLocally(picture, params, result, none); },
                side != 8 && space != kEqualizeRgb ? kEqualizeBar : 0};
            operations.push_back(operation);
            // Our grey result has three times the bytes of CLAHE's alone.
            if (space == kEqualizeGray)
                operations.push_back({name + ", CLAHE alone", operation.bar, operation.room, operation.work,
                                      Clahe(side, space), nullptr, operation.into});
        }
    }
    // The new colours of a palette picture share out its entries, which takes a second pass over its pixels.
    operations.push_back({"local equalisation, 64 x 64, RGB, palette picture",
                          70,
                          Room::Tallied,
                          [&](Image& i) {
                              i = EqualizeLocally(i, {64, 64, 32, 32, kEqualizeRgb, 2}, none);
                          },
                          {},
                          &palettePicture});
    operations.push_back({"local equalisation, 1 x 1 (no bar)", 0, Room::OneImage, [&](Image& i) {
                              i = EqualizeLocally(i, {1, 1, 0, 0, kEqualizeRgb, 0}, none);
                          }});
    operations.push_back({"local equalisation, 1 x 1, extensions 2 (no bar)", 0, Room::OneImage, [&](Image& i) {
                              i = EqualizeLocally(i, {1, 1, 2, 2, kEqualizeRgb, 0}, none);
                          }});
    // The rows whose kernels use the processor's wider instructions are held to OpenCV too, which uses them as well.
    for (Operation& operation : operations)
        for (const auto& [name, bar] :
             {std::pair("balance", 2.7), std::pair("grey scale", 1.6), std::pair("coloured grey", 2.9),
              std::pair("hue", 0.55), std::pair("saturation", 0.3)})
            if (operation.name == name)
                operation.peerBar = bar;
    std::erase_if(operations,
                  [&](const Operation& operation) { return operation.name.find(only) == std::string::npos; });

    struct Figures
    {
        Best ours;
        Best table;     // the passes timed right before ours
        Best givenOurs; // ours writing into the one it was given
        Best givenPeer; // OpenCV writing into the one it was given
        Footprint footprint;
        std::optional<Image> oursGiven;
        cv::Mat given;
    };
    std::vector<Figures> figures(operations.size());
    Best yardstick;
    for (int round = 0; round < kRounds; ++round)
    {
        for (std::size_t index = 0; index < operations.size(); ++index)
        {
            const Operation& operation = operations[index];
            Figures& figure = figures[index];
            const Image& picture = operation.picture ? *operation.picture : color;
            figure.table.Add(TablePass(color));
            figure.ours.Add(Run(picture, operation.work, figure.footprint));
            if (!operation.peer)
                continue;
            if (!figure.oursGiven)
                figure.oursGiven.emplace(picture.Width(), picture.Height(), picture.GetFormat());
            Image& given = *figure.oursGiven;
            figure.givenOurs.Add(Seconds([&] {
                if (operation.into)
                    return operation.into(picture, given);
                for (int y = 0; y < picture.Height(); ++y)
                    std::copy_n(picture.Row(y), picture.RowSize(), given.Row(y));
                operation.work(given);
            }));
            figure.givenPeer.Add(Seconds([&] { operation.peer(figure.given); }));
        }
    }
    for (const Figures& figure : figures)
        yardstick.Add(figure.table.seconds);
    if (figures.empty())
        yardstick.Add(TablePass(color));
    std::printf("One 256-entry table pass over the %zu bytes: %.1f ms at best.\n\n", color.RowSize() * kHeight,
                yardstick.seconds * 1000);
    std::printf("%-48s %10s %8s %9s %9s %24s\n", "operation", "time", "bar", "memory", "room",
                "ours / OpenCV, given result");
    std::printf("%-48s %10s %8s %9s %9s %8s %7s %7s\n", "", "", "", "(images)", "(images)", "as run", "given", "bar");
    for (std::size_t index = 0; index < operations.size(); ++index)
    {
        const Operation& operation = operations[index];
        const Figures& figure = figures[index];
        const Image& picture = operation.picture ? *operation.picture : color;
        // A new depth may need an image of its own size, which is the larger one that counts.
        const double pictureBytes =
            static_cast<double>(std::max(picture.RowSize() * picture.Height(), figure.footprint.resultBytes));
        const double ratio = figure.ours.seconds / figure.table.seconds;
        const double extra = figure.footprint.extraBytes / pictureBytes;
        const double allowed = operation.room == Room::InPlace ? 0.1 : operation.room == Room::OneImage ? 1.1 : 2.1;
        char barText[16] = "-";
        if (operation.bar > 0)
            std::snprintf(barText, sizeof barText, "%.1f x", operation.bar);
        char peerText[32] = "       -       -       -";
        double againstPeer = 0;
        if (operation.peer)
        {
            const double asRun = figure.ours.seconds / figure.givenPeer.seconds;
            const double given = figure.givenOurs.seconds / figure.givenPeer.seconds;
            againstPeer = std::min(asRun, given);
            char peerBarText[16] = "-";
            if (operation.peerBar > 0)
                std::snprintf(peerBarText, sizeof peerBarText, "%.2f", operation.peerBar);
            std::snprintf(peerText, sizeof peerText, "%8.2f %7.2f %7s", asRun, given, peerBarText);
        }
        const bool missed = (operation.bar > 0 && ratio > operation.bar) || extra > allowed ||
                            (operation.peerBar > 0 && againstPeer > operation.peerBar);
        std::printf("%-48s %8.2f x %8s %9.2f %9.2f %s  %s\n", operation.name.c_str(), ratio, barText, extra, allowed,
                    peerText, Verdict(missed));
    }

    // The cost of a pixel stays the same from 1 to 12 megapixels. The sizes take turns, and each is timed right after a
    // table pass over the large picture, which measures the load of that moment. Each starts with its picture out of
    // the caches, which hold all of a small one and little of a large one.
    std::printf("\n%-48s %10s %10s %10s\n", "time per pixel, relative to 1 megapixel", "1 MP", "4 MP", "12 MP");
    // A new result of 36 MB comes from fresh pages each time, while the allocator keeps smaller ones for the next run,
    // so an effect that makes its result writes into one given before the clock.
    const struct
    {
        const char* name;
        std::function<void(Image&)> work;
        Into into = {};
    } growing[] = {
        {"brightness", [&](Image& i) { ChangeBrightness(i, 300, none); }},
        {"hue", [&](Image& i) { ChangeHue(i, 40, none); }},
        {"to 8 bits, optimised palette, Floyd-Steinberg",
         [&](Image& i) { i = ConvertDepth(i, 8, kConvertOptimizedPalette | kDitherFloydSteinberg, {}, none); }},
        {"local equalisation, 64 x 64",
         {},
         [&](const Image& picture, Image& result) {
             EqualizeLocally(picture, {64, 64, 32, 32, kEqualizeRgb, 2}, result, none);
         }},
    };
    const Image smaller[] = {Photograph(1155, 866, color.GetFormat()), Photograph(2310, 1732, color.GetFormat())};
    const Image* const sizes[] = {&smaller[0], &smaller[1], &color};
    for (const auto& test : growing)
    {
        if (std::string_view(test.name).find(only) == std::string::npos)
            continue;
        Best ours[3];
        Best table[3];
        std::optional<Image> given[3];
        for (int round = 0; round < kRounds; ++round)
        {
            for (int size = 0; size < 3; ++size)
            {
                Footprint ignored;
                table[size].Add(TablePass(color));
                if (!test.into)
                {
                    ours[size].Add(Run(*sizes[size], test.work, ignored, true));
                    continue;
                }
                if (!given[size])
                    given[size].emplace(sizes[size]->Width(), sizes[size]->Height(), sizes[size]->GetFormat());
                EmptyCaches();
                ours[size].Add(Seconds([&] { test.into(*sizes[size], *given[size]); }));
            }
        }
        double relative[3];
        for (int size = 0; size < 3; ++size)
            relative[size] = ours[size].seconds / table[size].seconds / sizes[size]->Width() / sizes[size]->Height() /
                             (ours[0].seconds / table[0].seconds / sizes[0]->Width() / sizes[0]->Height());
        std::printf("%-48s %10.2f %10.2f %10.2f  %s\n", test.name, relative[0], relative[1], relative[2],
                    Verdict(relative[1] > 1.5 || relative[2] > 1.5));
    }

    // Painting costs what the destination shows, whatever the size of the picture. A smooth reduction averages up to
    // four pixels along each axis, so both pictures are at least four times the destination's size.
    std::printf("\n%-48s %10s %10s\n", "painting 400 x 300 pixels, relative to", "1600x1200", "4000x3000");
    const Image medium = Photograph(1600, 1200, color.GetFormat());
    for (const bool smooth : {false, true})
    {
        // Ten at a time, since one takes about a millisecond.
        const auto paint = [&](const Image& picture) {
            const Rect source{0, 0, picture.Width(), picture.Height()};
            const Rect destination{0, 0, 400, 300};
            return Seconds([&] {
                for (int repeat = 0; repeat < 10; ++repeat)
                    Render(picture, {source, source, destination, destination, smooth});
            });
        };
        Best large;
        Best small;
        for (int round = 0; round < kRounds; ++round)
        {
            small.Add(paint(medium));
            large.Add(paint(color));
        }
        const double ratio = large.seconds / small.seconds;
        std::printf("%-48s %10.2f %10.2f  %s\n", smooth ? "smooth" : "nearest", 1.0, ratio, Verdict(ratio > 1.5));
    }

    std::printf("\n%s\n", g_missed ? "Some figures miss their bars." : "Every figure is within its bar.");
    return g_missed ? 1 : 0;
}
