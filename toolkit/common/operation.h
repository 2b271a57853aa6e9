#pragma once

// The frame of an export in any of the toolkit's libraries:
//
//     int WINAPI Solarize(BitmapRecord* record, int threshold)
//     {
//         return toolkit::ChangeInPlace(record, [&](Image& image, Progress& progress) { ... });
//     }

#include "toolkit/common/kernel_access.h"

namespace toolkit {

// Throws what another export answered, unless it succeeded.
inline void Check(int status)
{
    imaging::Require(status == kSuccess, static_cast<ToolkitStatus>(status));
}

inline void RequireRecord(const BitmapRecord* record, int recordSize)
{
    imaging::Require(record != nullptr);
    imaging::Require(recordSize == kBitmapRecordSize, kErrorStructureSize);
}

// Runs the body and answers kSuccess or the status of what it threw. No exception leaves a library.
template <class Body>
int Guarded(Body&& body) noexcept
{
    try
    {
        body();
        return kSuccess;
    }
    catch (const imaging::Error& error)
    {
        return error.status;
    }
    catch (...)
    {
        // The standard library throws here only for memory that it cannot get.
        return kErrorNoMemory;
    }
}

// The image that a record names, safe to use while a status callback runs. Throws kErrorNoBitmap when there is none.
class LockedImage
{
public:
    explicit LockedImage(const BitmapRecord* record);

    imaging::Image& operator*() const { return *m_image; }
    imaging::Image* operator->() const { return m_image.get(); }

private:
    struct Unlocker
    {
        void operator()(imaging::Image* image) const { UnlockBitmapImage(image); }
    };
    std::unique_ptr<imaging::Image, Unlocker> m_image;
};

// Answers body(image), or `otherwise` when the record names no image or the body throws.
template <class Result, class Body>
Result Query(const BitmapRecord* record, Result otherwise, Body&& body) noexcept
{
    Guarded([&] { otherwise = body(*LockedImage(record)); });
    return otherwise;
}

// Makes the record name a new image. Whatever it named before is not freed.
void StoreImage(BitmapRecord* record, imaging::Image image);

// Puts an image in the place of the record's, for every record that shares it. One of the same size and without a
// region takes over the old region.
void ReplaceImage(BitmapRecord* record, imaging::Image image);

// Progress that goes to the status callback which this thread has now, or to its copy status callback.
class StatusProgress : public imaging::Progress
{
public:
    explicit StatusProgress(decltype(&GetStatusCallback) getCallback = &GetStatusCallback);
    StatusProgress(const StatusProgress&) = delete;

private:
    static bool Tell(int percent, void* self);

    void* m_user = nullptr;
    StatusCallback m_callback;
};

// Runs body(image, progress) on the record's image, then reports 100. The body allocates before it writes, so that
// only a stop request can leave the image half done.
template <class Body>
int ChangeInPlace(BitmapRecord* record, Body&& body) noexcept
{
    return Guarded([&] {
        const LockedImage image(record);
        StatusProgress progress;
        body(*image, progress);
        progress.Finish();
    });
}

// Replaces the record's image by the one that body(image, progress) returns, then reports 100.
template <class Body>
int ChangeByReplacing(BitmapRecord* record, Body&& body) noexcept
{
    return ChangeInPlace(record, [&](const imaging::Image& image, imaging::Progress& progress) {
        ReplaceImage(record, body(image, progress));
    });
}

} // namespace toolkit
