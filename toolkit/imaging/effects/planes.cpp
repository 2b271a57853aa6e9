/*
 * Splits an image into three gray planes and merges three planes back, a row at a time through
 * buffers of Pixel. Both directions go by kChannels, so a plane's position alone decides which
 * channel it stands for. The first plane is special: the merged image takes its fourth channel,
 * channel order and significant bits from that one.
 */
#include "toolkit/imaging/effects/planes.h"

namespace imaging {
namespace {

constexpr std::uint16_t Pixel::*kChannels[kPlaneCount] = {&Pixel::b, &Pixel::g, &Pixel::r};

bool IsDeep(const Format& format)
{
    return format.IsDeepGray() || format.GetLayout() == Layout::Color16;
}

// Whatever a plane can keep of the image's format, it keeps for MergePlanes: the order and the significant bits.
Image MakePlane(const Image& image, bool isFirst)
{
    Format format = image.GetFormat();
    // Deep gray keeps its format, and so does the first plane of an image with a fourth channel.
    // The rest become 16-bit gray, or 8-bit planes that remember the image's order.
    if (!format.IsDeepGray() && !(isFirst && format.HasAlpha()))
        format = IsDeep(format) ? Format::Of(16, kOrderGray) : Format::Of(8, format.order);

    Image plane(image.Width(), image.Height(), format, image.View());
    if (format.IsIndexed())
        plane.GetPalette() = Palette::GrayRamp(8);
    plane.SetRegion(image.CopyRegion(image.Bounds()));
    return plane;
}

void WritePlaneRow(Image& plane, int y, std::span<const Pixel> colors, std::uint16_t Pixel::*channel,
                   std::span<Pixel> grays)
{
    // In a ramp the level is the index, which spares Write's search.
    if (plane.GetFormat().IsIndexed())
    {
        std::ranges::transform(colors, plane.Row(y), [=](const Pixel& color) { return Narrow(color.*channel); });
        return;
    }
    // With three equal channels the plane gets the same gray whatever its format. The alpha goes
    // along for a first plane that has room for it.
    std::ranges::transform(colors, grays.begin(), [=](const Pixel& color) {
        return Pixel{color.*channel, color.*channel, color.*channel, color.a};
    });
    plane.Write(0, y, grays);
}

// One deep plane is enough to make the result deep, so that no plane loses bits. With four
// channels in the first plane, three shallow planes give 32 bits and a single deep one among them
// gives 64.
Format MergedFormat(const std::array<const Image*, kPlaneCount>& planes)
{
    const Format& first = planes[0]->GetFormat();
    const bool isDeep = std::ranges::any_of(planes, [](const Image* plane) { return IsDeep(plane->GetFormat()); });
    const int bitsPerPixel = (isDeep ? 16 : 8) * first.Channels();
    // Any order other than kOrderRgb, gray included, merges as kOrderBgr.
    return {bitsPerPixel, first.order == kOrderRgb ? kOrderRgb : kOrderBgr, first.levels};
}

} // namespace

std::vector<Image> SplitPlanes(const Image& image, Progress& progress)
{
    std::vector<Image> planes;
    for (int plane = 0; plane < kPlaneCount; ++plane)
        planes.push_back(MakePlane(image, plane == 0));

    std::vector<Pixel> colors(image.Width());
    std::vector<Pixel> grays(image.Width());
    for (int y = 0; y < image.Height(); ++y)
    {
        progress.Report(y, image.Height());
        // One read of the row serves all three planes; grays is only scratch space for
        // WritePlaneRow.
        image.Read(0, y, colors);
        for (int plane = 0; plane < kPlaneCount; ++plane)
            WritePlaneRow(planes[plane], y, colors, kChannels[plane], grays);
    }
    return planes;
}

Image MergePlanes(const std::array<const Image*, kPlaneCount>& planes, Progress& progress)
{
    // The pointers must not be null: they are followed before anything is checked.
    const Image& first = *planes[0];
    for (const Image* plane : planes)
        Require(plane->Bounds() == first.Bounds() && plane->View() == first.View());

    Image merged(first.Width(), first.Height(), MergedFormat(planes), first.View());
    std::vector<Pixel> colors(merged.Width());
    std::vector<Pixel> grays(merged.Width());
    for (int y = 0; y < merged.Height(); ++y)
    {
        progress.Report(y, merged.Height());
        // This settles blue and the fourth channel. The loop below replaces only green and red,
        // each from its own plane.
        first.Read(0, y, colors);
        for (int plane = 1; plane < kPlaneCount; ++plane)
        {
            planes[plane]->Read(0, y, grays);
            for (int x = 0; x < merged.Width(); ++x)
                colors[x].*kChannels[plane] = grays[x].*kChannels[plane];
        }
        merged.Write(0, y, colors);
    }
    return merged;
}

} // namespace imaging
