/*
 * Implements the scriptable COM object, which loads, saves and measures one image and lends it out
 * through a shared-bitmap handle. Create builds the object around a locked global block that holds
 * this handle. Script calls arrive through Invoke and need the type information that
 * EnsureTypeInfo fetches on first use. The toolkit's int codes become HRESULTs in Report.
 * get_Bitmap fills the handle, whose notifications return to OnSharedBitmapNotify and raise the
 * change count.
 */
#include "toolkit/companion/companion.h"

#include "toolkit/include/mvfile.h"
#include "toolkit/include/mvuikern.h"
#include "toolkit/include/status_message.h"

#include <new>

using companion::Answer;

namespace {

HRESULT Report(int code)
{
    return code == kSuccess ? S_OK : RaiseStatus(code, __uuidof(IMEROCompanion), companion::kProgId);
}

// A BSTR may hold a null character, which would cut the path short and so name another file.
bool IsPath(BSTR text)
{
    // A null BSTR has length 0, so it is refused before wcslen could read it. "a.bmp", a null and
    // "x" count 7 against 5 and are refused too.
    return SysStringLen(text) > 0 && SysStringLen(text) == wcslen(text);
}

} // namespace

HRESULT CMEROCompanion::Create(REFIID iid, void** object) noexcept
{
    if (FAILED(Answer(object, nullptr)))
        return E_POINTER;
    // GHND memory is zeroed and movable, so its handle is no pointer. The lock taken here lasts as
    // long as the block, which keeps m_handle valid.
    HandleBlock block(GlobalAlloc(GHND, sizeof(SharedBitmapHandle)));
    void* const handle = block ? GlobalLock(block.get()) : nullptr;
    if (!handle)
        return E_OUTOFMEMORY;
    auto* const created = new (std::nothrow) CMEROCompanion(std::move(block), new (handle) SharedBitmapHandle);
    if (!created)
        return E_OUTOFMEMORY;
    // Takes over the count of 1 that the object starts with. Success goes 1, 2, 1 and leaves the
    // caller's reference; a refused interface goes from 1 to 0 and deletes the object.
    const companion::Reference<IMEROCompanion> creation(created);
    return created->QueryInterface(iid, object);
}

CMEROCompanion::CMEROCompanion(HandleBlock block, SharedBitmapHandle* handle)
    : m_handleBlock(std::move(block)), m_handle(handle)
{
}

// Members go in reverse order of declaration: the handle block before the image that it points to,
// and the module lock last.
CMEROCompanion::~CMEROCompanion() = default;

void CMEROCompanion::HandleBlockFree::operator()(HGLOBAL block) const
{
    GlobalUnlock(block);
    GlobalFree(block);
}

STDMETHODIMP CMEROCompanion::QueryInterface(REFIID iid, void** object)
{
    IUnknown* found = nullptr;
    // Both bases contain an IUnknown. COM identity demands the same pointer for every IUnknown
    // query, so one base answers for it.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IMEROCompanion))
        found = static_cast<IMEROCompanion*>(this);
    else if (iid == IID_ISupportErrorInfo)
        found = static_cast<ISupportErrorInfo*>(this);
    return companion::AnswerInterface(object, found);
}

STDMETHODIMP_(ULONG) CMEROCompanion::AddRef()
{
    return ++m_references;
}

STDMETHODIMP_(ULONG) CMEROCompanion::Release()
{
    // Kept in a local, because the member is gone after the delete.
    const ULONG remaining = --m_references;
    if (remaining == 0)
        delete this;
    return remaining;
}

STDMETHODIMP CMEROCompanion::GetTypeInfoCount(UINT* count)
{
    return Answer(count, 1);
}

STDMETHODIMP CMEROCompanion::GetTypeInfo(UINT index, LCID, ITypeInfo** info)
{
    if (FAILED(Answer(info, nullptr)))
        return E_POINTER;
    if (index != 0)
        return DISP_E_BADINDEX;
    const HRESULT result = EnsureTypeInfo();
    if (SUCCEEDED(result))
    {
        // This reference is the caller's; m_typeInfo keeps its own.
        m_typeInfo->AddRef();
        *info = m_typeInfo.get();
    }
    return result;
}

