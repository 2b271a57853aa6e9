#pragma once

#include <cstddef>
#include <cstdint>

enum BitmapFlags : std::uint32_t
{
    kBitmapAllocated = 0x1,
    kBitmapSigned = 0x200,
};

enum ColorOrder : int
{
    kOrderRgb = 0,
    kOrderBgr = 1,
    kOrderGray = 2,
};

// The sides of the shown picture at which the first stored row and the first stored column lie. From
// kViewFirstTransposed on, the stored rows are its columns.
enum ViewPerspective : int
{
    kViewTopLeft = 1,
    kViewTopRight = 2,
    kViewBottomRight = 3,
    kViewBottomLeft = 4,
    kViewLeftTop = 5,
    kViewRightTop = 6,
    kViewRightBottom = 7,
    kViewLeftBottom = 8,

    kViewFirstTransposed = kViewLeftTop,
    kViewLastTransposed = kViewLeftBottom,
};

// Names an image whose pixels belong to the raster kernel. Copying the record shares the pixels, so whoever hands
// an image on zeroes their own record.
//
// Only the handle and kBitmapAllocated tell the kernel anything; the other fields describe the image as it was when
// the kernel last filled this record. So a copy of a record is always safe to use: it follows the image through a
// change of depth, and names nothing once the image is freed.
struct BitmapRecord
{
    std::int32_t size = 164;
    std::uint32_t handle = 0;
    std::int32_t reserved1 = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    std::int32_t bytesPerRow = 0;
    std::int32_t reserved2[2]{};
    std::uint32_t flags = 0;
    std::int32_t reserved3[2]{};
    std::int32_t viewPerspective = 0;
    std::int32_t order = 0;
    std::int32_t reserved4[12]{};
    std::int32_t lowBit = 0;
    std::int32_t highBit = 0;
    std::int32_t reserved5[13]{};

    bool HoldsImage() const { return (flags & kBitmapAllocated) != 0; }
    bool IsSigned() const { return (flags & kBitmapSigned) != 0; }
    bool IsTransposed() const
    {
        return viewPerspective >= kViewFirstTransposed && viewPerspective <= kViewLastTransposed;
    }
};

inline constexpr int kBitmapRecordSize = 164;

static_assert(sizeof(BitmapRecord) == kBitmapRecordSize);
static_assert(offsetof(BitmapRecord, width) == 12 && offsetof(BitmapRecord, bitsPerPixel) == 20);
static_assert(offsetof(BitmapRecord, flags) == 36 && offsetof(BitmapRecord, viewPerspective) == 48);
static_assert(offsetof(BitmapRecord, order) == 52 && offsetof(BitmapRecord, lowBit) == 104);
