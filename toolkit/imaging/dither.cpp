#include "toolkit/imaging/dither.h"

#include "toolkit/imaging/color_hull.h"
#include "toolkit/imaging/color_lattice.h"
#include "toolkit/imaging/color_matcher.h"
#include "toolkit/imaging/color_mixer.h"
#include "toolkit/include/conversion_flags.h"

#include <algorithm>
#include <climits>
#include <cmath>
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
// them all. A sum of weighted errors, lifted above zero, needs 18 bits.
using Errors = std::int64_t;
constexpr int kLaneBits = 21;

constexpr Errors Pack(Errors red, Errors green, Errors blue)
{
    return red + green * (Errors{1} << kLaneBits) + blue * (Errors{1} << 2 * kLaneBits);
}

// The weighted errors that reach a pixel from the rows above. rows[n] points at its column, n rows up.
template <const Kernel& kernel>
[[gnu::always_inline]] inline Errors GatherAbove(const std::array<Errors*, Kernel::kRows>& rows, int x)
{
    constexpr int kColumns = 2 * Kernel::kReach + 1;
    return [&]<int... tap>(std::integer_sequence<int, tap...>)
    {
        return (... + (kernel.weights[1 + tap / kColumns][tap % kColumns] *
                       rows[1 + tap / kColumns][x + Kernel::kReach - tap % kColumns]));
    }
    (std::make_integer_sequence<int, (Kernel::kRows - 1) * kColumns>());
}

// Where error diffusion aims for each colour, and how far it may carry the colour to get there. A colour that a mix of
// the entries shows is its own aim, and the error that reaches its pixel is carried on in full: the sum may lie well
// past every entry, as a pale tint's does where the palette's nearest entries are greys, and only there do the entries
// that the tint needs turn up as the nearest. A colour that no mix shows aims back at the mixes, and of the error only
// a little may point further away from them; otherwise the error grows without end, and the pixels lock onto whatever
// entry lies furthest out in its direction.
class Reach
{
public:
    // The channels of a colour, or of the error that reaches it, in levels.
    using Levels = std::array<int, 3>;

    explicit Reach(const Palette& palette) : m_palette(palette)
    {
        const auto has = [&](Rgb color) {
            return std::ranges::find(palette.Colors(), color) != palette.Colors().end();
        };
        // No mix of other colours of the cube shows one of its corners, so the mixes fill it only where the palette
        // has all eight. A palette of greys meets only the lumas of the pixels, so black and white are enough.
        bool hasCorners = true;
        for (int corner = 0; corner < 8 && hasCorners; ++corner)
            hasCorners =
                has({static_cast<std::uint8_t>(corner & 4 ? 255 : 0), static_cast<std::uint8_t>(corner & 2 ? 255 : 0),
                     static_cast<std::uint8_t>(corner & 1 ? 255 : 0)});
        m_mixesAll = hasCorners || (palette.IsGray() && has({0, 0, 0}) && has({255, 255, 255}));
        // Of the error, about two fifths of the spacing of the entries may point away: enough for the far side of a
        // mix to turn up, but the finer the palette, the less a colour needs to be carried away to reach it.
        const double spacing = 255 / std::cbrt(palette.Size());
        m_awayLimit = std::clamp(static_cast<int>(std::lround(spacing * 2 / 5)), kLeastAway, kMostAway) * kAwayLength;
        if (!m_mixesAll)
            m_cells.resize(kCells);
    }

    // Whether every colour that a pixel can have is a mix of the entries, and so its own aim.
    bool MixesAll() const { return m_mixesAll; }

