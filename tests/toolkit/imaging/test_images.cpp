/*
 * Supplies the formats, pictures and measurements that the imaging tests share. A test takes a
 * Format from one of the depth lists, fills an image through Picture or Flat, which write row by
 * row, and reads it back as pixels, 8-bit colours or a mean. Nothing is random or kept between
 * calls, so equal arguments give equal pictures.
 */
#include "tests/toolkit/imaging/test_images.h"

namespace imaging {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Rgb.
// The int conversions print the channels as numbers, where a byte would print as a character.
void PrintTo(Rgb color, std::ostream* out)
{
    *out << '(' << int{color.r} << ", " << int{color.g} << ", " << int{color.b} << ')';
}

} // namespace imaging

namespace imaging::test {

std::vector<Depth> AllDepths()
{
    std::vector<Depth> depths;
    for (int bits = 1; bits <= 8; ++bits)
    {
        depths.push_back({std::to_string(bits) + " bits", Format::Of(bits, kOrderBgr)});
        depths.push_back({std::to_string(bits) + " bits grey", Format::Of(bits, kOrderGray)});
    }
    depths.push_back({"12 bits", Format::Of(12)});
    depths.push_back({"16 bits grey", Format::Of(16, kOrderGray)});
    depths.push_back({"16 bits grey signed", SignedGray16()});
    Format upper12 = Format::Of(16, kOrderGray);
    upper12.levels = {4, 15, false};
    depths.push_back({"16 bits grey, bits 4 to 15", upper12});
    for (const int bits : {16, 24, 32, 48, 64})
    {
        depths.push_back({std::to_string(bits) + " bits RGB", Format::Of(bits, kOrderRgb)});
        depths.push_back({std::to_string(bits) + " bits BGR", Format::Of(bits, kOrderBgr)});
    }
    return depths;
}

std::vector<SimdLevel> LevelsOfThisMachine()
{
    std::vector<SimdLevel> levels;
    for (const SimdLevel level : {SimdLevel::Sse2, SimdLevel::Ssse3, SimdLevel::Sse41, SimdLevel::Avx2})
        if (level <= DetectedSimdLevel())
            levels.push_back(level);
    return levels;
}

std::string NameOf(SimdLevel level)
{
    // The enumerator's value is the index, so the names must follow the enum's order, counted from
    // 0.
    const char* const names[] = {"SSE2", "SSSE3", "SSE4.1", "AVX2"};
    return names[static_cast<int>(level)];
}

std::vector<Depth> ByteColorDepths()
{
    std::vector<Depth> depths;
    for (const int bits : {24, 32})
    {
        depths.push_back({std::to_string(bits) + " bits RGB", Format::Of(bits, kOrderRgb)});
        depths.push_back({std::to_string(bits) + " bits BGR", Format::Of(bits, kOrderBgr)});
    }
    return depths;
}

Format SignedGray16()
{
    Format format = Format::Of(16, kOrderGray);
    format.levels.isSigned = true;
    return format;
}

Image Picture(int width, int height, const Format& format)
{
    Image image(width, height, format);
    std::vector<Pixel> row(width);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto level = [&](int scale, int offset) {
                // The factor is odd, so steps of x never collide within 65536 columns at scale 1:
                // x = 0, 1, 2 in row 0 give 0, 40503, 15470. The product is unsigned, and its wrap
                // at 2^32 leaves the remainder by 65536 unchanged.
                return static_cast<std::uint16_t>((x * scale + y * 7919 + offset) * 40503u % 65536);
            };
            row[x] = {level(1, 0), level(3, 1000), level(5, 20000), level(2, 333)};
        }
        image.Write(0, y, row);
    }
    return image;
}

Image Flat(int width, int height, const Format& format, Pixel color)
{
    Image image(width, height, format);
    const std::vector<Pixel> row(width, color);
    for (int y = 0; y < height; ++y)
        image.Write(0, y, row);
    return image;
}

std::vector<Pixel> PixelsOf(const Image& image)
{
    std::vector<Pixel> pixels(std::size_t{1} * image.Width() * image.Height());
    for (int y = 0; y < image.Height(); ++y)
        image.Read(0, y, std::span(pixels).subspan(std::size_t{1} * y * image.Width(), image.Width()));
    return pixels;
}

std::vector<Rgb> ColorsOf(const Image& image)
{
    std::vector<Rgb> colors(std::size_t{1} * image.Width() * image.Height());
    for (int y = 0; y < image.Height(); ++y)
        image.Read(0, y, std::span(colors).subspan(std::size_t{1} * y * image.Width(), image.Width()));
    return colors;
}

double MeanGreen(const Image& image)
{
    double sum = 0;
    for (const Rgb color : ColorsOf(image))
        sum += color.g;
    return sum / (image.Width() * image.Height());
}

// Halving rounds down, so an odd width leaves its middle column unmarked: width 5 marks columns 0
// and 1.
Grid LeftHalf(int width, int height)
{
    Grid mask(width, height, 1);
    for (int y = 0; y < height; ++y)
        std::fill_n(mask.Row(y), width / 2, 1);
    return mask;
}

// The percentage is recorded before the answer, so the one that stops the work is in the list too:
// with stopAt 50, 49 goes on and 50 stops. Make passes the listener's address as self, so the
// listener must stay in place while its Progress is in use.
bool Listener::Tell(int percent, void* self)
{
    auto& listener = *static_cast<Listener*>(self);
    listener.percents.push_back(percent);
    return percent < listener.stopAt;
}

} // namespace imaging::test
