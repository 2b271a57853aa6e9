#pragma once

#include "platform/com/global_block.h"
#include "toolkit/include/owned_bitmap.h"
#include "toolkit/include/shared_bitmap.h"

#include <optional>

// What the value of a Bitmap property names: a shared-bitmap handle, or a plain block that holds a record.
struct UnpackedBitmap
{
    HGLOBAL block = nullptr;
    BitmapRecord* image = nullptr;
    SharedBitmapHandle* shared = nullptr; // null for a plain block
};

// Nothing for a value that is no global block, is too small for what it claims to be, or names no record.
std::optional<UnpackedBitmap> UnpackBitmapHandle(LONG value);

// The image that the dialogs work on. It always has a record: its own, a plain block that it took over, or that of
// another object, to which it is then attached. Destruction frees an own image and notifies nobody.
class CurrentImage
{
public:
    ~CurrentImage() { FreeAdopted(); }

    BitmapRecord* Record() { return m_source.image ? m_source.image : m_own.Get(); }

    // The owner's handle, with its last code cleared; null while the image is our own.
    HGLOBAL HandOutAttached();
    bool IsAttached() const { return m_source.shared != nullptr; }
    bool IsAttachedTo(const SharedBitmapHandle* handle) const { return m_source.shared == handle; }

    // Both let go of the previous image: an own one is freed, and an owner is told.
    void Own(const BitmapRecord& image = {});
    void Take(const UnpackedBitmap& source);

    void NotifyOwnerOfChange() const;

private:
    void FreeAdopted();

    OwnedBitmap m_own;
    GlobalBlock<BitmapRecord> m_adopted;
    UnpackedBitmap m_source;
};
