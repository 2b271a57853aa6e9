/*
 * Converts single colors between RGB and HSB, HLS, CMY, CMYK and Lab. On the way out, Channels
 * clamps the RGB values and finds their highest, lowest and spread, and Share rounds the ratios
 * that the hue models and CMYK need. On the way back, HSB and HLS are both reduced to a highest
 * channel and a chroma for FromHue, while Lab goes through fixed-point XYZ and a table search in
 * place of the power function. That table, built on first use, is the only state kept between
 * calls.
 */
#include "toolkit/imaging/color_models.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace imaging {
namespace {

constexpr int kFullByte = 255;
constexpr int kSector = kFullTurn / 6;

int ClampByte(int value)
{
    return std::clamp(value, 0, kFullByte);
}

int ClampPercent(int value)
{
    return std::clamp(value, 0, kFullPercent);
}

// part / whole as a share of `full`; nothing of nothing is 0.
int Share(int part, int whole, int full)
{
    // Adding half of whole rounds to the nearest, as long as part is not negative: Share(2, 3,
    // 100) is 201 / 3 = 67.
    return whole == 0 ? 0 : (part * full + whole / 2) / whole;
}

// An RGB color as the hue models and CMYK look at it.
struct Channels
{
    explicit Channels(const RgbColorRecord& rgb)
        : red(ClampByte(rgb.red)), green(ClampByte(rgb.green)), blue(ClampByte(rgb.blue))
    {
    }

    int Hue() const
    {
        // The hue in sectors, times chroma. Red starts at 6 instead of 0 so that green - blue
        // cannot make it negative: 255, 0, 128 gives 1530 - 128 = 1402, which Share turns into 330
        // degrees.
        const int sectors = high == red     ? 6 * chroma + green - blue
                            : high == green ? 2 * chroma + blue - red
                                            : 4 * chroma + red - green;
        // Rounding can reach 360, so the remainder is taken last. A grey has no chroma and gets
        // hue 0.
        return Share(sectors, chroma, kSector) % kFullTurn;
    }

