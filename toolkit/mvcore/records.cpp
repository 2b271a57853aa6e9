// The images that records name, and their lifetime.

#include "toolkit/common/operation.h"
#include "toolkit/mvcore/handle_table.h"

#include <atomic>

using namespace imaging;
using namespace toolkit;

namespace {

// Held by the table and by each operation that has locked it.
struct SharedImage : Image
{
    explicit SharedImage(Image&& image) : Image(std::move(image)) {}

    // Starts at 1 for the Hold that takes the new image, so wrapping it in a Hold must not count
    // again.
    std::atomic<int> holders = 1;
};

// Lets a Hold give up its share instead of deleting the image, which an operation may still have
// locked.
struct Releaser
{
    void operator()(SharedImage* image) const { UnlockBitmapImage(image); }
};
using Hold = std::unique_ptr<SharedImage, Releaser>;

HandleTable<Hold> g_images(kErrorNoBitmap);

bool HoldsImage(const BitmapRecord* record)
{
    return record && record->HoldsImage();
}

std::uint32_t HandleOf(const BitmapRecord* record)
{
    Require(HoldsImage(record), kErrorNoBitmap);
    return record->handle;
}

BitmapRecord Describe(const Image& image, std::uint32_t handle)
{
    const Format& format = image.GetFormat();
    // Other formats use all their bits, so an image of 8 bits per pixel reports 7 as its high bit.
    const GrayLevels levels = format.IsDeepGray() ? format.levels : GrayLevels{.highBit = format.bitsPerPixel - 1};
    return {.handle = handle,
            .width = image.Width(),
            .height = image.Height(),
            .bitsPerPixel = format.bitsPerPixel,
            .bytesPerRow = static_cast<std::int32_t>(image.RowSize()),
            .flags = kBitmapAllocated | (levels.isSigned ? kBitmapSigned : 0u),
            .viewPerspective = image.View(),
            .order = format.order,
            .lowBit = levels.lowBit,
            .highBit = levels.highBit};
}

} // namespace

int WINAPI LockBitmapImage(const BitmapRecord* record, Image** image)
{
    // Empty records are common, and not worth an exception.
    if (!HoldsImage(record))
        return kErrorNoBitmap;
    return Guarded([&] {
        *image = g_images.With(record->handle, [](const Hold& held) {
            // Counted inside the callback, while the table's own share still exists. After With
            // has returned, FreeBitmap could delete the image before it was counted.
            ++held->holders;
            return held.get();
        });
    });
}

void WINAPI UnlockBitmapImage(Image* image)
{
    // Valid only for images that were created as a SharedImage, as those from LockBitmapImage are.
    // An Image of the caller's own must not be passed.
    auto* const shared = static_cast<SharedImage*>(image);
    if (--shared->holders == 0)
        delete shared;
}

int WINAPI StoreBitmapImage(BitmapRecord* record, Image* image)
{
    return Guarded([&] {
        Require(record != nullptr);
        // Takes the contents out of the caller's image. The emptied object remains the caller's.
        Hold held(new SharedImage(std::move(*image)));
        // Taken before held is moved into the table. The move hands over the pointer and the image
        // stays where it is, so the reference remains good.
        const Image& stored = *held;
        *record = Describe(stored, g_images.Add(std::move(held)));
    });
}

int WINAPI ReplaceBitmapImage(BitmapRecord* record, Image* image)
{
    return Guarded([&] {
        Hold other(new SharedImage(std::move(*image)));
        g_images.With(HandleOf(record), [&](Hold& held) {
            // A new image without a region inherits the old one's, but only if the bounds are
            // equal, since the region would not fit otherwise.
            if (!other->HasRegion() && other->Bounds() == held->Bounds())
                other->SetRegion(held->TakeRegion());
            // The handle stays the same and now names the new image. The old one leaves with
            // other, after With has returned, and lives on while an operation has it locked.
            held.swap(other);
            *record = Describe(*held, record->handle);
        });
    });
}

int WINAPI FreeBitmap(BitmapRecord* record)
{
    return Guarded([&] {
        // Gives up the table's share; the last operation that has the image locked deletes it. The
        // record is emptied only when the removal has succeeded.
        g_images.Remove(HandleOf(record));
        *record = {};
    });
}

int WINAPI CopyBitmapRecord(BitmapRecord* destination, const BitmapRecord* source, int recordSize)
{
    return Guarded([&] {
        RequireRecord(destination, recordSize);
        // Only the record is copied. Both then name the same image, and freeing it through one
        // leaves the other with a handle that no longer counts.
        Require(source != nullptr);
        *destination = *source;
    });
}

int WINAPI SetBitmapGrayLevels(BitmapRecord* record, int lowBit, int highBit, BOOL isSigned)
{
    return Guarded([&] {
        const LockedImage image(record);
        Require(image->GetFormat().IsDeepGray(), kErrorBitsPerPixel);
        // The record repeats the levels, so it is described anew to agree with the image.
        image->SetLevels({lowBit, highBit, isSigned != FALSE});
        *record = Describe(*image, record->handle);
    });
}
