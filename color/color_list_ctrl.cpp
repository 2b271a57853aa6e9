#include "color/color_list_ctrl.h"

#include "platform/scoped.h"
#include "resources/dialogs/color_picker_ids.h"

namespace {

constexpr wchar_t kClassName[] = L"MVColorListClass";
constexpr UINT_PTR kHoverTimer = 10;
constexpr UINT kHoverIntervalMs = 100;
constexpr UINT kToolId = 1;
constexpr int kToolTipDelayMs = 10;
constexpr int kToolTipShowMs = 60000;
constexpr int kScrollMargin = 3;
constexpr size_t kMaxPaletteEntries = 256;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::wstring DescribeColor(COLORREF color)
{
    return L"RGB: " + std::to_wstring(GetRValue(color)) + L", " + std::to_wstring(GetGValue(color)) + L", " +
           std::to_wstring(GetBValue(color));
}

} // namespace

bool CMVColorListCtrl::Create(const wchar_t* windowName, const CRect& rect, CWnd* parent, int id)
{
    return parent &&
           AfxRegisterClass(kClassName, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                            LoadIconW(nullptr, IDI_APPLICATION)) &&
           CreateEx(WS_EX_STATICEDGE, kClassName, windowName, WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect, *parent, id);
}

bool CMVColorListCtrl::OnAttach()
{
    if (!CMVScrollWnd::OnAttach())
        return false;
    EnableSmoothScrolling(true);
    m_ownCursor = LoadModuleCursor(IDC_COLOR_DRAG);
    RecalcLayout();
    SetTimer(m_hWnd, kHoverTimer, kHoverIntervalMs, nullptr);
    EnableTooltip(true);
    return true;
}

void CMVColorListCtrl::EnableTooltip(bool enable)
{
    if (!enable)
        m_toolTip.DestroyWindow();
    else if (!m_toolTip && m_toolTip.Create(m_hWnd, kToolId, ToolRect(), L"RGB:"))
    {
        m_toolTip.SetDelayTime(TTDT_INITIAL, kToolTipDelayMs);
        m_toolTip.SetDelayTime(TTDT_AUTOPOP, kToolTipShowMs);
    }
}

// The colors

bool CMVColorListCtrl::SetColors(std::span<const COLORREF> colors, int first)
{
    if (first < 0 || first > GetCount())
        return false;
    std::vector<COLORREF> result = m_colors; // `colors` may be a view of our own.
    result.resize(std::max(result.size(), first + colors.size()));
    std::ranges::copy(colors, result.begin() + first);
    m_colors = std::move(result);
    RefreshAfterEdit();
    return true;
}

bool CMVColorListCtrl::InsertColor(COLORREF color, int index)
{
    if (index < 0 || index > GetCount())
        return false;
    m_colors.insert(m_colors.begin() + index, color);
    RefreshAfterEdit();
    return true;
}

bool CMVColorListCtrl::DeleteColor(int index)
{
    if (!IsIndex(index))
        return false;
    m_colors.erase(m_colors.begin() + index);
    RefreshAfterEdit();
    return true;
}

void CMVColorListCtrl::DeleteAll()
{
    m_colors.clear();
    RefreshAfterEdit();
}

bool CMVColorListCtrl::SetCount(int count)
{
    if (count < 0)
        return false;
    if (count != GetCount())
    {
        m_colors.resize(count, kBlack);
        RefreshAfterEdit();
    }
    return true;
}

void CMVColorListCtrl::RefreshAfterEdit()
{
    if (IsPaletteDisplay())
        m_palette = CPalette(std::span(m_colors).first(std::min(m_colors.size(), kMaxPaletteEntries)));
    ClearSelection();
    RecalcLayout();
    Invalidate();
    SendNotify(kColorListContentsChanged);
}

std::optional<COLORREF> CMVColorListCtrl::GetColor(int index) const
{
    return IsIndex(index) ? std::optional(m_colors[index]) : std::nullopt;
}

std::optional<int> CMVColorListCtrl::FindColor(const ColorListFindRequest& request) const
{
    const int step = request.direction == ColorListFindRequest::kForward ? 1 : -1;
    for (int index = request.start; IsIndex(index); index += step)
    {
        if (m_colors[index] == request.color)
            return index;
    }
    return std::nullopt;
}

// The selection

bool CMVColorListCtrl::IsSelected(int index) const
{
    return std::ranges::find(m_selection, index) != m_selection.end();
}

bool CMVColorListCtrl::SelectColor(int index)
{
    if (index != kNone && !IsIndex(index))
        return false;
    return SetSelection({&index, index == kNone ? 0u : 1u});
}

bool CMVColorListCtrl::SetSelection(std::span<const int> indices)
{
    m_selection.clear();
    Invalidate();
    for (const int index : indices)
    {
        if (!IsIndex(index))
            return false;
        m_selection.push_back(index);
        BringIntoView(index);
    }
    UpdateWindow(m_hWnd);
    SendNotify(kColorListSelChanged);
    return true;
}

