#include "framework/bitmap.h"
#include "platform/ui/image_list.h"
#include "resources/framework_ids.h"
#include "tests/support/pictures.h"
#include "toolkit/include/mvfile.h"
#include "toolkit/include/mvproc.h"

#include <gtest/gtest.h>

#include <set>
#include <span>

namespace {

void Take(CMVBitmap& bitmap, const BitmapRecord& image)
{
    bitmap.Free();
    ASSERT_TRUE(bitmap.Attach(&image));
}

TEST(BitmapObject, CreateSaysWhenThereIsNoRoom)
{
    CMVBitmap bitmap;
    EXPECT_FALSE(bitmap.Create(64, 100'000, 100'000, kOrderBgr, 0));
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(BitmapObject, CopiesAPartAsItIsShown)
{
    BitmapRecord turned;
    ASSERT_EQ(
        AllocateBitmap(&turned, kBitmapRecordSize, kAllocateInMemory, 8, 5, 24, kOrderBgr, nullptr, 6, nullptr, 0),
        kSuccess);
    CMVBitmap source;
    Take(source, turned);
    EXPECT_EQ(source.GetDisplayWidth(), 5);
    source.SetPixel(6, 1, RGB(1, 2, 3));

    CMVBitmap part;
    const CRect rect(1, 4, 3, 7);
    ASSERT_TRUE(part.Copy(source, &rect));
    EXPECT_EQ(Shown(*part.Record()).size, rect.Size());
    EXPECT_EQ(Shown(*part.Record()).At({0, 2}), RGB(1, 2, 3));

    const BitmapRecord empty;
    EXPECT_FALSE(part.Copy(&empty));
    EXPECT_FALSE(part.Copy(nullptr));
    EXPECT_FALSE(part.IsEmpty());
}

TEST(BitmapObject, LoadsResourcesAndFilesAndReplacesAColor)
{
    CMVBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadResource(IDR_PREVIEW_TOOLBAR, nullptr, 0));
    Picture expected = Shown(*bitmap.Record());
    EXPECT_EQ(expected.At({0, 0}), kMaskColor);

    std::ranges::replace(expected.pixels, kMaskColor, RGB(255, 255, 255));
    ASSERT_TRUE(bitmap.ReplaceColor(kMaskColor, RGB(255, 255, 255)));
    EXPECT_FALSE(bitmap.HasRegion());

    const std::wstring name = L"bitmap_object_test.png";
    ASSERT_EQ(SaveFile(name.c_str(), bitmap.Record()), kSuccess);
    ASSERT_TRUE(bitmap.LoadFile(name, 0));
    EXPECT_EQ(Shown(*bitmap.Record()), expected);

    DeleteFileW(name.c_str());
    EXPECT_FALSE(bitmap.LoadFile(name, 0));
    EXPECT_TRUE(bitmap.IsEmpty() && bitmap.GetFileName().empty());
}

TEST(BitmapObject, GammaAdjustKeepsToTheRegionAndKeepsIt)
{
    CMVBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(32, 4, 1, kOrderBgr, RGB(64, 64, 64)));
    bitmap.SetRegion(CRgn(CreateRectRgn(0, 0, 2, 1)), kRegionSet);

    // 255 x sqrt(64 / 255) = 127.7, and 255 x (64 / 255)^2 = 16.1.
    ASSERT_TRUE(bitmap.GammaAdjust(200, 100, 50));
    EXPECT_EQ(Shown(*bitmap.Record()).At({1, 0}), RGB(128, 64, 16));
    EXPECT_EQ(Shown(*bitmap.Record()).At({2, 0}), RGB(64, 64, 64));
    EXPECT_EQ(bitmap.Record()->bitsPerPixel, 32);
    EXPECT_TRUE(bitmap.HasRegion());

    const auto before = Bytes(*bitmap.Record());
    EXPECT_FALSE(bitmap.GammaAdjust(0, 200, 200));
    EXPECT_EQ(Bytes(*bitmap.Record()), before);
}

// The planes split, corrected and merged, with the region set again: the way for every depth above 8 bits.
Picture GammaThroughPlanes(const BitmapRecord& image, int red, int green, int blue)
{
    BitmapRecord planes[kColorPlaneCount];
    CMVBitmap merged;
    EXPECT_EQ(SplitColorPlanes(&image, planes, kBitmapRecordSize, 0), kSuccess);
    EXPECT_EQ(GammaCorrectPlane(&planes[0], blue), kSuccess);
    EXPECT_EQ(GammaCorrectPlane(&planes[1], green), kSuccess);
    EXPECT_EQ(GammaCorrectPlane(&planes[2], red), kSuccess);
    EXPECT_EQ(MergeColorPlanes(merged.Record(), planes, kBitmapRecordSize, 0), kSuccess);
    for (BitmapRecord& plane : planes)
        FreeBitmap(&plane);
    return Shown(*merged.Record());
}

