// The accessors that do more than store a value. Those of the images are in bitmap_properties.cpp.

#include "automation/raster_dlg_clr.h"

#include "platform/ui/text.h"

#include <olectl.h>

STDMETHODIMP CMERORasterDlgClr::put_UserPaletteCount(short count)
{
    m_values.userPaletteCount = count;
    m_values.userPalette.clear();
    return Guard(S_OK, [&] {
        m_values.userPalette.resize(std::max<int>(count, 0));
        return S_OK;
    });
}

STDMETHODIMP CMERORasterDlgClr::put_UserPalette(short index, OLE_COLOR color)
{
    if (index < 0 || index >= std::ssize(m_values.userPalette))
        return ReportResult(kErrorInvalidParameter);
    COLORREF& entry = m_values.userPalette[index];
    const HRESULT result = PutColor(entry, color);
    entry = RGB(GetRValue(entry), GetGValue(entry), GetBValue(entry));
    return result;
}

HRESULT CMERORasterDlgClr::PutColor(COLORREF& property, OLE_COLOR color)
{
    COLORREF translated = 0;
    if (FAILED(OleTranslateColor(color, nullptr, &translated)))
        return ReportResult(kErrorInvalidParameter);
    property = translated;
    return S_OK;
}

STDMETHODIMP CMERORasterDlgClr::put_ItemsCount(short count)
{
    if (count < 0 || m_dialogOpen)
        return ReportResult(kErrorInvalidParameter);
    const bool resized = m_items.Resize(count);
    ForgetStaleSharedImage();
    return ReportResult(resized ? kSuccess : kErrorNoMemory);
}

HRESULT CMERORasterDlgClr::GetItemText(int index, HalftoneItems::TextKind kind, BSTR* text) const
{
    if (FAILED(ReturnValue(text, nullptr)))
        return E_POINTER;
    if (!m_items.HasIndex(index))
        return ReportResult(kErrorInvalidParameter);
    const char* const stored = m_items.GetText(index, kind);
    if (!stored)
        return S_OK;
    *text = Guard(BSTR{}, [&] { return SysAllocString(FromAnsi(stored).c_str()); });
    return ReportResult(*text ? kSuccess : kErrorNoMemory);
}

HRESULT CMERORasterDlgClr::PutItemText(int index, HalftoneItems::TextKind kind, BSTR text)
{
    if (!m_items.HasIndex(index))
        return ReportResult(kErrorInvalidParameter);
    return ReportResult(Guard(kErrorNoMemory, [&] {
        m_items.SetText(index, kind, ToAnsi({text, SysStringLen(text)}));
        return kSuccess;
    }));
}
