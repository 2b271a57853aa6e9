#include "automation/current_image.h"

#include "platform/ui/application.h"

namespace {

void NotifyOwner(SharedBitmapHandle* handle, SharedBitmapCode code)
{
    if (!handle || !handle->notify)
        return;
    handle->lastCode = code == kSharedChanged ? kLastCodeChanged : 0;
    handle->notify(code, handle, handle->user);
}

} // namespace

std::optional<UnpackedBitmap> UnpackBitmapHandle(LONG value)
{
    // Fixed or movable, a global handle is a readable address, and GlobalLock reads through it unchecked.
    const HGLOBAL block = LongToHandle(value);
    void* const data = AfxIsValidAddress(block, sizeof(void*), false) ? GlobalLock(block) : nullptr;
    if (!data)
        return std::nullopt;
    const SIZE_T size = GlobalSize(block);
    GlobalUnlock(block);
    if (size < sizeof(SharedBitmapHandle))
        return std::nullopt;

    UnpackedBitmap unpacked{block, static_cast<BitmapRecord*>(data)};
    if (auto* const shared = static_cast<SharedBitmapHandle*>(data); shared->tag == kSharedBitmapTag)
        unpacked = {block, shared->image, shared};

    const bool whole =
        unpacked.shared ? AfxIsValidAddress(unpacked.image, sizeof(BitmapRecord)) : size >= sizeof(BitmapRecord);
    if (!whole || (unpacked.image->HoldsImage() && unpacked.image->size != kBitmapRecordSize))
        return std::nullopt;
    return unpacked;
}

HGLOBAL CurrentImage::HandOutAttached()
{
    if (!IsAttached())
        return nullptr;
    m_source.shared->lastCode = 0;
    return m_source.block;
}

void CurrentImage::Own(const BitmapRecord& image)
{
    NotifyOwner(std::exchange(m_source, {}).shared, kSharedReleased);
    FreeAdopted();
    m_own.Reset(image);
}

void CurrentImage::Take(const UnpackedBitmap& source)
{
    Own();
    m_source = source;
    if (!source.shared)
        m_adopted = GlobalBlock<BitmapRecord>(source.block);
}

void CurrentImage::NotifyOwnerOfChange() const
{
    NotifyOwner(m_source.shared, kSharedChanged);
}

void CurrentImage::FreeAdopted()
{
    if (m_adopted.Get() && m_adopted->HoldsImage())
        FreeBitmap(m_adopted.Get());
    m_adopted = {};
}