// A 24-bit picture is corrected in its own pixels, which a preview computed in the pixels of an earlier one relies on,
// and they come out as the merged planes do, inside a region or not, in either order of the channels.
TEST(BitmapObject, GammaAdjustCorrectsA24BitPictureInItsOwnPixelsAsThePlanesWould)
{
    constexpr int kRed = 200, kGreen = 45, kBlue = 130;
    for (const int order : {kOrderBgr, kOrderRgb})
    {
        for (const bool hasRegion : {false, true})
        {
            const std::string what = std::string(order == kOrderRgb ? "RGB" : "BGR") + (hasRegion ? ", region" : "");
            CMVBitmap bitmap;
            Take(bitmap, MakePicture(24, {23, 7}, order));
            if (hasRegion)
            {
                ASSERT_TRUE(bitmap.SetRegion(CRgn(CreateEllipticRgn(2, 1, 19, 7)), kRegionSet)) << what;
            }
            const Picture expected = GammaThroughPlanes(*bitmap.Record(), kRed, kGreen, kBlue);
            const Picture before = Shown(*bitmap.Record());
            const std::uint32_t pixels = bitmap.Record()->handle;

            ASSERT_TRUE(bitmap.GammaAdjust(kRed, kGreen, kBlue)) << what;
            const Picture after = Shown(*bitmap.Record());
            EXPECT_EQ(after, expected) << what;
            EXPECT_NE(after, before) << what;
            EXPECT_EQ(bitmap.Record()->handle, pixels) << what;
            EXPECT_EQ(bitmap.Record()->bitsPerPixel, 24) << what;
            EXPECT_EQ(bitmap.Record()->order, order) << what;
            EXPECT_EQ(bitmap.HasRegion(), hasRegion) << what;
        }
    }
}

// Equalized again and again with a spare, an image takes turns with the spare's pixels and makes none after the first
// time, and shows what it shows equalized on its own; a picture with a region or a palette goes the plain way.
TEST(BitmapObject, LocalHistoEqualizeWithASpareTakesTurnsWithItsPixels)
{
    constexpr CSize kSize(37, 29);
    const auto equalized = [](const BitmapRecord& image, int space) {
        CMVBitmap alone;
        EXPECT_TRUE(alone.Copy(&image) && alone.LocalHistoEqualize(9, 7, 2, 1, space, 2));
        return Shown(*alone.Record());
    };
    CMVBitmap source;
    Take(source, MakePicture(24, kSize));
    CMVBitmap bitmap;
    CMVBitmap spare;
    std::set<std::uint32_t> pixels;
    for (const int space : {kEqualizeRgb, kEqualizeYuv, kEqualizeGray, kEqualizeRgb})
    {
        ASSERT_TRUE(bitmap.Refill(source.Record()));
        const std::uint32_t copy = bitmap.Record()->handle;
        ASSERT_TRUE(bitmap.LocalHistoEqualize(9, 7, 2, 1, space, 2, spare)) << space;
        EXPECT_EQ(Shown(*bitmap.Record()), equalized(*source.Record(), space)) << space;
        EXPECT_EQ(spare.Record()->handle, copy) << space;
        pixels.insert({bitmap.Record()->handle, spare.Record()->handle});
        EXPECT_EQ(pixels.size(), 2u) << space;
    }

    for (const bool hasRegion : {true, false})
    {
        CMVBitmap other;
        Take(other, MakePicture(hasRegion ? 24 : 8, kSize));
        if (hasRegion)
        {
            ASSERT_TRUE(other.SetRegion(CRgn(CreateEllipticRgn(3, 2, 30, 25)), kRegionSet));
        }
        CMVBitmap empty;
        ASSERT_TRUE(bitmap.Copy(other.Record()));
        ASSERT_TRUE(bitmap.LocalHistoEqualize(9, 7, 2, 1, kEqualizeYuv, 2, empty)) << hasRegion;
        EXPECT_EQ(Shown(*bitmap.Record()), equalized(*other.Record(), kEqualizeYuv)) << hasRegion;
        EXPECT_EQ(bitmap.HasRegion(), hasRegion);
        EXPECT_TRUE(empty.IsEmpty()) << hasRegion;
    }

    // Only into another image of the same size and format.
    CMVBitmap smaller;
    ASSERT_TRUE(smaller.Create(24, kSize.cx - 1, kSize.cy, kOrderBgr, 0));
    EXPECT_EQ(LocalHistoEqualizeInto(source.Record(), smaller.Record(), 9, 7, 2, 1, kEqualizeYuv, 2),
              kErrorInvalidParameter);
    EXPECT_EQ(LocalHistoEqualizeInto(source.Record(), source.Record(), 9, 7, 2, 1, kEqualizeYuv, 2),
              kErrorInvalidParameter);
}

// Every index, row by row as stored, and every colour of the palette.
struct IndexedPixels
{
    std::vector<BYTE> indices;
    std::vector<COLORREF> palette;

    COLORREF ColorAt(size_t pixel) const { return palette.at(indices.at(pixel)); }
};

