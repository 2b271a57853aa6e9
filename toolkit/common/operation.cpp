/*
 * Wraps the raster kernel's exports, turning failed statuses into exceptions and passing progress
 * on to status callbacks.
 */
#include "toolkit/common/operation.h"

namespace toolkit {

LockedImage::LockedImage(const BitmapRecord* record)
{
    imaging::Image* image = nullptr;
    Check(LockBitmapImage(record, &image));
    m_image.reset(image);
}

void StoreImage(BitmapRecord* record, imaging::Image image)
{
    Check(StoreBitmapImage(record, &image));
}

void ReplaceImage(BitmapRecord* record, imaging::Image image)
{
    Check(ReplaceBitmapImage(record, &image));
}

// Relies on m_user being declared before m_callback: its null initializer runs first, so the value
// that getCallback writes there survives.
StatusProgress::StatusProgress(decltype(&GetStatusCallback) getCallback)
    : Progress(&Tell, this), m_callback(getCallback(&m_user))
{
}

bool StatusProgress::Tell(int percent, void* self)
{
    const auto& progress = *static_cast<const StatusProgress*>(self);
    return !progress.m_callback || CallStatusCallback(progress.m_callback, percent, progress.m_user) == kSuccess;
}

} // namespace toolkit
