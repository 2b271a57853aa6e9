#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/effects/planes.h"
#include "toolkit/imaging/effects/tone.h"

#include <gtest/gtest.h>

namespace imaging::test {
namespace {

TEST(ColorPlanes, SplitAndMergeGiveThePictureBackAtItsPrecision)
{
    for (const Depth& depth : AllDepths())
    {
        Image image = Picture(13, 5, depth.format);
        image.SetRegion(LeftHalf(13, 5));
        Progress progress;
        std::vector<Image> planes = SplitPlanes(image, progress);
        ASSERT_EQ(planes.size(), 3u) << depth.name;
        // The first plane of a picture with a fourth channel carries that too, at the picture's depth.
        for (const Image& plane : planes)
        {
            ASSERT_TRUE(plane.IsGray() || (&plane == &planes[0] && depth.format.HasAlpha())) << depth.name;
            ASSERT_TRUE(plane.HasRegion()) << depth.name;
        }
        const Image merged = MergePlanes({&planes[0], &planes[1], &planes[2]}, progress);
        EXPECT_FALSE(merged.HasRegion());
        const bool isDeep = depth.format.IsDeepGray() || depth.format.bitsPerPixel >= 48;
        EXPECT_EQ(merged.GetFormat().bitsPerPixel, (isDeep ? 16 : 8) * (depth.format.HasAlpha() ? 4 : 3)) << depth.name;
        // 16-bit colour comes back as bytes, which hold its five bits a channel.
        if (depth.format.GetLayout() == Layout::Packed)
        {
            EXPECT_EQ(ColorsOf(merged), ColorsOf(image)) << depth.name;
        }
        else
        {
            EXPECT_EQ(PixelsOf(merged), PixelsOf(image)) << depth.name;
        }
    }
}

// A correction of one plane changes one channel of the merged picture: the planes come blue, green, red.
TEST(ColorPlanes, EachPlaneIsOneChannel)
{
    const Image image = Flat(4, 2, Format::Of(64, kOrderRgb), {10000, 20000, 30000, 1234});
    Progress progress;
    std::vector<Image> planes = SplitPlanes(image, progress);
    CorrectGamma(planes[0], 200, progress);
    const Image merged = MergePlanes({&planes[0], &planes[1], &planes[2]}, progress);
    Pixel pixel;
    merged.Read(3, 1, std::span(&pixel, 1));
    EXPECT_EQ(pixel.r, 10000);
    EXPECT_EQ(pixel.g, 20000);
    EXPECT_GT(pixel.b, 30000);
    EXPECT_EQ(pixel.a, 1234);
}

} // namespace
} // namespace imaging::test
