/*
 * Renders small images whose right pixels can be worked out by hand and compares them exactly,
 * through orientation, scaling, clipping, averaging, regions and pixel formats. Most cases go
 * through Whole, which shows a whole image in one destination; those that need another source, a
 * clip or a region fill in the request themselves. A rendering holds the area it covers, in
 * destination coordinates, and the pixels of that area alone, row by row from the top as
 * 0x00RRGGBB. A clip or a short source thus makes the list shorter, while a region leaves markers
 * in it.
 */
#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/render.h"

#include <gtest/gtest.h>

namespace imaging::test {
namespace {

// Stands for a pixel within the area that the rendering leaves alone.
constexpr std::uint32_t kNone = Rendering::kUnpainted;

// A stored picture of 3 x 2 whose pixels are 0x00RRGGBB = 0x0000yx, for colour depths.
Image Numbered(int view, const Format& format = Format::Of(24, kOrderBgr))
{
    Image image(3, 2, format, view);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            // Row in green and column in blue: x 2, y 1 gives 0x000102, so a wrong pixel tells
            // where it was taken from.
            const Pixel pixel = Widen(Rgb{0, static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x)});
            image.Write(x, y, {&pixel, 1});
        }
    return image;
}

// Passes the destination as its own clip, so nothing is cut off, and leaves the region out of
// account.
Rendering Whole(const Image& image, const Rect& destination, bool smooth = false)
{
    const Rect all = image.Bounds();
    return Render(image, {all, all, destination, destination, smooth});
}

TEST(Rendering, EveryViewIsShownTheRightWayUp)
{
    const struct
    {
        int view;
        // The size as shown. The last four views turn the picture, so 3 x 2 becomes 2 x 3: with
        // kViewLeftTop the top row is the stored column 0, which is 0x000, 0x100.
        int width, height;
        std::vector<std::uint32_t> shown; // top row first
    } cases[] = {
        {kViewTopLeft, 3, 2, {0x000, 0x001, 0x002, 0x100, 0x101, 0x102}},
        {kViewTopRight, 3, 2, {0x002, 0x001, 0x000, 0x102, 0x101, 0x100}},
        {kViewBottomRight, 3, 2, {0x102, 0x101, 0x100, 0x002, 0x001, 0x000}},
        {kViewBottomLeft, 3, 2, {0x100, 0x101, 0x102, 0x000, 0x001, 0x002}},
        {kViewLeftTop, 2, 3, {0x000, 0x100, 0x001, 0x101, 0x002, 0x102}},
        {kViewRightTop, 2, 3, {0x100, 0x000, 0x101, 0x001, 0x102, 0x002}},
        {kViewRightBottom, 2, 3, {0x102, 0x002, 0x101, 0x001, 0x100, 0x000}},
        {kViewLeftBottom, 2, 3, {0x002, 0x102, 0x001, 0x101, 0x000, 0x100}},
    };
    for (const auto& test : cases)
    {
        // The destination has the shown size, so nothing is scaled, and starts away from the
        // origin, so an area counted from 0 would fail.
        const Rendering rendering = Whole(Numbered(test.view), {10, 20, 10 + test.width, 20 + test.height});
        EXPECT_EQ(rendering.area, (Rect{10, 20, 10 + test.width, 20 + test.height})) << test.view;
        EXPECT_EQ(rendering.pixels, test.shown) << "view " << test.view;
    }
}

TEST(Rendering, StretchesClipsAndLeavesWhatIsNotThere)
{
    const Image image = Numbered(kViewTopLeft);
    const Rendering doubled = Whole(image, {0, 0, 6, 4});
    EXPECT_EQ(doubled.pixels, (std::vector<std::uint32_t>{0x000, 0x000, 0x001, 0x001, 0x002, 0x002, 0x000, 0x000,
                                                          0x001, 0x001, 0x002, 0x002, 0x100, 0x100, 0x101, 0x101,
                                                          0x102, 0x102, 0x100, 0x100, 0x101, 0x101, 0x102, 0x102}));

    // Only the clipped part is worked out, and the pixels do not depend on the clip.
    const Rect all = image.Bounds();
    const Rendering clipped = Render(image, {all, all, {0, 0, 6, 4}, {2, 1, 4, 3}});
    EXPECT_EQ(clipped.area, (Rect{2, 1, 4, 3}));
    // Columns 2 and 3 of the doubled rows 1 and 2: row 1 still repeats stored row 0, row 2 begins
    // stored row 1, and both columns come from stored column 1.
    EXPECT_EQ(clipped.pixels, (std::vector<std::uint32_t>{0x001, 0x001, 0x101, 0x101}));

    // A source beyond the image leaves that part of the destination unpainted.
    const Rendering beyond = Render(image, {{1, 0, 5, 2}, {1, 0, 5, 2}, {0, 0, 4, 2}, {0, 0, 4, 2}});
    // Source columns 1 to 4 map one to one to destination columns 0 to 3, but the image ends after
    // column 2. The area shrinks to two columns instead of being filled up with kNone.
    EXPECT_EQ(beyond.area, (Rect{0, 0, 2, 2}));
    EXPECT_EQ(beyond.pixels, (std::vector<std::uint32_t>{0x001, 0x002, 0x101, 0x102}));

    // With no overlap, of source and image here or of clip and destination below, the result is an
    // empty area.
    EXPECT_TRUE(Render(image, {{5, 5, 9, 9}, {5, 5, 9, 9}, {0, 0, 4, 4}, {0, 0, 4, 4}}).area.IsEmpty());
    EXPECT_TRUE(Render(image, {all, all, {0, 0, 4, 4}, {10, 10, 20, 20}}).area.IsEmpty());
}

