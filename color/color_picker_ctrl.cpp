/*
 * Keeps one color for a button, paints it as a framed swatch, and lets a click replace it through
 * a dialog. The click first asks the parent, then opens the Color Picker, or the system dialog
 * when the picker has nothing to offer or fails. A color from SetColor or the system dialog passes
 * through StoreColor, which snaps and repaints, while one from the picker is stored directly. Both
 * ways end in NotifyParent, so the parent hears the color as it was stored.
 */
#include "color/color_picker_ctrl.h"

#include "color/color_picker_dlg.h"
#include "platform/ui/common_dialogs.h"

CMVColorPickerCtrl::CMVColorPickerCtrl()
{
    // What a color control without an id reports to the button becomes the button's own report.
    MapNotify(0, kColorPickerChanged,
              [this](NMHDR& header) { SetColor(reinterpret_cast<ColorPickerNotify&>(header).color); });
}

bool CMVColorPickerCtrl::OnAttach()
{
    ModifyStyle(0, WS_TABSTOP);
    return true;
}

LRESULT CMVColorPickerCtrl::SetColor(COLORREF color)
{
    StoreColor(color);
    return NotifyParent();
}

void CMVColorPickerCtrl::StoreColor(COLORREF color)
{
    PALETTEENTRY entry;
    // GetPaletteEntries returns the number of entries it read, so a failed lookup gives 0 and the
    // color stays unsnapped. With a palette of only black and white, RGB(250, 250, 250) is stored
    // as RGB(255, 255, 255).
    if (m_snapToPalette && GetPaletteEntries(m_palette, GetNearestPaletteIndex(m_palette, color), 1, &entry))
        color = RGB(entry.peRed, entry.peGreen, entry.peBlue);
    m_color = color;
    RedrawNow(false);
}

LRESULT CMVColorPickerCtrl::NotifyParent()
{
    // The record lives only for the length of the call, so a handler has to copy what it wants to
    // keep.
    ColorPickerNotify record{{}, m_color};
    return SendNotify(kColorPickerChanged, record.header);
}

void CMVColorPickerCtrl::SetPalette(HPALETTE preferred, HPALETTE other)
{
    // With neither palette given, the earlier copy stays for painting, but snapping stops.
    if (preferred || other)
        m_palette = CPalette(GetPaletteColors(preferred ? preferred : other));
    m_snapToPalette = preferred != nullptr;
    if (m_snapToPalette)
        SetColor(m_color);
}

bool CMVColorPickerCtrl::HandleClick()
{
    if (SendNotify(kButtonNotifyDropDown) == 0)
        OnDropDownAction();
    RedrawNow();
    return false;
}

void CMVColorPickerCtrl::OnDropDownAction()
{
    // The same toggle before and after the dialog: a button at rest looks pressed while the dialog
    // is up.
    SetButtonState(GetButtonState() ^ kButtonPressed);
    ChooseColor();
    SetButtonState(GetButtonState() ^ kButtonPressed);
}

void CMVColorPickerCtrl::ChooseColor()
{
    const DWORD offered = CMVColorPickerDlg::AvailableFlags();
    if (offered == 0)
        return ChooseStandardColor();

    ColorDlgParams params{
        .color = m_color,
        .colorSpace = m_lastSpace,
        .colorModel = m_lastModel,
        .palette = m_snapToPalette ? m_palette.Get() : nullptr,
        .flags = COLOR_SHOW_OLDCOLOR | COLOR_SHOW_NEWCOLOR | COLOR_SHOW_NAME | offered,
    };
    CMVColorPickerDlg dialog(this);
    const INT_PTR result = dialog.SetParams(&params) == kSuccess ? dialog.DoModal() : CDialog::kFailed;
    if (result == IDCANCEL)
        return;
    if (result != IDOK)
        return ChooseStandardColor();

    dialog.GetParams(&params);
    // No snapping here, since under a preferred palette the dialog was given that palette to pick
    // from. HandleClick repaints afterwards.
    m_color = params.color;
    m_lastSpace = params.colorSpace;
    m_lastModel = params.colorModel;
    NotifyParent();
}

void CMVColorPickerCtrl::ChooseStandardColor()
{
    // The Color Picker also fails when its owner goes away or the program quits, and then nobody wants another dialog.
    MSG quit;
    // PM_NOREMOVE leaves the quit message for the message loops that still have to end.
    if (!m_hWnd || PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        return;
    if (const auto color = ChooseSystemColor(RGB(0, 0, 0)))
        SetColor(*color);
}

CPaletteSelection CMVColorPickerCtrl::SelectButtonPalette(const CDC& dc) const
{
    return m_palette ? dc.SelectPalette(m_palette, true) : CMVBitmapButton::SelectButtonPalette(dc);
}

void CMVColorPickerCtrl::DrawFace(const CDC& dc, UINT state, const CRect& rect) const
{
    DrawSwatch(dc, state, rect.Inflated(-m_imageMargins.cx, -m_imageMargins.cy));
}

void CMVColorPickerCtrl::DrawSwatch(const CDC& dc, UINT state, const CRect& rect) const
{
    dc.Draw3dRect(rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    if (m_color != kNoColor && !(state & ODS_DISABLED))
        dc.FillSolidRect(rect.Inflated(-1, -1), PaletteRelative(m_color));
}

LRESULT CMVColorPickerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PALETTECHANGED)
        FollowPaletteChange(m_hWnd, m_palette, reinterpret_cast<HWND>(wParam));
    return CMVBitmapButton::WindowProc(message, wParam, lParam);
}
