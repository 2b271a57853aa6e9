#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/global_block.h"
#include "platform/com/object.h"
#include "toolkit/include/owned_bitmap.h"
#include "toolkit/include/shared_bitmap.h"

#include <mvcompanion.h>

// The object through which a script initializes the dialogs and holds an image. A failure is a COM error with a
// description, and leaves the image and the files as they were.
class CMEROCompanion : public ComObjectRoot, public DualInterface<IMEROCompanion>, public ISupportErrorInfo
{
public:
    static HRESULT UpdateRegistry(bool install);

    IUnknown* FindInterface(REFIID iid);

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

    STDMETHODIMP InitDialogs() override;
    STDMETHODIMP Load(BSTR path) override;
    STDMETHODIMP Save(BSTR path) override;
    STDMETHODIMP get_Bitmap(LONG* handle) override;
    STDMETHODIMP get_Width(LONG* width) override { return ReturnValue(width, ShownSize().cx); }
    STDMETHODIMP get_Height(LONG* height) override { return ReturnValue(height, ShownSize().cy); }
    STDMETHODIMP get_Pixel(LONG x, LONG y, LONG* color) override;
    STDMETHODIMP get_ChangeCount(LONG* count) override { return ReturnValue(count, m_changeCount); }
    STDMETHODIMP get_BitsPerPixel(short* bits) override { return ReturnValue(bits, m_image->bitsPerPixel); }

private:
    static int CALLBACK OnSharedBitmapNotify(int code, SharedBitmapHandle* handle, void* user);

    SIZE ShownSize() const;

    OwnedBitmap m_image;
    GlobalBlock<SharedBitmapHandle> m_handle = GlobalBlock<SharedBitmapHandle>::Allocate();
    int m_changeCount = 0;
};