STDMETHODIMP CMEROCompanion::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    const HRESULT result = EnsureTypeInfo();
    return FAILED(result) ? result : m_typeInfo->GetIDsOfNames(names, count, ids);
}

// The type information calls the member through the dual interface, and turns the error information that a
// failure leaves into the caller's EXCEPINFO.
STDMETHODIMP CMEROCompanion::Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* arguments, VARIANT* value,
                                    EXCEPINFO* exception, UINT* badArgument)
{
    const HRESULT result = EnsureTypeInfo();
    return FAILED(result) ? result
                          : m_typeInfo->Invoke(static_cast<IMEROCompanion*>(this), id, kind, arguments, value,
                                               exception, badArgument);
}

STDMETHODIMP CMEROCompanion::InterfaceSupportsErrorInfo(REFIID iid)
{
    return iid == __uuidof(IMEROCompanion) ? S_OK : S_FALSE;
}

STDMETHODIMP CMEROCompanion::InitDialogs()
{
    return Report(InitDlgKernel(kInitAllColorSpaces));
}

STDMETHODIMP CMEROCompanion::Load(BSTR path)
{
    if (!IsPath(path))
        return Report(kErrorInvalidParameter);
    // A local record takes the result, so a failed load leaves m_image untouched.
    BitmapRecord loaded;
    const int code = LoadFile(path, &loaded, kBitmapRecordSize, 0, kOrderBgrOrGray, 0, nullptr);
    if (code == kSuccess)
        m_image.Reset(loaded);
    return Report(code);
}

STDMETHODIMP CMEROCompanion::Save(BSTR path)
{
    return Report(IsPath(path) ? SaveFile(path, m_image.Get()) : kErrorInvalidParameter);
}

// Each call refills the block, so the handle describes the current image. Without an image the
// answer is 0.
STDMETHODIMP CMEROCompanion::get_Bitmap(LONG* handle)
{
    *m_handle = {.image = m_image.Get(), .notify = &OnSharedBitmapNotify, .user = this};
    return Answer(handle, m_image->HoldsImage() ? HandleToLong(m_handleBlock.get()) : 0);
}

STDMETHODIMP CMEROCompanion::get_Width(LONG* width)
{
    return Answer(width, ShownSize().cx);
}

STDMETHODIMP CMEROCompanion::get_Height(LONG* height)
{
    return Answer(height, ShownSize().cy);
}

STDMETHODIMP CMEROCompanion::get_Pixel(LONG x, LONG y, LONG* color)
{
    if (FAILED(Answer(color, 0)))
        return E_POINTER;
    if (!m_image->HoldsImage())
        return Report(kErrorNoBitmap);
    // The limits are those of the image as shown; the conversion below then turns the point into a
    // stored row and column.
    const SIZE size = ShownSize();
    if (x < 0 || x >= size.cx || y < 0 || y >= size.cy)
        return Report(kErrorInvalidParameter);

    int row = y;
    int column = x;
    const int code = ConvertPointToBitmap(m_image.Get(), kViewTopLeft, &row, &column);
    return code == kSuccess ? Answer(color, GetPixelColor(m_image.Get(), row, column)) : Report(code);
}

STDMETHODIMP CMEROCompanion::get_ChangeCount(LONG* count)
{
    return Answer(count, m_changeCount);
}

STDMETHODIMP CMEROCompanion::get_BitsPerPixel(short* bits)
{
    return Answer(bits, m_image->bitsPerPixel);
}

int CALLBACK CMEROCompanion::OnSharedBitmapNotify(int code, SharedBitmapHandle* handle, void* user)
{
    if (code == kSharedChanged && user)
        ++static_cast<CMEROCompanion*>(user)->m_changeCount;
    return AnswerSharedBitmapCode(code, handle);
}

HRESULT CMEROCompanion::EnsureTypeInfo()
{
    if (m_typeInfo)
        return S_OK;
    ITypeInfo* info = nullptr;
    const HRESULT result = companion::GetTypeInfo(__uuidof(IMEROCompanion), &info);
    m_typeInfo.reset(info);
    return result;
}

SIZE CMEROCompanion::ShownSize() const
{
    // A transposed image stored as 640 by 480 is shown as 480 by 640.
    return m_image->IsTransposed() ? SIZE{m_image->height, m_image->width} : SIZE{m_image->width, m_image->height};
}