    // The colour to aim at; the error may lose its part that points too far away from the mixes.
    [[gnu::always_inline]] Levels Aim(Rgb color, Levels& error)
    {
        Cell& cell = m_cells[(color.r >> kCellBits << 2 * (8 - kCellBits)) | (color.g >> kCellBits << (8 - kCellBits)) |
                             color.b >> kCellBits];
        if (cell.state == kUnknown) [[unlikely]]
            Learn(color, cell);
        // Whether a colour lies past the bound, or its cell lies inside (where away is 0 and nothing moves), is hard
        // to foresee, so every aim is pulled, by nothing where it need not be. So is every error: one in five or six
        // points too far away with a small or uneven palette, too many for a branch to guess.
        Levels aim{color.r, color.g, color.b};
        Pull(cell, aim, std::max(Along(cell, aim) - cell.bound, 0));
        Pull(cell, error, std::max(Along(cell, error) - m_awayLimit, 0));
        return aim;
    }

private:
    // How far the error may carry a colour away from the mixes, in levels.
    static constexpr int kLeastAway = 16;
    static constexpr int kMostAway = 32;
    // The length of the direction away, for whole numbers that are precise enough.
    static constexpr int kAwayLengthBits = 6;
    static constexpr int kAwayLength = 1 << kAwayLengthBits;
    static constexpr int kCellBits = 3;
    static constexpr int kCellSide = 1 << kCellBits;
    static constexpr int kCells = 1 << 3 * (8 - kCellBits);
    enum State : std::uint8_t
    {
        kUnknown,
        kInside, // the whole cell is a mix of the entries
        kOutside,
    };

    // Away points from the mix nearest to the cell's middle to the middle, or out of the nearest face where the middle
    // is a mix itself. No entry lies further along it than the bound, so neither does any mix: a colour of the cell
    // that lies further is no mix, and comes back onto that plane, while every colour that a mix shows stays itself.
    // A cell of zeros is unknown, so that a table of them starts as cleared memory.
    struct Cell
    {
        std::int16_t away[3];
        State state;
        int bound;
    };

    // How far along away the levels reach, in levels times kAwayLength.
    [[gnu::always_inline]] static int Along(const Cell& cell, const Levels& levels)
    {
        return levels[0] * cell.away[0] + levels[1] * cell.away[1] + levels[2] * cell.away[2];
    }

    // Takes the levels back along away by so much, to the nearest level. Away has about kAwayLength, so dividing by its
    // square is a shift. The channels are written out, so that the levels stay in registers.
    [[gnu::always_inline]] static void Pull(const Cell& cell, Levels& levels, int over)
    {
        const auto by = [&](int channel) {
            return (over * cell.away[channel] + (1 << (2 * kAwayLengthBits - 1))) >> 2 * kAwayLengthBits;
        };
        levels = {levels[0] - by(0), levels[1] - by(1), levels[2] - by(2)};
    }

    // The hull is made when the first cell is learnt, so a diffusion that needs none makes none.
    void Learn(Rgb color, Cell& cell)
    {
        if (!m_hull)
            m_hull.emplace(m_palette.Colors());
        const ColorHull::Corner corner{color.r & ~(kCellSide - 1), color.g & ~(kCellSide - 1),
                                       color.b & ~(kCellSide - 1)};
        cell = {};
        cell.state = kInside;
        if (m_hull->HoldsBox(corner, kCellSide))
            return;

        const ColorHull::Point middle{corner[0] + (kCellSide - 1) / 2.0, corner[1] + (kCellSide - 1) / 2.0,
                                      corner[2] + (kCellSide - 1) / 2.0};
        const ColorHull::Point nearest = m_hull->Nearest(middle);
        ColorHull::Point away{middle[0] - nearest[0], middle[1] - nearest[1], middle[2] - nearest[2]};
        const double length = std::sqrt(away[0] * away[0] + away[1] * away[1] + away[2] * away[2]);
        if (length > 0)
            away = {away[0] / length, away[1] / length, away[2] / length};
        else
            away = m_hull->Outward(middle);
        // A body with no faces, as a line, has no outward direction where a middle lies on it: away stays 0.
        for (int channel = 0; channel < 3; ++channel)
            cell.away[channel] = static_cast<std::int16_t>(std::lround(away[channel] * kAwayLength));
        // No entry lies further along away than the furthest corner of the hull.
        cell.bound = INT_MIN;
        for (const ColorHull::Corner& entry : m_hull->Corners())
            cell.bound = std::max(cell.bound, Along(cell, entry));
        cell.state = kOutside;
    }

