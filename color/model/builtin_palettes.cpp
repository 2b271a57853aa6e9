/*
 * Builds six fixed palettes from a few formulas and tables. GetBuiltinPalette picks a builder,
 * which appends its blocks in index order to a new vector, so calls share nothing that changes.
 * Four palettes draw on the cube of 216 colours that CubeEntry numbers, and three of those take it
 * through OffGridCubeEntry. The gray palette is a plain ramp, and the SVGA one turns a group of
 * reds round the colour wheel. An entry added to or removed from a block shifts the index of
 * everything after it.
 */
#include "color/model/builtin_palettes.h"

#include <algorithm>
#include <span>

namespace {

struct Channels
{
    int red;
    int green;
    int blue;
};

constexpr int kFull = 255;
constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;
constexpr int kCubeSize = kCubeLevels * kCubeLevels * kCubeLevels;

// One entry of the cube lies a little off its grid in every palette but the web-safe one.
constexpr int kOffGridIndex = 173;
constexpr int kOffGridGreen = 201;

// clang-format off
constexpr Channels kCommonEnding[] = {{255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

constexpr Channels kBrowserExtras[] = {
    {203, 147, 171}, {207, 181, 141}, {203, 178, 178}, {240, 142, 142}, {234, 149, 173}, {232, 177, 141},
    {244, 175, 176}, {200, 151, 205}, {210, 145, 232}, {204, 178, 207}, {212, 177, 234}, {242, 153, 202},
    {226, 151, 243}, {233, 179, 205}, {231, 180, 242}, {203, 203, 153}, {204, 203, 176}, {221, 224, 180},
    {233, 204, 151}, {239, 210, 175}, {249, 254, 144}, {240, 233, 183}, {204, 204, 204}, {204, 204, 253},
    {222, 224, 210}, {208, 247, 249}, {242, 210, 210}, {248, 206, 250}, {250, 250, 205}, {253, 252, 252},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {0, 0, 255}};

constexpr Channels kSvgaBasics[] = {
    {0, 0, 255},     {0, 255, 0},     {255, 0, 0},     {255, 234, 0},   {255, 0, 255},
    {255, 127, 0},   {0, 255, 255},   {64, 64, 64},    {192, 192, 192}, {255, 0, 96},
    {234, 255, 0},   {0, 255, 160},   {128, 0, 160},   {176, 176, 176}, {82, 143, 204}};

// Eleven shades of red, then five colours half-way to the next hue. The other hue groups are this one, turned.
constexpr Channels kSvgaRedGroup[] = {
    {128, 0, 0},     {191, 0, 0},     {255, 0, 0},     {255, 51, 51},   {255, 102, 102}, {255, 191, 191},
    {255, 230, 230}, {204, 163, 163}, {128, 89, 89},   {76, 46, 46},    {153, 0, 0},
    {255, 207, 191}, {255, 159, 128}, {255, 112, 64},  {255, 64, 0},    {128, 32, 0}};

// The muted tones of photographs, which the hue groups lack: stone, skin, earth, leaf, water, dusk.
constexpr Channels kSvgaMutedTones[] = {
    {230, 228, 234}, {214, 210, 200}, {176, 170, 158}, {112, 118, 128}, {78, 84, 94},    {28, 28, 32},
    {250, 222, 196}, {238, 196, 160}, {222, 170, 130}, {198, 138, 98},  {166, 110, 74},  {122, 78, 50},
    {226, 200, 140}, {196, 164, 96},  {160, 126, 66},  {178, 84, 52},   {92, 58, 34},    {52, 34, 22},
    {188, 206, 132}, {146, 172, 88},  {104, 140, 62},  {70, 108, 48},   {44, 76, 36},    {24, 46, 26},
    {172, 206, 232}, {126, 174, 218}, {88, 168, 170},  {52, 112, 168},  {36, 76, 122},   {20, 38, 70},
    {226, 150, 156}, {196, 92, 104},  {150, 52, 66},   {168, 140, 200}, {118, 92, 166},  {72, 52, 112},
    {98, 48, 84},    {194, 126, 170}, {153, 89, 131}};
// clang-format on

PackedColor Pack(Channels color)
{
    // PackColor shifts and combines without masking, so a channel outside 0 to 255 would spill
    // into its neighbour.
    return PackColor(color.red, color.green, color.blue);
}

void Append(PaletteColors& colors, std::span<const Channels> more)
{
    for (const Channels color : more)
        colors.push_back(Pack(color));
}

// From black to white in equal steps.
PaletteColors GrayRamp(int count)
{
    PaletteColors colors;
    for (int i = 0; i < count; ++i)
    {
        // The divisor makes the last entry exactly 255 and requires a count of at least 2. The
        // division truncates: of 11 grays the second is 255 / 10 = 25 and the third is 51.
        const int gray = kFull * i / (count - 1);
        colors.push_back(PackColor(gray, gray, gray));
    }
    return colors;
}

// From black to white, blue changing fastest.
Channels CubeEntry(int index)
{
    // The index is read as three digits in base 6: 173 is 4, 4, 5 and gives (204, 204, 255).
    return {kCubeStep * (index / kCubeLevels / kCubeLevels), kCubeStep * (index / kCubeLevels % kCubeLevels),
            kCubeStep * (index % kCubeLevels)};
}

Channels OffGridCubeEntry(int index)
{
    Channels color = CubeEntry(index);
    // Only green moves, from 204 to 201, so this entry is (204, 201, 255).
    if (index == kOffGridIndex)
        color.green = kOffGridGreen;
    return color;
}

// A red that leans towards yellow, turned round the colour wheel in steps of 30 degrees.
Channels TurnRed(Channels red, int steps)
{
    // Red must be the highest channel and blue the lowest. The steps run from 0 to 11, two for
    // each of the six sectors.
    const int high = red.red;
    const int low = red.blue;
    // An odd step moves the middle channel on by half the range. One step turns (255, 64, 0) into
    // (255, 192, 0), since rising is 64 + 128. Two steps leave rising at 64, make falling 191 and
    // give (191, 255, 0).
    const int rising = red.green + (steps % 2) * (high - low + 1) / 2;
    const int falling = high + low - rising;
    const Channels sectors[] = {{high, rising, low},  {falling, high, low}, {low, high, rising},
                                {low, falling, high}, {rising, low, high},  {high, low, falling}};
    return sectors[steps / 2];
}

// Blue, cyan, green, yellow, red, magenta, with the cube's steps between them.
void AppendHueRamp(PaletteColors& colors)
{
    constexpr Channels kMoves[] = {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    Channels color{0, 0, kFull};
    colors.push_back(Pack(color));
    for (const Channels move : kMoves)
    {
        // Step 0 would repeat the corner where the previous move ended. Five steps of 51 cover a
        // channel's whole range, so the ramp has 1 + 5 * 5 = 26 entries.
        for (int step = 1; step < kCubeLevels; ++step)
        {
            color = {color.red + kCubeStep * move.red, color.green + kCubeStep * move.green,
                     color.blue + kCubeStep * move.blue};
            colors.push_back(Pack(color));
        }
    }
}

PaletteColors WebSafePalette()
{
    PaletteColors colors;
    // Backwards, so white is entry 0 and black is entry 215.
    for (int i = kCubeSize - 1; i >= 0; --i)
        colors.push_back(Pack(CubeEntry(i)));
    return colors;
}

PaletteColors BrowserPalette()
{
    PaletteColors colors;
    for (int i = 0; i < kCubeSize; ++i)
    {
        const Channels color = OffGridCubeEntry(i);
        // Red and blue change places, so here red changes fastest: entry 1 is (51, 0, 0), and the
        // off-grid entry is (255, 201, 204).
        colors.push_back(PackColor(color.blue, color.green, color.red));
    }
    Append(colors, kBrowserExtras);
    Append(colors, kCommonEnding);
    return colors;
}

PaletteColors SvgaPalette()
{
    constexpr int kHueGroups = 12;
    PaletteColors colors;
    Append(colors, kSvgaBasics);
    for (int group = 0; group < kHueGroups; ++group)
    {
        for (const Channels red : kSvgaRedGroup)
            colors.push_back(Pack(TurnRed(red, group)));
    }
    for (const int gray : {0, 51, 102, 128, 153, 204, 255})
        colors.push_back(PackColor(gray, gray, gray));
    Append(colors, kSvgaMutedTones);
    return colors;
}

PaletteColors StandardPalette()
{
    constexpr int kGrays = 20;
    constexpr int kFirstRepeated = 199;
    PaletteColors colors;
    for (int i = 0; i < kCubeSize; ++i)
        colors.push_back(Pack(OffGridCubeEntry(i)));
    for (const PackedColor gray : GrayRamp(kGrays))
        colors.push_back(gray);
    // The cube's last 17 entries come a second time, from (255, 153, 51) to white, which brings
    // the total to 216 + 20 + 17 + 3 = 256.
    for (int i = kFirstRepeated; i < kCubeSize; ++i)
        colors.push_back(Pack(CubeEntry(i)));
    Append(colors, kCommonEnding);
    return colors;
}

PaletteColors UniformPalette()
{
    constexpr int kGrays = 11;
    PaletteColors colors = GrayRamp(kGrays);
    AppendHueRamp(colors);

    // Eleven cube colours that go ahead of the rest: green rises through six levels at red 51,
    // then falls through five at red 153.
    PaletteColors broughtForward;
    for (int green = 0; green <= kFull; green += kCubeStep)
        broughtForward.push_back(PackColor(51, green, 102));
    for (int green = kFull - kCubeStep; green >= 0; green -= kCubeStep)
        broughtForward.push_back(PackColor(153, green, 102));
    colors.insert(colors.end(), broughtForward.begin(), broughtForward.end());

    for (int i = 0; i < kCubeSize; ++i)
    {
        const PackedColor color = Pack(OffGridCubeEntry(i));
        // Skipping the eleven keeps the cube's block from repeating them and leaves 205, so the
        // total is 11 + 26 + 11 + 205 + 3 = 256.
        if (std::ranges::find(broughtForward, color) == broughtForward.end())
            colors.push_back(color);
    }
    Append(colors, kCommonEnding);
    return colors;
}

} // namespace

PaletteColors GetBuiltinPalette(BuiltinPaletteId id)
{
    switch (id)
    {
    case BuiltinPaletteId::Grays: return GrayRamp(kMaxPaletteColors);
    case BuiltinPaletteId::WebSafe: return WebSafePalette();
    case BuiltinPaletteId::Browser: return BrowserPalette();
    case BuiltinPaletteId::Svga: return SvgaPalette();
    case BuiltinPaletteId::Standard: return StandardPalette();
    case BuiltinPaletteId::Uniform: return UniformPalette();
    }
    return {};
}