void CMVColorListCtrl::ClearSelection()
{
    m_hover = kNone;
    m_selection.clear();
}

void CMVColorListCtrl::BringIntoView(int index)
{
    const CRect client = ClientRect();
    const CRect cell = CellRect(index);
    if (!client.Contains(cell.TopLeft()) || !client.Contains(cell.BottomRight()))
        ScrollToAnchoredPosition(ContentRect(index).TopLeft() - CPoint(0, kScrollMargin));
}

// Layout and painting

void CMVColorListCtrl::SetCellSize(int width, int height, int gap)
{
    m_cellSize = {std::max(width, 1), std::max(height, 1)};
    m_gap = std::max(gap, 0);
    RecalcLayout();
    Invalidate();
}

void CMVColorListCtrl::RecalcLayout()
{
    if (m_inLayout || !m_hWnd)
        return;
    const ScopedValue inLayout(m_inLayout, true);

    // The scroll bar may come or go, and the grid then has to be laid out once more in the width that is left.
    const CSize pitch = Pitch();
    for (int pass = 0, width = -1; pass < 2 && width != ClientRect().Width(); ++pass)
    {
        width = ClientRect().Width();
        m_columns = std::max<int>(width / pitch.cx, 1);
        m_leftMargin = std::max<int>((width - m_columns * pitch.cx + m_gap) / 2, 0);
        const int rows = (GetCount() + m_columns - 1) / m_columns;
        SetScrollSizes(MM_TEXT, {rows ? m_columns * pitch.cx : 0, rows * pitch.cy});
    }
    m_toolTip.SetToolRect(ToolRect());
}

void CMVColorListCtrl::OnSize(CSize size)
{
    CMVScrollWnd::OnSize(size);
    RecalcLayout();
    Invalidate();
}

CRect CMVColorListCtrl::ContentRect(int index) const
{
    return {{m_leftMargin + Pitch().cx * (index % m_columns), m_gap / 2 + Pitch().cy * (index / m_columns)},
            m_cellSize};
}

CRect CMVColorListCtrl::CellRect(int index) const
{
    return ContentRect(index).Moved(-GetDeviceScrollPosition());
}

int CMVColorListCtrl::HitTest(CPoint point) const
{
    const CPoint inContent = point + GetDeviceScrollPosition();
    for (int index = 0; index < GetCount(); ++index)
    {
        if (ContentRect(index).Contains(inContent))
            return index;
    }
    return kNone;
}

void CMVColorListCtrl::InvalidateCell(int index) const
{
    const CRect cell = CellRect(index);
    if (index != kNone)
        InvalidateRect(m_hWnd, &cell, FALSE);
}

void CMVColorListCtrl::OnPaint()
{
    const CPaintDC dc(m_hWnd);
    const auto palette = dc.SelectPalette(m_palette, true);
    const CPoint scrolled = GetDeviceScrollPosition();
    for (int index = 0; index < GetCount(); ++index)
    {
        const CRect cell = ContentRect(index).Moved(-scrolled);
        if (!cell.Intersection(dc.UpdateRect()).IsEmpty())
            DrawCell(dc, index, cell);
    }
}

void CMVColorListCtrl::DrawCell(const CDC& dc, int index, const CRect& rect) const
{
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const CRect inside = rect.Inflated(-1, -1);
    dc.FillSolidRect(inside, PaletteRelative(m_colors[index]));
    if (IsSelected(index))
    {
        dc.Draw3dRect(rect, kWhite, kWhite);
        dc.Draw3dRect(inside, shadow, light);
    }
    else if (index == m_hover)
        dc.Draw3dRect(rect, light, shadow);
    else
        dc.Draw3dRect(rect, kBlack, kBlack);
}

// The pointer

bool CMVColorListCtrl::PreTranslateMessage(MSG& message)
{
    // The tip hears of a move before OnMouseMove does, and once told of one it shows soon after, even if it is then
    // deactivated; so over no cell it has to be inactive already, or it shows an empty box.
    if (message.message == WM_MOUSEMOVE && message.hwnd == m_hWnd)
        m_toolTip.Activate(HitTest(CPoint::FromLParam(message.lParam)) != kNone);
    m_toolTip.RelayEvent(message);
    return CMVScrollWnd::PreTranslateMessage(message);
}

LRESULT CMVColorListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDBLCLK && !m_selection.empty())
        SendNotify(kColorListDoubleClick);
    else if (message == WM_PALETTECHANGED)
        FollowPaletteChange(m_hWnd, m_palette, reinterpret_cast<HWND>(wParam));
    return CMVScrollWnd::WindowProc(message, wParam, lParam);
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

// Dragging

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