    int red, green, blue;
    // Initialized in the order of declaration, so these three must stay below the channels they
    // read.
    int high = std::max({red, green, blue});
    int low = std::min({red, green, blue});
    int chroma = high - low;
};

// The color of a hue whose highest channel is `high` and whose lowest lies `chroma` below, both as shares of `whole`.
RgbColorRecord FromHue(int hue, int high, int chroma, int whole)
{
    const auto channel = [&](int primaryHue) {
        // Adding two full turns keeps this positive for negative hues too: the least sum is -359 -
        // 240 + 720 = 121.
        const int turn = (hue % kFullTurn - primaryHue + 2 * kFullTurn) % kFullTurn;
        // A channel is at its highest within 60 degrees of its primary and at its lowest from 120
        // on. Hue 30 is 30, 90 and 150 degrees from red, green and blue, so the fades are 0, 30
        // and 60, and a full color is 255, 128, 0.
        const int fade = std::clamp(std::min(turn, kFullTurn - turn) - kSector, 0, kSector);
        return Share(high * kSector - chroma * fade, whole * kSector, kFullByte);
    };
    return {.red = channel(0), .green = channel(2 * kSector), .blue = channel(4 * kSector)};
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Between linear sRGB and XYZ, with X, Y and Z as shares of the white point's.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteZ = 1.08883;
// Each row adds up to 1, so a grey has equal X, Y and Z, and its a and b come out as 0.
constexpr Matrix kRgbToXyz{{{0.4124564 / kWhiteX, 0.3575761 / kWhiteX, 0.1804375 / kWhiteX},
                            {0.2126729, 0.7151522, 0.0721750},
                            {0.0193339 / kWhiteZ, 0.1191920 / kWhiteZ, 0.9503041 / kWhiteZ}}};
constexpr Matrix kXyzToRgb{{{3.2404542 * kWhiteX, -1.5371385, -0.4985314 * kWhiteZ},
                            {-0.9692660 * kWhiteX, 1.8760108, 0.0415560 * kWhiteZ},
                            {0.0556434 * kWhiteX, -0.2040259, 1.0572252 * kWhiteZ}}};

// Lab's cube root gives way to a straight line below this result.
constexpr double kLabKnee = 6.0 / 29;
// With this slope and offset the line meets the cube at the knee: both give about 0.008856.
constexpr double kLabSlope = 3 * kLabKnee * kLabKnee;
constexpr double kLabOffset = 4.0 / 29;

constexpr int kFractionBits = 24;

constexpr std::int64_t Fixed(double value)
{
    return static_cast<std::int64_t>(value * (1 << kFractionBits));
}

double LinearLight(double level)
{
    const double encoded = level / kFullByte;
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

int NearestLevel(std::int64_t linearLight)
{
    // The linear light halfway between neighboring levels, in ascending order as the binary search
    // needs.
    static const auto boundaries = [] {
        std::array<std::int64_t, kFullByte> between;
        for (int level = 0; level < kFullByte; ++level)
            between[level] = Fixed(LinearLight(level + 0.5));
        return between;
    }();
    // The number of boundaries at or below the light is the level itself, so negative light gives
    // 0 and light above 1 gives 255 without a clamp.
    return static_cast<int>(std::ranges::upper_bound(boundaries, linearLight) - boundaries.begin());
}

double LabCompress(double share)
{
    return share > kLabKnee * kLabKnee * kLabKnee ? std::cbrt(share) : share / kLabSlope + kLabOffset;
}

std::int64_t LabExpand(std::int64_t root)
{
    // Shifting after the first product keeps the cube within 64 bits; 1.0 cubed would otherwise
    // need 72 fraction bits.
    if (root > Fixed(kLabKnee))
        return (root * root >> kFractionBits) * root >> kFractionBits;
    return (root - Fixed(kLabOffset)) * Fixed(kLabSlope) >> kFractionBits;
}

template <int Row>
int LevelFromXyz(std::int64_t x, std::int64_t y, std::int64_t z)
{
    constexpr std::int64_t kWeights[] = {Fixed(kXyzToRgb[Row][0]), Fixed(kXyzToRgb[Row][1]), Fixed(kXyzToRgb[Row][2])};
    return NearestLevel((kWeights[0] * x + kWeights[1] * y + kWeights[2] * z) >> kFractionBits);
}

} // namespace

HsbColorRecord RgbToHsb(const RgbColorRecord& rgb)
{
    const Channels color(rgb);
    return {.hue = color.Hue(),
            .saturation = Share(color.chroma, color.high, kFullPercent),
            .brightness = Share(color.high, kFullByte, kFullPercent)};
}

RgbColorRecord HsbToRgb(const HsbColorRecord& hsb)
{
    const int brightness = ClampPercent(hsb.brightness);
    // Both are in ten-thousandths, so nothing is rounded before FromHue: brightness 50 and
    // saturation 40 give 5000 and 2000, which leaves 3000 for the lowest channel.
    return FromHue(hsb.hue, brightness * kFullPercent, brightness * ClampPercent(hsb.saturation),
                   kFullPercent * kFullPercent);
}

HlsColorRecord RgbToHls(const RgbColorRecord& rgb)
{
    const Channels color(rgb);
    const int sum = color.high + color.low;
    // Saturation is measured against the largest chroma possible at this lightness. For 255, 128,
    // 128 the sum is 383 and that limit is 127, so it is 100. Black and white have a limit of 0
    // and get 0.
    return {.hue = color.Hue(),
            .lightness = Share(sum, 2 * kFullByte, kFullPercent),
            .saturation = Share(color.chroma, std::min(sum, 2 * kFullByte - sum), kFullPercent)};
}

RgbColorRecord HlsToRgb(const HlsColorRecord& hls)
{
    const int lightness = ClampPercent(hls.lightness);
    // The highest and lowest channels lie equally far from the lightness: 75 at full saturation
    // gives 2500, so they are 10000 and 5000.
    const int halfChroma = std::min(lightness, kFullPercent - lightness) * ClampPercent(hls.saturation);
    return FromHue(hls.hue, lightness * kFullPercent + halfChroma, 2 * halfChroma, kFullPercent * kFullPercent);
}

CmyColorRecord RgbToCmy(const RgbColorRecord& rgb)
{
    const Channels color(rgb);
    return {.cyan = kFullByte - color.red, .magenta = kFullByte - color.green, .yellow = kFullByte - color.blue};
}

RgbColorRecord CmyToRgb(const CmyColorRecord& cmy)
{
    return {.red = kFullByte - ClampByte(cmy.cyan),
            .green = kFullByte - ClampByte(cmy.magenta),
            .blue = kFullByte - ClampByte(cmy.yellow)};
}

CmykColorRecord RgbToCmyk(const RgbColorRecord& rgb)
{
    const Channels color(rgb);
    // The highest channel never needs ink, and black gets only black ink. For 200, 100, 50 the
    // inks are 0, 50, 75 and black 22; whole percents are coarse, so CmykToRgb returns 199, 99,
    // 50.
    const auto ink = [&](int channel) { return Share(color.high - channel, color.high, kFullPercent); };
    return {.cyan = ink(color.red),
            .magenta = ink(color.green),
            .yellow = ink(color.blue),
            .black = Share(kFullByte - color.high, kFullByte, kFullPercent)};
}

RgbColorRecord CmykToRgb(const CmykColorRecord& cmyk)
{
    const int paper = kFullPercent - ClampPercent(cmyk.black);
    const auto light = [&](int ink) {
        return Share((kFullPercent - ClampPercent(ink)) * paper, kFullPercent * kFullPercent, kFullByte);
    };
    return {.red = light(cmyk.cyan), .green = light(cmyk.magenta), .blue = light(cmyk.yellow)};
}

LabColorRecord RgbToLab(const RgbColorRecord& rgb)
{
    const Channels color(rgb);
    const double red = LinearLight(color.red);
    const double green = LinearLight(color.green);
    const double blue = LinearLight(color.blue);
    const auto root = [&](const auto& row) { return LabCompress(row[0] * red + row[1] * green + row[2] * blue); };
    const double y = root(kRgbToXyz[1]);
    // Black has a root of 4 / 29, which makes lightness 0, and white a root of 1, which makes it
    // 100.
    return {.lightness = static_cast<std::uint8_t>(std::lround(116 * y - 16)),
            .a = static_cast<std::int8_t>(std::lround(500 * (root(kRgbToXyz[0]) - y))),
            .b = static_cast<std::int8_t>(std::lround(200 * (y - root(kRgbToXyz[2]))))};
}

RgbColorRecord LabToRgb(const LabColorRecord& lab)
{
    // Undoes the formulas of RgbToLab: y's root comes from lightness alone, and a and b shift it
    // for x and z. The results may lie outside what RGB can show; NearestLevel brings them to 0 or
    // 255.
    const std::int64_t root = (ClampPercent(lab.lightness) + 16) * Fixed(1.0 / 116);
    const std::int64_t x = LabExpand(root + lab.a * Fixed(1.0 / 500));
    const std::int64_t y = LabExpand(root);
    const std::int64_t z = LabExpand(root - lab.b * Fixed(1.0 / 200));
    return {.red = LevelFromXyz<0>(x, y, z), .green = LevelFromXyz<1>(x, y, z), .blue = LevelFromXyz<2>(x, y, z)};
}

} // namespace imaging