IndexedPixels Indexed(const BitmapRecord& image)
{
    IndexedPixels pixels;
    std::vector<BYTE> row(image.bytesPerRow);
    for (int y = 0; y < image.height; ++y)
    {
        EXPECT_EQ(GetBitmapRow(&image, y, row.data(), image.bytesPerRow), kSuccess);
        pixels.indices.insert(pixels.indices.end(), row.begin(), row.begin() + image.width);
    }
    RGBQUAD colors[256];
    int count = std::size(colors);
    EXPECT_EQ(GetBitmapColors(&image, colors, &count), kSuccess);
    for (const RGBQUAD& color : std::span(colors, count))
        pixels.palette.push_back(RGB(color.rgbRed, color.rgbGreen, color.rgbBlue));
    return pixels;
}

int SquaredDistance(COLORREF a, COLORREF b)
{
    const auto square = [](int d) { return d * d; };
    return square(GetRValue(a) - GetRValue(b)) + square(GetGValue(a) - GetGValue(b)) +
           square(GetBValue(a) - GetBValue(b));
}

// A palette image has no room for colours that its palette lacks. Outside the region nothing may move, not even an
// index; inside, a corrected colour gets an entry of its own while there is one that no pixel outside needs, and the
// nearest entry after that. The true colours come from the same image at 24 bits.
TEST(BitmapObject, GammaAdjustOnAPaletteImageKeepsWhatLiesOutsideTheRegion)
{
    constexpr int kRed = 200, kGreen = 150, kBlue = 70;
    constexpr CSize kSize(16, 12);
    const CRect left(0, 0, kSize.cx / 2, kSize.cy);
    for (const int bits : {1, 4, 8})
    {
        for (const bool hasRegion : {false, true})
        {
            const std::string what = std::to_string(bits) + " bits" + (hasRegion ? ", region" : "");
            CMVBitmap bitmap;
            Take(bitmap, MakePicture(bits, kSize));
            if (hasRegion)
            {
                ASSERT_TRUE(bitmap.SetRegion(CRgn(CreateRectRgnIndirect(&left)), kRegionSet)) << what;
            }
            const IndexedPixels before = Indexed(*bitmap.Record());

            CMVBitmap truth;
            ASSERT_TRUE(truth.Copy(bitmap.Record()));
            ASSERT_TRUE(truth.ColorRes(24, kConvertOrderBgr, nullptr, 0));
            ASSERT_TRUE(truth.GammaAdjust(kRed, kGreen, kBlue));
            const Picture corrected = Shown(*truth.Record());

            ASSERT_TRUE(bitmap.GammaAdjust(kRed, kGreen, kBlue)) << what;
            ASSERT_EQ(bitmap.Record()->bitsPerPixel, bits) << what;
            EXPECT_EQ(bitmap.HasRegion(), hasRegion) << what;
            const IndexedPixels after = Indexed(*bitmap.Record());

            // What the palette must hold: the entries used outside, and the corrected colours that they lack.
            std::set<BYTE> usedOutside;
            std::set<COLORREF> outsideColors;
            std::set<COLORREF> needed;
            const auto isInside = [&](size_t pixel) {
                return !hasRegion || left.Contains({static_cast<int>(pixel % kSize.cx), 0});
            };
            for (size_t pixel = 0; pixel < before.indices.size(); ++pixel)
            {
                if (isInside(pixel))
                    continue;
                usedOutside.insert(before.indices[pixel]);
                outsideColors.insert(before.ColorAt(pixel));
                EXPECT_EQ(after.indices[pixel], before.indices[pixel]) << what << ", pixel " << pixel;
                EXPECT_EQ(after.ColorAt(pixel), before.ColorAt(pixel)) << what << ", pixel " << pixel;
            }
            for (size_t pixel = 0; pixel < before.indices.size(); ++pixel)
            {
                if (isInside(pixel) && !outsideColors.contains(corrected.pixels[pixel]))
                    needed.insert(corrected.pixels[pixel]);
            }
            const bool hasRoom = usedOutside.size() + needed.size() <= (1u << bits);

            for (size_t pixel = 0; pixel < before.indices.size(); ++pixel)
            {
                if (!isInside(pixel))
                    continue;
                const COLORREF wanted = corrected.pixels[pixel];
                if (hasRoom)
                {
                    EXPECT_EQ(after.ColorAt(pixel), wanted) << what << ", pixel " << pixel;
                    continue;
                }
                const auto nearest =
                    std::ranges::min(after.palette, {}, [&](COLORREF color) { return SquaredDistance(color, wanted); });
                EXPECT_EQ(SquaredDistance(after.ColorAt(pixel), wanted), SquaredDistance(nearest, wanted))
                    << what << ", pixel " << pixel;
            }
            // Without a region every colour has room; with one the fixture leaves the smaller palettes short of it.
            EXPECT_EQ(hasRoom, !hasRegion || bits == 8) << what;
        }
    }
}

} // namespace
