/*
 * Loads a button's picture with its palette, draws the button's frame, and turns clicks into
 * drop-down and toggle notifications. The colour table of the bitmap becomes m_imagePalette, which
 * SelectButtonPalette later selects for drawing. Keyboard and mouse handlers update the click
 * state before the base class or the default procedure acts on the input. HandleClick then sends
 * the notifications, with m_inClick keeping a second click out while the first is being handled.
 */
#include "framework/controls/bitmap_button.h"

#include "platform/scoped.h"
#include "platform/ui/application.h"

#include <array>

namespace {

std::vector<COLORREF> ReadColorTable(HBITMAP section)
{
    // GetDIBColorTable reads from the section selected into a device context, so a small memory
    // one is made for it. A bitmap above 8 bits has no table: the count is 0 and the list stays
    // empty.
    const CMemoryDC dc(nullptr, {1, 1});
    const auto selected = dc.Select(section);
    std::array<RGBQUAD, 256> table;
    const UINT count = GetDIBColorTable(dc, 0, table.size(), table.data());

    std::vector<COLORREF> colors;
    for (const RGBQUAD& entry : std::span(table).first(count))
        colors.push_back(RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue));
    return colors;
}

} // namespace

bool CMVBitmapButton::LoadPaletteBitmap(HINSTANCE module, UINT resourceId, CBitmap& bitmap, CPalette& palette)
{
    // LR_CREATEDIBSECTION keeps the resource's own colour table; without it the bitmap would be
    // converted to suit the display.
    bitmap.Reset(static_cast<HBITMAP>(LoadImageW(module ? module : AfxGetInstanceHandle(), MAKEINTRESOURCEW(resourceId),
                                                 IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    palette = bitmap ? CPalette(ReadColorTable(bitmap)) : CPalette();
    return bitmap != nullptr;
}

bool CMVBitmapButton::LoadButtonImages(HINSTANCE module, UINT resourceId, bool resize, COLORREF mask)
{
    // The old images go before loading starts, so a failed load does not leave them on show.
    m_images.Reset();
    Invalidate();
    CBitmap bitmap;
    BITMAP info;
    if (!LoadPaletteBitmap(module, resourceId, bitmap, m_imagePalette) || !GetObjectW(bitmap, sizeof(info), &info))
        return false;

    // In true color, so that the colors meet a palette only when they are drawn through the right one.
    const bool masked = mask != CLR_NONE;
    m_images.Reset(ImageList_Create(info.bmWidth, info.bmHeight, ILC_COLOR24 | (masked ? ILC_MASK : 0), 1, 0));
    if ((masked ? ImageList_AddMasked(m_images, bitmap, mask) : ImageList_Add(m_images, bitmap, nullptr)) == -1)
        return false;
    if (resize)
        SizeToImage();
    return true;
}

CPaletteSelection CMVBitmapButton::SelectButtonPalette(const CDC& dc) const
{
    return dc.SelectPalette(m_imagePalette, true);
}

void CMVBitmapButton::DrawBackground(const CDC& dc, UINT state, CRect rect) const
{
    UINT look = 0;
    // The first match wins: a checked button looks pushed even when disabled, and the focus frame
    // appears only if no other state applies. That frame takes one pixel on each side, so a 24 x
    // 24 button keeps 22 x 22.
    if (IsChecked() || (IsPressed() && HasDropDownPart()))
        look = DFCS_PUSHED;
    else if (IsPressed() || (state & ODS_SELECTED))
        look = DFCS_CHECKED;
    else if (state & ODS_DISABLED)
        look = DFCS_INACTIVE;
    else if (state & ODS_FOCUS)
    {
        dc.Draw3dRect(rect, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        rect = rect.Inflated(-1, -1);
    }
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | look);
}

bool CMVBitmapButton::HandleClick()
{
    // A notification handler may cause another click before it returns. That one ends here with
    // true and sends nothing.
    if (m_inClick)
        return true;
    const ScopedValue inClick(m_inClick, true);
    if (HasDropDownPart())
    {
        SendNotify(kButtonNotifyDropDown);
        UpdateClickState();
    }
    if (IsToggleButton())
        SendNotify(kButtonNotifyToggle);
    return false;
}

LRESULT CMVBitmapButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool isKey = message == WM_KEYDOWN || message == WM_KEYUP;
    // Swallowed before the base class sees them, so keys can't start a click during another one or
    // on a disabled button.
    if (isKey && (m_inClick || !IsButtonEnabled()))
        return 0;
    if (message == WM_KEYDOWN)
        OnKeyDown(wParam);
    const LRESULT result = COXBitmapButton::WindowProc(message, wParam, lParam);
    if (message == WM_KEYUP)
        OnKeyUp(wParam);
    return result;
}

void CMVBitmapButton::OnKeyDown(UINT key)
{
    // Holding the space bar repeats WM_KEYDOWN; once the button is pressed, the repeats leave the
    // click state alone.
    if (key == VK_RETURN || (key == VK_SPACE && !IsPressed()))
        UpdateClickState();
}

void CMVBitmapButton::OnKeyUp(UINT key)
{
    // A press that ended without a click must not leave the drop-down part down.
    if (key == VK_SPACE && HasDropDownPart() && Send(BM_GETSTATE) != BST_PUSHED)
        SetButtonState(GetButtonState() & ~kButtonPressed);
}

void CMVBitmapButton::OnLButtonUp(UINT, CPoint point)
{
    if (!IsButtonEnabled())
        return;
    // Must come before Default, which is where the button control raises the click. A release
    // outside the button, or without a press, updates nothing.
    if (!m_inClick && ClientRect().Contains(point) && (Send(BM_GETSTATE) & BST_PUSHED))
        UpdateClickState();
    Default();
}
