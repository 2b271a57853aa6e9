#include "toolkit/companion/companion.h"

#include "platform/com/error_info.h"
#include "platform/com/registrar.h"
#include "toolkit/include/mvfile.h"
#include "toolkit/include/mvuikern.h"

namespace {

constexpr UINT kRegistrarScript = 101;

HRESULT Report(int code)
{
    return code == kSuccess ? S_OK : RaiseStatus(code, __uuidof(IMEROCompanion), L"MERO.Companion");
}

// A BSTR may hold a null character, which would cut the path short and so name another file.
bool IsPath(BSTR text)
{
    return SysStringLen(text) > 0 && SysStringLen(text) == wcslen(text);
}

} // namespace

HRESULT CMEROCompanion::UpdateRegistry(bool install)
{
    return RunRegistrarResource(kRegistrarScript, {{L"CLSID", GuidWithoutBraces(__uuidof(MEROCompanion))}}, install);
}

IUnknown* CMEROCompanion::FindInterface(REFIID iid)
{
    return FindAmong<IMEROCompanion, IDispatch, ISupportErrorInfo>(this, iid);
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

STDMETHODIMP CMEROCompanion::get_Bitmap(LONG* handle)
{
    *m_handle = {.image = m_image.Get(), .notify = &OnSharedBitmapNotify, .user = this};
    return ReturnValue(handle, m_image->HoldsImage() ? HandleToLong(m_handle.Handle()) : 0);
}

STDMETHODIMP CMEROCompanion::get_Pixel(LONG x, LONG y, LONG* color)
{
    if (FAILED(ReturnValue(color, 0)))
        return E_POINTER;
    if (!m_image->HoldsImage())
        return Report(kErrorNoBitmap);
    const SIZE size = ShownSize();
    if (x < 0 || x >= size.cx || y < 0 || y >= size.cy)
        return Report(kErrorInvalidParameter);

    int row = y;
    int column = x;
    const int code = ConvertPointToBitmap(m_image.Get(), kViewTopLeft, &row, &column);
    return code == kSuccess ? ReturnValue(color, GetPixelColor(m_image.Get(), row, column)) : Report(code);
}

int CALLBACK CMEROCompanion::OnSharedBitmapNotify(int code, SharedBitmapHandle* handle, void* user)
{
    if (code == kSharedChanged && user)
        ++static_cast<CMEROCompanion*>(user)->m_changeCount;
    return AnswerSharedBitmapCode(code, handle);
}

SIZE CMEROCompanion::ShownSize() const
{
    return m_image->IsTransposed() ? SIZE{m_image->height, m_image->width} : SIZE{m_image->width, m_image->height};
}
