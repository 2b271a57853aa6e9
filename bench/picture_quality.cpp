// Measures how close a converted picture stays to its source, as scripts/quality shows it beside ImageMagick's.
//
//   picture_quality check                      checks the colour difference against published pairs
//   picture_quality chart FILE                 writes the colour chart, as PPM
//   picture_quality gradient FILE              writes the smooth gradient, as PPM
//   picture_quality ours FOLDER [--keep] PICTURE...
//                                              converts each PPM picture at 1, 2, 4 and 8 bits with the fixed and
//                                              web palettes, at 1 to 8 with the optimised one, with every dither,
//                                              writes each palette into the
//                                              folder for ImageMagick (and each result, with --keep), and prints one
//                                              line of figures a conversion
//   picture_quality measure SOURCE NAME RESULT prints the figures of a conversion made elsewhere
//   picture_quality judge OURS THEIRS          prints both side by side, and exits with 1 where ours miss a bar
//
// Two figures: the error of the means of 8 x 8 blocks, in levels (the largest of the three channels, averaged over
// the blocks), which tells whether areas keep their colour; and the CIEDE2000 difference of the two pictures each
// blurred a little, as the eye sees a dither from a little further off, averaged over the pixels.

#include "toolkit/imaging/convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace imaging;

namespace {

// ----- Pictures as PPM files

Image ReadPpm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const auto word = [&] {
        std::string text;
        while (file >> std::ws && file.peek() == '#')
            std::getline(file, text);
        file >> text;
        return text;
    };
    if (word() != "P6")
        throw std::runtime_error(path + ": not a binary PPM picture");
    const int width = std::stoi(word()), height = std::stoi(word()), most = std::stoi(word());
    if (most != 255 || width <= 0 || height <= 0)
        throw std::runtime_error(path + ": not 8 bits a channel");
    file.get();
    std::vector<unsigned char> bytes(std::size_t{3} * width * height);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes)))
        throw std::runtime_error(path + ": cut short");
    Image image(width, height, Format::Of(24, kOrderRgb));
    std::vector<Pixel> row(width);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const unsigned char* rgb = &bytes[(std::size_t{1} * y * width + x) * 3];
            row[x] = Widen(Rgb{rgb[0], rgb[1], rgb[2]});
        }
        image.Write(0, y, row);
    }
    return image;
}

void WritePpm(const std::string& path, int width, int height, const std::vector<Rgb>& colors)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width << ' ' << height << "\n255\n";
    for (const Rgb color : colors)
        file.put(static_cast<char>(color.r)).put(static_cast<char>(color.g)).put(static_cast<char>(color.b));
    if (!file)
        throw std::runtime_error(path + ": cannot write");
}

std::vector<Rgb> ColorsOf(const Image& image)
{
    std::vector<Rgb> colors(std::size_t{1} * image.Width() * image.Height());
    for (int y = 0; y < image.Height(); ++y)
        image.Read(0, y, std::span(colors).subspan(std::size_t{1} * y * image.Width(), image.Width()));
    return colors;
}

// A chart of flat patches: pale tints, skin and sky, saturated colours, dark ones and greys, as a test card has.
void WriteChart(const std::string& path)
{
    constexpr Rgb kPatches[] = {
        {230, 150, 170}, {250, 240, 200}, {225, 205, 175}, {255, 250, 220}, {200, 220, 240}, {220, 240, 210},
        {227, 172, 143}, {116, 161, 222}, {170, 150, 210}, {150, 170, 190}, {240, 130, 30},  {245, 235, 40},
        {210, 58, 52},   {84, 139, 101},  {40, 40, 210},   {220, 40, 210},  {40, 220, 230},  {120, 130, 60},
        {30, 40, 90},    {140, 90, 60},   {20, 60, 30},    {30, 90, 100},   {60, 20, 40},    {6, 6, 6},
        {40, 40, 40},    {90, 90, 90},    {128, 128, 128}, {170, 170, 170}, {215, 215, 215}, {250, 250, 250},
    };
    constexpr int kSide = 48, kColumns = 6;
    const int rows = std::ssize(kPatches) / kColumns;
    std::vector<Rgb> colors;
    for (int y = 0; y < rows * kSide; ++y)
        for (int x = 0; x < kColumns * kSide; ++x)
            colors.push_back(kPatches[y / kSide * kColumns + x / kSide]);
    WritePpm(path, kColumns * kSide, rows * kSide, colors);
}

