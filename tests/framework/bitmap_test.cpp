#include "framework/bitmap.h"
#include "platform/ui/image_list.h"
#include "resources/framework_ids.h"
#include "tests/support/pictures.h"
#include "toolkit/include/mvfile.h"

#include <gtest/gtest.h>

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

} // namespace