    Palette m_palette;
    std::optional<ColorHull> m_hull;
    bool m_mixesAll = false;
    int m_awayLimit = 0;       // in levels times kAwayLength
    std::vector<Cell> m_cells; // none where the palette mixes every colour that a pixel can have
};

// Every colour that a pixel can have is its own aim where the palette mixes them all, so there the loop is lean.
template <const Kernel& kernel, bool kMixesAll>
void Diffuse(const Image& source, Image& target, Reach& reach, Progress& progress)
{
    // Lifts each lane above zero, so that it can be cut out and divided with rounding.
    constexpr int kLift = 512;
    static_assert(kLift >= 255 - ColorMatcher::kLowest);
    static_assert((kLift + ColorMatcher::kHighest) * kernel.divisor < 1 << kLaneBits);
    constexpr int kBias = kLift * kernel.divisor + kernel.divisor / 2;
    // Each pixel waits for the errors of the pixels to its left, so those stay in registers, lane by lane: a trip
    // through memory, or packing them and cutting them out again, would lengthen every pixel's wait.
    static_assert(kernel.weights[0][Kernel::kReach + 3] == 0);
    constexpr int kLeft = kernel.weights[0][Kernel::kReach + 1];
    constexpr int kSecondLeft = kernel.weights[0][Kernel::kReach + 2];

    ColorMatcher matcher(target.GetPalette());
    const std::size_t stride = source.Width() + 2 * Kernel::kReach;
    std::vector<Errors> history(stride * Kernel::kRows);
    MapRows(source, target, progress, [&](int y, std::span<const Rgb> colors, std::uint8_t* indices) {
        std::array<Errors*, Kernel::kRows> rows;
        for (int up = 0; up < Kernel::kRows; ++up)
            rows[up] = &history[(y + Kernel::kRows - up) % Kernel::kRows * stride + Kernel::kReach];

        Reach::Levels left{}, secondLeft{};
        for (int x = 0; x < std::ssize(colors); ++x)
        {
            const Errors sums = GatherAbove<kernel>(rows, x) + Pack(kBias, kBias, kBias);
            const auto errorOf = [&](int lane) {
                const int above = static_cast<int>(sums >> lane * kLaneBits & ((1 << kLaneBits) - 1));
                const auto sum = static_cast<unsigned>(above + kLeft * left[lane] + kSecondLeft * secondLeft[lane]);
                return static_cast<int>(sum / kernel.divisor) - kLift;
            };
            Reach::Levels error{errorOf(0), errorOf(1), errorOf(2)};
            Reach::Levels aim{colors[x].r, colors[x].g, colors[x].b};
            if constexpr (!kMixesAll)
                aim = reach.Aim(colors[x], error);
            const auto wanted = [&](int lane) {
                return std::clamp(aim[lane] + error[lane], ColorMatcher::kLowest, ColorMatcher::kHighest);
            };
            const int red = wanted(0);
            const int green = wanted(1);
            const int blue = wanted(2);
            const ColorMatcher::Match match = matcher.Near(red, green, blue);
            secondLeft = left;
            left = {red - match.color.r, green - match.color.g, blue - match.color.b};
            rows[0][x] = Pack(left[0], left[1], left[2]);
            indices[x] = match.index;
        }
    });
}

template <const Kernel& kernel>
void Diffuse(const Image& source, Image& target, Progress& progress)
{
    Reach reach(target.GetPalette());
    if (reach.MixesAll())
        Diffuse<kernel, true>(source, target, reach, progress);
    else
        Diffuse<kernel, false>(source, target, reach, progress);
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
