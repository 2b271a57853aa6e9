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

// How the stored rows lie in the picture as shown. From kViewFirstTransposed on, they are its columns.
enum ViewPerspective : int
{
    kViewTopLeft = 1,
    kViewBottomLeft = 4,
    kViewFirstTransposed = 5,
    kViewLastTransposed = 8,
};

// Names an image whose pixels belong to the raster kernel. Copying the record shares the pixels, so whoever hands
// an image on zeroes their own record.
struct BitmapRecord
{
    std::int32_t size = 164;
    std::int32_t kernel1[2]{};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    std::int32_t kernel2[3]{};
    std::uint32_t flags = 0;
    std::int32_t kernel3[2]{};
    std::int32_t viewPerspective = 0;
    std::int32_t order = 0;
    std::int32_t kernel4[12]{};
    std::int32_t lowBit = 0;
    std::int32_t highBit = 0;
    std::int32_t kernel5[13]{};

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
