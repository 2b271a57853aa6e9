/*
 * Converts between the stored layouts and two common forms, full-scale Pixel and 8-bit Rgb, and
 * manages the region and copies. Read and Write pick a conversion by layout, so callers can work
 * on any format without knowing it. Neither checks its coordinates or looks at the region: the
 * caller keeps the span inside the row, and takes its columns from ForEachRun where the region
 * matters.
 */
#include "toolkit/imaging/image.h"

namespace imaging {
namespace {

// GrayLevels serves here as a 5-bit field, one for each channel position. RedIndex and BlueIndex
// pick the field, so red is in bits 0 to 4 for the RGB order and in bits 10 to 14 for BGR. Bit 15
// is ignored on reading and written as 0.
constexpr GrayLevels kPackedChannels[] = {{0, 4}, {5, 9}, {10, 14}};

template <class Sample>
std::uint16_t ToFullScale(Sample sample)
{
    if constexpr (sizeof(Sample) == 1)
        return Widen(sample);
    else
        return sample;
}

template <class Sample>
Sample FromFullScale(std::uint16_t value)
{
    if constexpr (sizeof(Sample) == 1)
        return Narrow(value);
    else
        return value;
}

template <class Sample>
void ReadColor(const Format format, const Sample* in, std::span<Pixel> pixels)
{
    for (Pixel& pixel : pixels)
    {
        pixel = {ToFullScale(in[format.RedIndex()]), ToFullScale(in[1]), ToFullScale(in[format.BlueIndex()])};
        // Without a stored alpha, the pixel keeps the default of its type.
        if (format.HasAlpha())
            pixel.a = ToFullScale(in[3]);
        in += format.Channels();
    }
}

template <class Sample>
void WriteColor(const Format format, Sample* out, std::span<const Pixel> pixels)
{
    for (const Pixel pixel : pixels)
    {
        out[format.RedIndex()] = FromFullScale<Sample>(pixel.r);
        out[1] = FromFullScale<Sample>(pixel.g);
        out[format.BlueIndex()] = FromFullScale<Sample>(pixel.b);
        if (format.HasAlpha())
            out[3] = FromFullScale<Sample>(pixel.a);
        out += format.Channels();
    }
}

void WriteIndices(const Palette& palette, std::uint8_t* out, std::span<const Pixel> pixels)
{
    // Nearest searches the whole palette, so the last answer is kept and a run of one colour costs
    // one search. Entry 0 is a valid start, since Nearest returns the first exact match and would
    // give 0 for that colour too.
    Rgb lastColor = palette[0];
    std::uint8_t lastIndex = 0;
    for (const Pixel pixel : pixels)
    {
        const Rgb color = Narrow(pixel);
        if (color != lastColor)
        {
            lastColor = color;
            lastIndex = palette.Nearest(color);
        }
        *out++ = lastIndex;
    }
}

} // namespace

Image::Image(int width, int height, const Format& format, int view)
    : m_format(format), m_view(view), m_pixels(width, height, format.BytesPerPixel())
{
    Require(view >= kViewTopLeft && view <= kViewLastTransposed);
    if (format.IsIndexed())
        m_palette =
            format.order == kOrderGray ? Palette::GrayRamp(format.bitsPerPixel) : Palette::Fixed(format.bitsPerPixel);
}

void Image::SetLevels(const GrayLevels& levels)
{
    // A format that is not deep grey only carries the levels along, so they are checked against
    // the widest grey depth, 16 bits. A 12-bit image needs a highBit of 11 or less.
    Require(levels.Fits(m_format.IsDeepGray() ? m_format.bitsPerPixel : 16));
    m_format.levels = levels;
}

void Image::Read(int x, int y, std::span<Pixel> pixels) const
{
    const Format format = m_format;
    const auto unpack = [=](std::uint16_t sample) -> Pixel {
        return {kPackedChannels[format.RedIndex()].ToFullScale(sample), kPackedChannels[1].ToFullScale(sample),
                kPackedChannels[format.BlueIndex()].ToFullScale(sample)};
    };
    const auto spread = [=](std::uint16_t sample) -> Pixel {
        const std::uint16_t value = format.levels.ToFullScale(sample);
        return {value, value, value};
    };

    switch (format.GetLayout())
    {
    case Layout::Indexed:
        std::ranges::transform(std::span(Row(y) + x, pixels.size()), pixels.begin(),
                               [this](std::uint8_t index) { return Widen(m_palette[index]); });
        break;
    case Layout::Gray:
        std::ranges::transform(std::span(Row<std::uint16_t>(y) + x, pixels.size()), pixels.begin(), spread);
        break;
    case Layout::Packed:
        std::ranges::transform(std::span(Row<std::uint16_t>(y) + x, pixels.size()), pixels.begin(), unpack);
        break;
    // The offset counts samples, not bytes: x times the channels, on a pointer of the sample's own
    // type.
    case Layout::Color8: ReadColor(format, Row(y) + x * format.Channels(), pixels); break;
    case Layout::Color16: ReadColor(format, Row<std::uint16_t>(y) + x * format.Channels(), pixels); break;
    }
}

// Colours that the format cannot hold are rounded, and an indexed image takes the nearest entry
// without adding any. Deep grey samples are rebuilt from their rank, so bits below lowBit come out
// as 0 even when the same colour is written back.
void Image::Write(int x, int y, std::span<const Pixel> pixels)
{
    const Format format = m_format;
    const auto pack = [=](Pixel pixel) -> std::uint16_t {
        return kPackedChannels[format.RedIndex()].FromFullScale(pixel.r) | kPackedChannels[1].FromFullScale(pixel.g) |
               kPackedChannels[format.BlueIndex()].FromFullScale(pixel.b);
    };
    const auto toGray = [=](Pixel pixel) { return format.levels.FromFullScale(Luma(pixel.r, pixel.g, pixel.b)); };

    switch (format.GetLayout())
    {
    case Layout::Indexed: WriteIndices(m_palette, Row(y) + x, pixels); break;
    case Layout::Gray: std::ranges::transform(pixels, Row<std::uint16_t>(y) + x, toGray); break;
    case Layout::Packed: std::ranges::transform(pixels, Row<std::uint16_t>(y) + x, pack); break;
    case Layout::Color8: WriteColor(format, Row(y) + x * format.Channels(), pixels); break;
    case Layout::Color16: WriteColor(format, Row<std::uint16_t>(y) + x * format.Channels(), pixels); break;
    }
}

void Image::Read(int x, int y, std::span<Rgb> colors) const
{
    const Format format = m_format;
    // This pointer counts bytes and serves the two layouts that already hold 8-bit colours; the
    // others go through Pixel, one at a time.
    const std::uint8_t* in = Row(y) + x * format.BytesPerPixel();
    if (format.IsIndexed())
    {
        for (Rgb& color : colors)
            color = m_palette[*in++];
    }
    else if (format.GetLayout() == Layout::Color8)
    {
        for (Rgb& color : colors)
        {
            color = {in[format.RedIndex()], in[1], in[format.BlueIndex()]};
            in += format.Channels();
        }
    }
    else
    {
        for (Rgb& color : colors)
        {
            Pixel pixel;
            Read(x++, y, std::span(&pixel, 1));
            color = Narrow(pixel);
        }
    }
}

Rgb Image::ColorAt(int x, int y) const
{
    Rgb color;
    Read(x, y, std::span(&color, 1));
    return color;
}

void Image::SetRegion(Grid mask)
{
    // An empty mask removes the region. Cells must be exactly 0 or 1, because ForEachRun searches
    // for these two values.
    Require(!mask || (mask.Width() == Width() && mask.Height() == Height()));
    m_region = std::move(mask);
}

Grid Image::CopyRegion(const Rect& area) const
{
    // An empty result still means that every pixel is inside, so it can go straight into the copy.
    if (!m_region)
        return {};
    Grid copy(area.Width(), area.Height(), 1);
    for (int y = 0; y < copy.Height(); ++y)
        std::copy_n(m_region.Row(area.top + y) + area.left, copy.Width(), copy.Row(y));
    return copy;
}

Rect Image::RegionBounds() const
{
    // Starts inside out, so that the first run sets all four sides. In a 10 by 10 image, a run of
    // columns 3 and 4 in row 2 gives {3, 2, 5, 3}. Rows ascend, so the bottom is just the latest y
    // + 1. If no run is found, the bounds stay empty and become a zero Rect.
    Rect bounds{Width(), Height(), 0, 0};
    for (int y = 0; y < Height(); ++y)
        ForEachRun(y, [&](int begin, int end) {
            bounds = {std::min(bounds.left, begin), std::min(bounds.top, y), std::max(bounds.right, end), y + 1};
        });
    return bounds.IsEmpty() ? Rect{} : bounds;
}

Image Image::Copy(const Rect& area, Progress& progress) const
{
    // The area equals its intersection with the image only if it lies wholly inside. The row
    // copies below rely on this.
    Require(!area.IsEmpty() && Intersection(area, Bounds()) == area);
    Image copy(area.Width(), area.Height(), m_format, m_view);
    copy.m_palette = m_palette;
    for (int y = 0; y < copy.Height(); ++y)
    {
        progress.Report(y, copy.Height());
        // The length is the row size of the copy, not of the source. Samples move unconverted,
        // which is exact because the format, levels and palette are the same.
        std::copy_n(Row(area.top + y) + area.left * m_format.BytesPerPixel(), copy.RowSize(), copy.Row(y));
    }
    copy.m_region = CopyRegion(area);
    return copy;
}

Image Image::Copy() const
{
    Progress unobserved;
    return Copy(Bounds(), unobserved);
}

} // namespace imaging
