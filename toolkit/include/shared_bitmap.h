#pragma once

// Objects of the toolkit pass an image to each other as the handle of a global block that holds a
// SharedBitmapHandle. The image stays its owner's, who must outlive every use of it.

#include "toolkit/include/mvcore.h"

enum SharedBitmapCode : int
{
    kSharedMakeMinimal = 1, // asks the owner to give the record a minimal image
    kSharedReleased = 2,    // a user has let go of the image
    kSharedChanged = 3,     // a user has processed the image in place
};

// The handle's last code while kSharedChanged is sent. At all other times it is set to 0.
inline constexpr int kLastCodeChanged = 7;

// The bytes "mero".
inline constexpr std::uint32_t kSharedBitmapTag = 'm' | 'e' << 8 | 'r' << 16 | 'o' << 24;

struct SharedBitmapHandle;
using SharedBitmapNotify = int(CALLBACK*)(int code, SharedBitmapHandle* handle, void* user);

struct SharedBitmapHandle
{
    std::uint32_t tag = kSharedBitmapTag;
    std::int32_t size = sizeof(SharedBitmapHandle);
    BitmapRecord* image = nullptr;
    SharedBitmapNotify notify = nullptr;
    void* user = nullptr;
    std::int32_t lastCode = 0;
};
static_assert(sizeof(SharedBitmapHandle) == 24 && offsetof(SharedBitmapHandle, notify) == 12);

// What an owner answers to a notification.
inline int AnswerSharedBitmapCode(int code, const SharedBitmapHandle* handle)
{
    if (!handle || !handle->image)
        return kErrorNoMemory;
    if (code == kSharedMakeMinimal)
    {
        // The kernel would allocate over the image and lose it.
        if (handle->image->HoldsImage())
            FreeBitmap(handle->image);
        AllocateBitmap(handle->image, kBitmapRecordSize, kAllocateInMemory, 1, 1, 1, kOrderRgb, nullptr,
                       kViewBottomLeft, nullptr, 0);
    }
    return code == kSharedMakeMinimal || code == kSharedChanged ? kSuccess : kErrorFeatureNotAvailable;
}
