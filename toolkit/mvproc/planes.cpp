/*
 * Splits a bitmap into one bitmap per color plane and merges three planes back into one. Both
 * exports check the caller's arguments first, then lock the source, and hand over results only
 * when the work has succeeded.
 */
#include "toolkit/imaging/effects/planes.h"
#include "toolkit/common/operation.h"
#include "toolkit/include/mvproc.h"

using imaging::Require;
using toolkit::LockedImage;

// The record array and the loop that stores the planes both rely on the two counts being the same.
static_assert(kColorPlaneCount == imaging::kPlaneCount);

namespace {

using PlaneRecords = std::array<BitmapRecord, kColorPlaneCount>;

// All of them or none.
PlaneRecords StorePlanes(std::vector<imaging::Image> planes)
{
    PlaneRecords records;
    try
    {
        for (int plane = 0; plane < kColorPlaneCount; ++plane)
            toolkit::StoreImage(&records[plane], std::move(planes[plane]));
    }
    catch (...)
    {
        for (BitmapRecord& record : records)
            FreeBitmap(&record);
        throw;
    }
    return records;
}

} // namespace

int WINAPI SplitColorPlanes(const BitmapRecord* record, BitmapRecord* planes, int recordSize, unsigned flags)
{
    return toolkit::Guarded([&] {
        toolkit::RequireRecord(planes, recordSize);
        Require(flags == 0);
        const LockedImage image(record);
        toolkit::StatusProgress progress;
        // The caller's array is written only after every plane has been stored, so a failure while
        // splitting or storing leaves it as it was.
        std::ranges::copy(StorePlanes(imaging::SplitPlanes(*image, progress)), planes);
        progress.Finish();
    });
}

int WINAPI MergeColorPlanes(BitmapRecord* merged, const BitmapRecord* planes, int recordSize, unsigned flags)
{
    return toolkit::Guarded([&] {
        toolkit::RequireRecord(merged, recordSize);
        Require(planes != nullptr && flags == 0);
        // The planes are taken in the order blue, green, red, so planes[0] must be blue.
        const LockedImage blue(&planes[0]);
        const LockedImage green(&planes[1]);
        const LockedImage red(&planes[2]);
        toolkit::StatusProgress progress;
        toolkit::StoreImage(merged, imaging::MergePlanes({&*blue, &*green, &*red}, progress));
        progress.Finish();
    });
}