// A slope through the middle of the cube, as a wall or a sky in soft levels.
void WriteGradient(const std::string& path)
{
    constexpr int kSide = 512;
    std::vector<Rgb> colors;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            colors.push_back({static_cast<std::uint8_t>(64 + x / 8), static_cast<std::uint8_t>(64 + y / 8),
                              static_cast<std::uint8_t>(100 + (x + y) / 32)});
    WritePpm(path, kSide, kSide, colors);
}

// ----- The figures

using Lab = std::array<double, 3>;

// CIEDE2000, as Sharma, Wu and Dalal give it (Color Research and Application 30, 2005).
double Ciede2000(const Lab& first, const Lab& second)
{
    constexpr double kPi = std::numbers::pi;
    const auto degrees = [](double radians) { return radians * 180 / kPi; };
    const auto radians = [](double degrees) { return degrees * kPi / 180; };
    const auto pow7 = [](double v) { return std::pow(v, 7); };
    const auto [l1, a1, b1] = first;
    const auto [l2, a2, b2] = second;

    const double meanChroma = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    const double g = 0.5 * (1 - std::sqrt(pow7(meanChroma) / (pow7(meanChroma) + pow7(25))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    const auto hue = [&](double b, double ap) {
        if (b == 0 && ap == 0)
            return 0.0;
        const double h = degrees(std::atan2(b, ap));
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);

    const double deltaL = l2 - l1;
    const double deltaC = c2p - c1p;
    double deltah = 0;
    if (c1p * c2p != 0)
    {
        deltah = h2p - h1p;
        if (deltah > 180)
            deltah -= 360;
        else if (deltah < -180)
            deltah += 360;
    }
    const double deltaH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(deltah / 2));

    const double meanL = (l1 + l2) / 2;
    const double meanC = (c1p + c2p) / 2;
    double meanH = h1p + h2p;
    if (c1p * c2p != 0)
    {
        if (std::abs(h1p - h2p) <= 180)
            meanH /= 2;
        else
            meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    const double deltaTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    const double rt = -std::sin(radians(2 * deltaTheta)) * rc;
    const double l = deltaL / sl, c = deltaC / sc, h = deltaH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

int Check()
{
    struct Pair
    {
        Lab first, second;
        double difference;
    };
    // Pairs 1, 7, 17 and 25 of the authors' table.
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    int status = 0;
    for (const auto& [first, second, difference] : pairs)
    {
        const double measured = Ciede2000(first, second);
        if (std::abs(measured - difference) > 1e-4 || std::abs(Ciede2000(second, first) - difference) > 1e-4)
        {
            std::printf("CIEDE2000 gives %.4f where %.4f is published\n", measured, difference);
            status = 1;
        }
    }
    return status;
}

// A picture's levels, blurred by a Gaussian of 1.5 pixels; the edges repeat. The dithers here, as everyone's, keep the
// mean of the levels of an area, not of its levels, so the levels are what is blurred.
std::vector<std::array<double, 3>> Blurred(const std::vector<Rgb>& colors, int width, int height)
{
    constexpr double kSigma = 1.5;
    constexpr int kReach = 4;
    std::array<double, 2 * kReach + 1> weights;
    double total = 0;
    for (int k = -kReach; k <= kReach; ++k)
        total += weights[k + kReach] = std::exp(-k * k / (2 * kSigma * kSigma));
    for (double& weight : weights)
        weight /= total;

    std::vector<std::array<double, 3>> levels(colors.size()), across(colors.size()), blurred(colors.size());
    for (std::size_t index = 0; index < colors.size(); ++index)
        levels[index] = {colors[index].r / 255.0, colors[index].g / 255.0, colors[index].b / 255.0};
    const auto at = [&](int x, int y) {
        return std::size_t{1} * std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = -kReach; k <= kReach; ++k)
                for (int channel = 0; channel < 3; ++channel)
                    across[at(x, y)][channel] += weights[k + kReach] * levels[at(x + k, y)][channel];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = -kReach; k <= kReach; ++k)
                for (int channel = 0; channel < 3; ++channel)
                    blurred[at(x, y)][channel] += weights[k + kReach] * across[at(x, y + k)][channel];
    return blurred;
}

// CIELAB of sRGB levels from 0 to 1, with the D65 white.
Lab ToLab(const std::array<double, 3>& levels)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double r = linear(levels[0]), g = linear(levels[1]), b = linear(levels[2]);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double kDelta = 6.0 / 29;
        return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

struct Figures
{
    double blocks = 0;     // levels
    double difference = 0; // CIEDE2000
};

Figures Measure(const std::vector<Rgb>& source, const std::vector<Rgb>& result, int width, int height)
{
    constexpr int kBlock = 8;
    Figures figures;
    int blocks = 0;
    for (int top = 0; top + kBlock <= height; top += kBlock)
        for (int left = 0; left + kBlock <= width; left += kBlock)
        {
            std::array<double, 3> difference{};
            for (int y = top; y < top + kBlock; ++y)
                for (int x = left; x < left + kBlock; ++x)
                    for (int channel = 0; channel < 3; ++channel)
                    {
                        const std::size_t index = std::size_t{1} * y * width + x;
                        difference[channel] +=
                            result[index].*kRgbChannels[channel] - source[index].*kRgbChannels[channel];
                    }
            double worst = 0;
            for (const double sum : difference)
                worst = std::max(worst, std::abs(sum) / (kBlock * kBlock));
            figures.blocks += worst;
            ++blocks;
        }
    figures.blocks /= std::max(blocks, 1);

    const auto wanted = Blurred(source, width, height), shown = Blurred(result, width, height);
    for (std::size_t index = 0; index < wanted.size(); ++index)
        figures.difference += Ciede2000(ToLab(wanted[index]), ToLab(shown[index]));
    figures.difference /= double(wanted.size());
    return figures;
}

// ----- Our conversions

struct Method
{
    const char* name;
    unsigned flags;
};
constexpr Method kDithers[] = {
    {"none", kDitherNone},     {"floyd", kDitherFloydSteinberg}, {"stucki", kDitherStucki},
    {"burkes", kDitherBurkes}, {"sierra", kDitherSierra},        {"stevenson", kDitherStevensonArce},
    {"jarvis", kDitherJarvis}, {"ordered", kDitherOrdered},      {"clustered", kDitherClustered}};
constexpr Method kPalettes[] = {
    {"fixed", kConvertFixedPalette}, {"web", kConvertWebPalette}, {"optimised", kConvertOptimizedPalette}};
// The optimised palette is measured at every depth, the others at these.
constexpr int kDepths[] = {1, 2, 4, 8};

std::string BaseName(const std::string& path)
{
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return file.substr(0, file.find('.'));
}

int Ours(const std::string& folder, bool keep, const std::vector<std::string>& pictures)
{
    for (const std::string& path : pictures)
    {
        const Image source = ReadPpm(path);
        const std::vector<Rgb> wanted = ColorsOf(source);
        const std::string name = BaseName(path);
        for (int bits = 1; bits <= 8; ++bits)
            for (const auto& [palette, paletteFlags] : kPalettes)
            {
                // Below 8 bits the web palette is the fixed one.
                if (paletteFlags == kConvertWebPalette && bits != 8)
                    continue;
                if (paletteFlags != kConvertOptimizedPalette && std::ranges::find(kDepths, bits) == std::end(kDepths))
                    continue;
                for (const auto& [dither, ditherFlags] : kDithers)
                {
                    Progress progress;
                    const Image result = ConvertDepth(source, bits, paletteFlags | ditherFlags, {}, progress);
                    const std::vector<Rgb> shown = ColorsOf(result);
                    const Figures figures = Measure(wanted, shown, source.Width(), source.Height());
                    const std::string stem = folder + "/" + name + "-" + std::to_string(bits) + "-" + palette;
                    if (keep)
                        WritePpm(stem + "-" + dither + ".ppm", source.Width(), source.Height(), shown);
                    std::printf("%s %d %s %s %.3f %.4f\n", name.c_str(), bits, palette, dither, figures.blocks,
                                figures.difference);
                    // ImageMagick gets the palette that served each way: one for no dither, one for dithers.
                    if (ditherFlags == kDitherNone || ditherFlags == kDitherFloydSteinberg)
                    {
                        const auto colors = result.GetPalette().Colors();
                        WritePpm(stem + (ditherFlags ? "-dithered" : "-plain") + ".ppm",
                                 static_cast<int>(colors.size()), 1, {colors.begin(), colors.end()});
                    }
                }
            }
    }
    return 0;
}

int MeasureOther(const std::string& sourcePath, const std::string& name, const std::string& resultPath)
{
    const Image source = ReadPpm(sourcePath), result = ReadPpm(resultPath);
    if (source.Width() != result.Width() || source.Height() != result.Height())
        throw std::runtime_error(resultPath + ": not the size of " + sourcePath);
    const Figures figures = Measure(ColorsOf(source), ColorsOf(result), source.Width(), source.Height());
    std::printf("%s %.3f %.4f\n", name.c_str(), figures.blocks, figures.difference);
    return 0;
}

// ----- The verdict

struct Line
{
    std::string picture, palette, dither;
    int bits = 0;
    Figures figures;
};

std::vector<Line> ReadLines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<Line> lines;
    for (Line line; file >> line.picture >> line.bits >> line.palette >> line.dither >> line.figures.blocks >>
                    line.figures.difference;)
        lines.push_back(line);
    return lines;
}

// Ours against ImageMagick's where it does the same work: Floyd-Steinberg against its Floyd-Steinberg, no dither
// against none, with our palette (-remap) or, for the optimised palette, with its own choice of as many colours
// (-colors N). It has neither the other five kernels nor a threshold dither into a palette, so those are shown beside
// its Floyd-Steinberg and have no bar.
int Judge(const std::string& oursPath, const std::string& theirsPath)
{
    // The figures are exact and the same on every machine; the room is for differences too small to see.
    constexpr double kRoom = 1.1;
    std::map<std::string, Figures> theirs;
    for (const Line& line : ReadLines(theirsPath))
        theirs[line.picture + " " + std::to_string(line.bits) + " " + line.palette + " " + line.dither] = line.figures;

    int misses = 0;
    std::printf("%-10s %4s %-9s %-9s  %18s  %20s\n", "picture", "bits", "palette", "dither", "blocks ours / IM",
                "CIEDE2000 ours / IM");
    for (const Line& line : ReadLines(oursPath))
    {
        const bool judged = line.dither == "none" || line.dither == "floyd";
        const std::string palette = line.palette == "optimised" ? "colors" : line.palette;
        const std::string key = line.picture + " " + std::to_string(line.bits) + " " + palette + " " +
                                (line.dither == "none" ? "none" : "floyd");
        const auto found = theirs.find(key);
        if (found == theirs.end())
        {
            std::printf("no figures of ImageMagick's for %s\n", key.c_str());
            ++misses;
            continue;
        }
        const Figures& bar = found->second;
        const bool miss = judged && line.figures.difference > bar.difference * kRoom;
        misses += miss;
        std::printf("%-10s %4d %-9s %-9s  %8.2f / %7.2f  %9.3f / %7.3f  %s\n", line.picture.c_str(), line.bits,
                    line.palette.c_str(), line.dither.c_str(), line.figures.blocks, bar.blocks, line.figures.difference,
                    bar.difference,
                    miss     ? "worse than its bar"
                    : judged ? ""
                             : "(beside its Floyd-Steinberg)");
    }
    std::printf(misses ? "%d conversions miss their bars\n" : "Every conversion is within its bar\n", misses);
    return misses ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try
    {
        if (args.size() == 1 && args[0] == "check")
            return Check();
        if (args.size() == 2 && args[0] == "chart")
            return WriteChart(args[1]), 0;
        if (args.size() == 2 && args[0] == "gradient")
            return WriteGradient(args[1]), 0;
        if (args.size() >= 3 && args[0] == "ours")
        {
            const bool keep = args[2] == "--keep";
            return Ours(args[1], keep, {args.begin() + 2 + keep, args.end()});
        }
        if (args.size() == 4 && args[0] == "measure")
            return MeasureOther(args[1], args[2], args[3]);
        if (args.size() == 3 && args[0] == "judge")
            return Judge(args[1], args[2]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picture_quality: %s\n", error.what());
        return 2;
    }
    std::fprintf(stderr, "usage: see the top of bench/picture_quality.cpp\n");
    return 2;
}
