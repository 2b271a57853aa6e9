// How the color list answers the pointer: the cell under it is lit and named in the tool tip, a press selects (several
// cells with Ctrl and Shift), and a move with the button down drags the selection.

#include "color/color_list_ctrl.h"

namespace {

std::wstring DescribeColor(COLORREF color)
{
    return L"RGB: " + std::to_wstring(GetRValue(color)) + L", " + std::to_wstring(GetGValue(color)) + L", " +
           std::to_wstring(GetBValue(color));
}

} // namespace

bool CMVColorListCtrl::PreTranslateMessage(MSG& message)
{
    // The tip hears of a move before OnMouseMove does, and once told of one it shows soon after, even if it is then
    // deactivated; so over no cell it has to be inactive already, or it shows an empty box.
    if (message.message == WM_MOUSEMOVE && message.hwnd == m_hWnd)
        m_toolTip.Activate(HitTest(CPoint::FromLParam(message.lParam)) != kNone);
    m_toolTip.RelayEvent(message);
    return CMVScrollWnd::PreTranslateMessage(message);
}

void CMVColorListCtrl::OnMouseMove(UINT keys, CPoint point)
{
    const int hit = HitTest(point);
    if (hit != kNone && hit != m_hover)
    {
        SetHover(hit);
        m_toolTip.SetToolText(DescribeColor(m_colors[hit]));
        SendNotify(kColorListHover);
    }
    m_toolTip.Activate(hit != kNone);

    // Until the drag starts we hold no capture, so the button may have come up over another window.
    if (!(keys & MK_LBUTTON) && !HasCapture())
        m_armedAt.reset();

    if (!IsWindowVisible(m_hWnd))
        EndDrag();
    else if (m_armedAt && m_dragEnabled && (HasCapture() || point != *m_armedAt))
        DragMove();
}

void CMVColorListCtrl::SetHover(int index)
{
    InvalidateCell(std::exchange(m_hover, index));
    InvalidateCell(m_hover);
}

void CMVColorListCtrl::OnTimer(UINT_PTR id)
{
    if (id != kHoverTimer)
        CMVScrollWnd::OnTimer(id);
    else if (m_hover != kNone && !IsSelected(m_hover) && !CellRect(m_hover).Contains(CursorPosition()))
        SetHover(kNone);
}

void CMVColorListCtrl::OnLButtonDown(UINT keys, CPoint point)
{
    const int hit = HitTest(point);
    if (hit == kNone)
        return;
    PressCell(hit, m_multiSelect ? keys : 0, point);
    Invalidate(false);
    SendNotify(kColorListSelChanged);
}

void CMVColorListCtrl::PressCell(int index, UINT keys, CPoint point)
{
    const auto arm = [&](bool dropReorders) {
        m_armedAt = point;
        m_dropReorders = dropReorders;
    };
    if (keys & MK_CONTROL)
    {
        if (!IsSelected(index))
            m_selection.push_back(index);
        arm(false);
    }
    if ((keys & MK_SHIFT) && m_selection.size() == 1 && m_selection.front() != index)
    {
        SelectRangeTo(index);
        arm(false);
    }
    if (keys & (MK_CONTROL | MK_SHIFT))
        return;

    // The first press on a selected cell keeps the selection, so that all of it can be dragged.
    m_secondPress = m_multiSelect && IsSelected(index) && !m_secondPress;
    if (!m_secondPress)
        m_selection = {index};
    arm(!m_secondPress);
}

void CMVColorListCtrl::SelectRangeTo(int index)
{
    const int step = index > m_selection.back() ? 1 : -1;
    while (m_selection.back() != index)
        m_selection.push_back(m_selection.back() + step);
}

void CMVColorListCtrl::OnLButtonUp(UINT, CPoint point)
{
    const bool dragged = HasCapture();
    EndDrag();
    if (dragged && m_dropReorders && m_reorderAllowed)
        DropAt(point);
}

void CMVColorListCtrl::OnRButtonUp(UINT, CPoint)
{
    SendNotify(kColorListRButtonUp);
}

void CMVColorListCtrl::DragMove()
{
    if (!HasCapture())
    {
        SetCapture(m_hWnd);
        SetDragCursor(nullptr);
    }
    SendNotify(kColorListDragging);
}

void CMVColorListCtrl::SetDragCursor(HCURSOR cursor)
{
    if (!HasCapture())
        return;
    // Shown before the previous copy is destroyed, which Windows would refuse while that is on the screen.
    CCursor copy(cursor ? static_cast<HCURSOR>(CopyImage(cursor, IMAGE_CURSOR, 0, 0, 0)) : nullptr);
    SetCursor(copy ? copy : m_ownCursor);
    m_dragCursor = std::move(copy);
}

void CMVColorListCtrl::EndDrag()
{
    m_armedAt.reset();
    if (!HasCapture())
        return;
    SetSystemCursorShape(IDC_ARROW);
    m_dragCursor.Reset();
    ReleaseCapture();
    SendNotify(kColorListDragEnded);
}

void CMVColorListCtrl::DropAt(CPoint point)
{
    if (!ClientRect().Contains(point) || m_selection.empty())
        return;
    const int source = m_selection.front();
    const int hit = HitTest(point);
    const int target = hit == kNone ? GetCount() - 1 : hit;
    const COLORREF color = m_colors[source];
    DeleteColor(source);
    InsertColor(color, target);
    SelectColor(target);
}
