#include "toolkit/imaging/dither.h"

#include "toolkit/imaging/color_lattice.h"
#include "toolkit/imaging/color_matcher.h"
#include "toolkit/imaging/color_mixer.h"
#include "toolkit/include/conversion_flags.h"

#include <optional>

namespace imaging {
namespace {

// The shares of a pixel's error that its neighbours get. The pixel is in the middle of the first row.
struct Kernel
{
    static constexpr int kRows = 4;
    static constexpr int kReach = 3;

    int divisor;
    int weights[kRows][2 * kReach + 1];
};

// clang-format off
constexpr Kernel kFloydSteinberg{16, {{ 0,  0,  0,  0,  7,  0,  0},
                                      { 0,  0,  3,  5,  1,  0,  0}}};
constexpr Kernel kStucki{42,         {{ 0,  0,  0,  0,  8,  4,  0},
                                      { 0,  2,  4,  8,  4,  2,  0},
                                      { 0,  1,  2,  4,  2,  1,  0}}};
constexpr Kernel kBurkes{32,         {{ 0,  0,  0,  0,  8,  4,  0},
                                      { 0,  2,  4,  8,  4,  2,  0}}};
constexpr Kernel kSierra{32,         {{ 0,  0,  0,  0,  5,  3,  0},
                                      { 0,  2,  4,  5,  4,  2,  0},
                                      { 0,  0,  2,  3,  2,  0,  0}}};
constexpr Kernel kStevensonArce{200, {{ 0,  0,  0,  0,  0, 32,  0},
                                      {12,  0, 26,  0, 30,  0, 16},
                                      { 0, 12,  0, 26,  0, 12,  0},
                                      { 5,  0, 12,  0, 12,  0,  5}}};
constexpr Kernel kJarvis{48,         {{ 0,  0,  0,  0,  7,  5,  0},
                                      { 0,  3,  5,  7,  5,  3,  0},
                                      { 0,  1,  3,  5,  3,  1,  0}}};

constexpr int kMatrixSide = 8;
using Matrix = std::uint8_t[kMatrixSide][kMatrixSide];

constexpr Matrix kBayer{
    { 0, 32,  8, 40,  2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44,  4, 36, 14, 46,  6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    { 3, 35, 11, 43,  1, 33,  9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47,  7, 39, 13, 45,  5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21}};
// The printers' screen: two dots a cell, at 45 degrees.
constexpr Matrix kClusteredDot{
    {24, 10, 12, 26, 35, 47, 49, 37},
    { 8,  0,  2, 14, 45, 59, 61, 51},
    {22,  6,  4, 16, 43, 57, 63, 53},
    {30, 20, 18, 28, 33, 41, 55, 39},
    {34, 46, 48, 36, 25, 11, 13, 27},
    {44, 58, 60, 50,  9,  1,  3, 15},
    {42, 56, 62, 52, 23,  7,  5, 17},
    {32, 40, 54, 38, 31, 21, 19, 29}};
// clang-format on

// Calls map(y, colors, indices) for each row, from the top.
template <class Map>
void MapRows(const Image& source, Image& target, Progress& progress, Map&& map)
{
    const bool gray = target.GetPalette().IsGray();
    std::vector<Rgb> colors(source.Width());
    for (int y = 0; y < source.Height(); ++y)
    {
        progress.Report(y, source.Height());
        source.Read(0, y, colors);
        if (gray)
            for (Rgb& color : colors)
                color.r = color.g = color.b = static_cast<std::uint8_t>(Luma(color.r, color.g, color.b));
        map(y, std::span<const Rgb>(colors), target.Row(y));
    }
}

// The errors of the three channels, side by side in one integer, so that one multiplication and one addition weigh
// them all. A sum of weighted errors needs 17 bits.
using Errors = std::int64_t;
constexpr int kLaneBits = 21;

constexpr Errors Pack(Errors red, Errors green, Errors blue)
{
    return red + green * (Errors{1} << kLaneBits) + blue * (Errors{1} << 2 * kLaneBits);
}

// The weighted errors that reach a pixel. rows[n] points at its column, n rows up.
template <const Kernel& kernel>
Errors Gather(const std::array<Errors*, Kernel::kRows>& rows, int x)
{
    constexpr int kColumns = 2 * Kernel::kReach + 1;
    return [&]<int... tap>(std::integer_sequence<int, tap...>)
    {
        return (... + (kernel.weights[tap / kColumns][tap % kColumns] *
                       rows[tap / kColumns][x + Kernel::kReach - tap % kColumns]));
    }
    (std::make_integer_sequence<int, Kernel::kRows * kColumns>());
}

template <const Kernel& kernel>
void Diffuse(const Image& source, Image& target, Progress& progress)
{
    // Lifts each lane above zero, so that it can be cut out and divided with rounding.
    constexpr int kLift = 256;
    constexpr int kBias = kLift * kernel.divisor + kernel.divisor / 2;

    ColorMatcher matcher(target.GetPalette());
    const std::size_t stride = source.Width() + 2 * Kernel::kReach;
    std::vector<Errors> history(stride * Kernel::kRows);
    MapRows(source, target, progress, [&](int y, std::span<const Rgb> colors, std::uint8_t* indices) {
        std::array<Errors*, Kernel::kRows> rows;
        for (int up = 0; up < Kernel::kRows; ++up)
            rows[up] = &history[(y + Kernel::kRows - up) % Kernel::kRows * stride + Kernel::kReach];

        for (int x = 0; x < std::ssize(colors); ++x)
        {
            const Errors sums = Gather<kernel>(rows, x) + Pack(kBias, kBias, kBias);
            const auto wanted = [=](int value, int lane) {
                const unsigned sum = static_cast<unsigned>(sums >> lane * kLaneBits) & ((1u << kLaneBits) - 1);
                return std::clamp(value - kLift + static_cast<int>(sum / kernel.divisor), 0, 255);
            };
            const int red = wanted(colors[x].r, 0);
            const int green = wanted(colors[x].g, 1);
            const int blue = wanted(colors[x].b, 2);
            const ColorMatcher::Match match = matcher.Near(red, green, blue);
            rows[0][x] = Pack(red - match.color.r, green - match.color.g, blue - match.color.b);
            indices[x] = match.index;
        }
    });
}

// Each pixel shows one entry of the mix of entries that averages to its colour, chosen by the matrix, so that an area
// keeps its colour and shows the matrix's pattern however unevenly the palette is spaced. Where the palette holds a
// fine lattice, the mix is the lattice's corners around the colour, and thresholding each channel on its own axis
// finds it at a fraction of the cost.
void Threshold(const Image& source, Image& target, const Matrix& matrix, Progress& progress)
{
    static_assert(kMatrixSide == ColorMixer::kSide);
    static_assert(kMatrixSide * kMatrixSide == ColorLattice::kRanks);
    const ColorLattice lattice(target.GetPalette());
    std::optional<ColorMixer> mixer;
    if (!lattice.HasGrid())
        mixer.emplace(target.GetPalette());
    const bool grays = lattice.HasGrays();
    MapRows(source, target, progress, [&](int y, std::span<const Rgb> colors, std::uint8_t* indices) {
        const std::uint8_t(&ranks)[kMatrixSide] = matrix[y % kMatrixSide];
        if (mixer)
            mixer->Pick(colors, ranks, indices);
        else
            for (std::size_t x = 0; x < colors.size(); ++x)
                indices[x] = lattice.Pick(colors[x], ranks[x % kMatrixSide]);
        if (grays)
            for (std::size_t x = 0; x < colors.size(); ++x)
                if (colors[x].IsGray())
                    indices[x] = lattice.PickGray(colors[x].r, ranks[x % kMatrixSide]);
    });
}

void MatchNearest(const Image& source, Image& target, Progress& progress)
{
    ColorMatcher matcher(target.GetPalette());
    MapRows(source, target, progress, [&](int, std::span<const Rgb> colors, std::uint8_t* indices) {
        std::ranges::transform(colors, indices, [&](Rgb color) { return matcher.Nearest(color).index; });
    });
}

} // namespace

void Dither(const Image& source, Image& target, unsigned method, Progress& progress)
{
    // No entry can show a pixel, and the mixes and matches would be made of none.
    Require(target.GetPalette().Size() > 0);
    switch (method)
    {
    case kDitherNone: return MatchNearest(source, target, progress);
    case kDitherFloydSteinberg: return Diffuse<kFloydSteinberg>(source, target, progress);
    case kDitherStucki: return Diffuse<kStucki>(source, target, progress);
    case kDitherBurkes: return Diffuse<kBurkes>(source, target, progress);
    case kDitherSierra: return Diffuse<kSierra>(source, target, progress);
    case kDitherStevensonArce: return Diffuse<kStevensonArce>(source, target, progress);
    case kDitherJarvis: return Diffuse<kJarvis>(source, target, progress);
    case kDitherOrdered: return Threshold(source, target, kBayer, progress);
    case kDitherClustered: return Threshold(source, target, kClusteredDot, progress);
    default: throw Error{kErrorInvalidParameter};
    }
}

} // namespace imaging