TEST(Rendering, ASmoothReductionAveragesAndARegionLimitsIt)
{
    Image image = Flat(4, 2, Format::Of(24, kOrderRgb), Widen(Rgb{0, 0, 0}));
    const Pixel white = Widen(Rgb{255, 255, 255});
    for (const int x : {1, 3})
        for (const int y : {0, 1})
            image.Write(x, y, {&white, 1});
    // Each destination pixel covers two black and two white ones; their mean, 127.5, is rounded up
    // to 0x80.
    EXPECT_EQ(Whole(image, {0, 0, 2, 1}, true).pixels, (std::vector<std::uint32_t>{0x808080, 0x808080}));
    // Without smoothing only the count is checked, which leaves open which of the covered columns
    // is taken.
    EXPECT_EQ(Whole(image, {0, 0, 2, 1}).pixels.size(), 2u);

    Grid region(4, 2, 1);
    region.Row(0)[1] = region.Row(1)[1] = 1;
    image.SetRegion(std::move(region));
    const Rect all = image.Bounds();
    RenderRequest request{all, all, {0, 0, 2, 1}, {0, 0, 2, 1}, true, true};
    // The first pixel covers columns 0 and 1, of which the region holds the white one alone, so it
    // is pure white and not grey. The second covers columns 2 and 3, both outside, and stays
    // unpainted.
    EXPECT_EQ(Render(image, request).pixels, (std::vector<std::uint32_t>{0xFFFFFF, kNone}));
}

// Deep grey shows its significant bits; a palette image its palette.
TEST(Rendering, DeepGreyAndPalettesShowWhatTheyMean)
{
    Format format = Format::Of(16, kOrderGray);
    // Bits 4 to 11 count: 0x0FF0 gives 0xFF, 0x0800 gives 0x80, and 0xF00F, set only outside them,
    // gives black.
    format.levels = {4, 11, false};
    Image gray(3, 1, format);
    const std::uint16_t samples[] = {0x0FF0, 0x0800, 0xF00F};
    std::copy_n(samples, 3, gray.Row<std::uint16_t>(0));
    EXPECT_EQ(Whole(gray, {0, 0, 3, 1}).pixels, (std::vector<std::uint32_t>{0xFFFFFF, 0x808080, 0x000000}));

    Image signedGray(2, 1, SignedGray16());
    signedGray.Row<std::int16_t>(0)[0] = -32768;
    signedGray.Row<std::int16_t>(0)[1] = 32767;
    // The signed range runs from black at its lowest value to white at its highest.
    EXPECT_EQ(Whole(signedGray, {0, 0, 2, 1}).pixels, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));

    Image indexed(2, 1, Format::Of(4, kOrderBgr));
    indexed.GetPalette()[3] = {1, 2, 3};
    indexed.Row(0)[0] = 3;
    // The second pixel is never written, so the test also relies on a new palette image showing
    // black there.
    EXPECT_EQ(Whole(indexed, {0, 0, 2, 1}).pixels, (std::vector<std::uint32_t>{0x010203, 0x000000}));

    for (const Depth& depth : AllDepths())
    {
        const Image picture = Picture(5, 3, depth.format);
        const Rendering rendering = Whole(picture, {0, 0, 5, 3});
        const std::vector<Rgb> colors = ColorsOf(picture);
        // ToColorRef puts red into the lowest byte, so red and blue are swapped first to get the
        // 0x00RRGGBB of a rendering.
        for (std::size_t index = 0; index < colors.size(); ++index)
            ASSERT_EQ(rendering.pixels[index], ToColorRef(Rgb{colors[index].b, colors[index].g, colors[index].r}))
                << depth.name << ", pixel " << index;
    }
}

} // namespace
} // namespace imaging::test
