// Bitmap and ItemBitmap: images come in and go out as global-memory handles.

#include "automation/raster_dlg_clr.h"

STDMETHODIMP CMERORasterDlgClr::get_Bitmap(LONG* handle)
{
    return ReturnValue(handle, m_image.Record()->HoldsImage() ? HandleToLong(GetSharedBitmapHandle()) : 0);
}

STDMETHODIMP CMERORasterDlgClr::put_Bitmap(LONG handle)
{
    int code = m_dialogOpen ? kErrorInvalidParameter : ReplaceImage(handle);
    ForgetStaleSharedImage();
    if (code == kSuccess && handle != 0 && !m_image.Record()->HoldsImage())
        code = kErrorNoBitmap;
    return ReportResult(code, nullptr, Raise::Always);
}

// The previous image goes only once the handle has proved sound, and not at all if it is what the handle names.
int CMERORasterDlgClr::ReplaceImage(LONG handle)
{
    if (handle == 0)
    {
        m_image.Own();
        return kSuccess;
    }
    const auto source = UnpackBitmapHandle(handle);
    if (!source)
        return kErrorNoBitmap;
    if (source->image == m_image.Record() && (!m_image.IsAttached() || m_image.IsAttachedTo(source->shared)))
        return kSuccess;
    if (!m_items.Owns(source->image))
    {
        m_image.Take(*source);
        return kSuccess;
    }

    // ItemsCount can free an item at any time, so its image is copied instead of attached.
    BitmapRecord copy;
    const int code = source->image->HoldsImage() ? CopyBitmap(&copy, source->image, kBitmapRecordSize) : kErrorNoBitmap;
    if (code == kSuccess)
        m_image.Own(copy);
    return code;
}

STDMETHODIMP CMERORasterDlgClr::get_ItemBitmap(short index, LONG* handle)
{
    if (FAILED(ReturnValue(handle, 0)))
        return E_POINTER;
    if (!m_items.HasIndex(index))
        return ReportResult(kErrorInvalidParameter);
    BitmapRecord* const image = m_items.Image(index);
    return ReturnValue(handle, image->HoldsImage() ? HandleToLong(GetSharedItemHandle(image)) : 0);
}

STDMETHODIMP CMERORasterDlgClr::put_ItemBitmap(short index, LONG handle)
{
    const auto source = UnpackBitmapHandle(handle);
    if (!m_items.HasIndex(index) || m_dialogOpen || (handle != 0 && !source))
        return ReportResult(kErrorInvalidParameter);
    if (!source || !source->image->HoldsImage())
    {
        m_items.SetImage(index, {});
        return ReportResult(source ? kErrorNoBitmap : kSuccess, nullptr, Raise::Always);
    }
    if (source->image == m_items.Image(index))
        return S_OK;

    BitmapRecord copy;
    const int code = CopyBitmap(&copy, source->image, kBitmapRecordSize);
    if (code == kSuccess)
        m_items.SetImage(index, copy);
    return ReportResult(code);
}

HGLOBAL CMERORasterDlgClr::GetSharedBitmapHandle()
{
    return m_image.IsAttached() ? m_image.HandOutAttached() : GetSharedItemHandle(m_image.Record());
}

// The object has one block for all its images, so a handle handed out earlier names the last image asked for.
HGLOBAL CMERORasterDlgClr::GetSharedItemHandle(BitmapRecord* image)
{
    *m_sharedHandle = {.image = image, .notify = &OnSharedBitmapNotify, .user = this};
    return m_sharedHandle.Handle();
}

// The host may keep our handle for longer than we keep the record that it names.
void CMERORasterDlgClr::ForgetStaleSharedImage()
{
    if (m_sharedHandle->image != m_image.Record() && !m_items.Owns(m_sharedHandle->image))
        m_sharedHandle->image = nullptr;
}

int CALLBACK CMERORasterDlgClr::OnSharedBitmapNotify(int code, SharedBitmapHandle* handle, void* user)
{
    // Processing an item's image in place may have given it new pixels, and a minimal image frees the old ones; the
    // list would name those.
    auto* const object = static_cast<CMERORasterDlgClr*>(user);
    if ((code == kSharedChanged || code == kSharedMakeMinimal) && object)
        object->m_items.ClearSelectedBitmaps();
    return AnswerSharedBitmapCode(code, handle);
}
