#pragma once

#include "toolkit/companion/server.h"
#include "toolkit/include/owned_bitmap.h"
#include "toolkit/include/shared_bitmap.h"

#include <mvcompanion.h>

#include <atomic>

// The object through which a script initializes the dialogs and holds an image. A failure is a COM error with a
// description, and leaves the image and the files as they were. It keeps the DLL loaded for as long as it lives.
class CMEROCompanion final : public IMEROCompanion, public ISupportErrorInfo
{
public:
    static HRESULT Create(REFIID iid, void** object) noexcept;

    CMEROCompanion(const CMEROCompanion&) = delete;
    CMEROCompanion& operator=(const CMEROCompanion&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* arguments, VARIANT* value, EXCEPINFO* exception,
                        UINT* badArgument) override;

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

    STDMETHODIMP InitDialogs() override;
    STDMETHODIMP Load(BSTR path) override;
    STDMETHODIMP Save(BSTR path) override;
    STDMETHODIMP get_Bitmap(LONG* handle) override;
    STDMETHODIMP get_Width(LONG* width) override;
    STDMETHODIMP get_Height(LONG* height) override;
    STDMETHODIMP get_Pixel(LONG x, LONG y, LONG* color) override;
    STDMETHODIMP get_ChangeCount(LONG* count) override;
    STDMETHODIMP get_BitsPerPixel(short* bits) override;

private:
    // Unlocks the global block of the shared-bitmap handle and frees it.
    struct HandleBlockFree
    {
        void operator()(HGLOBAL block) const;
    };
    using HandleBlock = std::unique_ptr<void, HandleBlockFree>;

    CMEROCompanion(HandleBlock block, SharedBitmapHandle* handle);
    ~CMEROCompanion();

    static int CALLBACK OnSharedBitmapNotify(int code, SharedBitmapHandle* handle, void* user);

    HRESULT EnsureTypeInfo();
    SIZE ShownSize() const;

    // First, so that the DLL stays loaded until the last member is gone.
    const companion::ModuleLock m_lock;
    std::atomic<ULONG> m_references = 1;
    companion::Reference<ITypeInfo> m_typeInfo;
    OwnedBitmap m_image;
    HandleBlock m_handleBlock;
    SharedBitmapHandle* const m_handle;
    int m_changeCount = 0;
};
