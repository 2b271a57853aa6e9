/*
 * Shows a list of colors as a grid of equal cells that scrolls up and down, with a selection, a
 * hover frame and a tooltip. The methods that edit the colors finish in RefreshAfterEdit, which
 * brings the palette, selection and layout into line before it tells the owner. Cell positions are
 * not stored: ContentRect works them out from the column count and left margin that RecalcLayout
 * sets, and painting, hit testing and scrolling all rely on it. The selection holds indices, not
 * colors, so an edit drops it.
 */
#include "color/color_list_ctrl.h"

#include "platform/scoped.h"
#include "resources/dialogs/color_picker_ids.h"

namespace {

constexpr wchar_t kClassName[] = L"MVColorListClass";
constexpr UINT kHoverIntervalMs = 100;
constexpr UINT kToolId = 1;
constexpr int kToolTipDelayMs = 10;
constexpr int kToolTipShowMs = 60000;
constexpr int kScrollMargin = 3;
constexpr size_t kMaxPaletteEntries = 256;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

bool CMVColorListCtrl::Create(const wchar_t* windowName, const CRect& rect, CWnd* parent, int id)
{
    // Without CS_DBLCLKS Windows would send no WM_LBUTTONDBLCLK, which WindowProc turns into a
    // notification.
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

// Enabling again while the tooltip exists changes nothing.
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
    // A start equal to the count is allowed and appends; a larger one would leave a gap.
    if (first < 0 || first > GetCount())
        return false;
    std::vector<COLORREF> result = m_colors; // `colors` may be a view of our own.
    // Overwrites and grows in one go: three colors put at 4 in a list of five make max(5, 7) = 7,
    // so one is replaced and two are new.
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
    // An unchanged count keeps the selection and sends no notification. Otherwise new entries are
    // black, and shrinking drops colors from the end.
    if (count != GetCount())
    {
        m_colors.resize(count, kBlack);
        RefreshAfterEdit();
    }
    return true;
}

// The notification goes last, so that its handler finds the new state complete. The selection is
// cleared here without a kColorListSelChanged.
void CMVColorListCtrl::RefreshAfterEdit()
{
    // Colors past the first 256 get no palette entry of their own.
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

std::optional<int> CMVColorListCtrl::FindColor(COLORREF color) const
{
    const auto found = std::ranges::find(m_colors, color);
    // Of equal colors, the first one's index is returned.
    return found == m_colors.end() ? std::nullopt : std::optional(static_cast<int>(found - m_colors.begin()));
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
    // kNone passes an empty span, which clears the selection and still notifies.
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
    // Paints the new selection at once, before the owner's handler runs.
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

void CMVColorListCtrl::RecalcLayout()
{
    // Before there is a window there is no width to fill; OnAttach does the first layout.
    if (m_inLayout || !m_hWnd)
        return;
    // SetScrollSizes can resize the client area, and OnSize would then call back into here.
    const ScopedValue inLayout(m_inLayout, true);

    // The scroll bar may come or go, and the grid then has to be laid out once more in the width that is left.
    const CSize pitch = Pitch();
    // The width of -1 makes sure of the first pass. The second runs only if the client width has
    // changed, and the limit of two stops a bar that comes and goes from looping forever.
    for (int pass = 0, width = -1; pass < 2 && width != ClientRect().Width(); ++pass)
    {
        width = ClientRect().Width();
        m_columns = std::max<int>(width / pitch.cx, 1);
        // Centers the grid; the gap is added back because none is needed after the last column.
        // With a width of 100, a pitch of 18 and a gap of 2, five columns leave (100 - 90 + 2) / 2
        // = 6.
        m_leftMargin = std::max<int>((width - m_columns * pitch.cx + kGap) / 2, 0);
        // Rounds up: 11 colors in 5 columns take 15 / 5 = 3 rows, and no colors take none.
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

// Cells run row by row, in coordinates that ignore scrolling: with 5 columns, index 7 is in column
// 2 of row 1, both counted from 0.
CRect CMVColorListCtrl::ContentRect(int index) const
{
    return {{m_leftMargin + Pitch().cx * (index % m_columns), kGap / 2 + Pitch().cy * (index / m_columns)}, kCellSize};
}

CRect CMVColorListCtrl::CellRect(int index) const
{
    return ContentRect(index).Moved(-GetDeviceScrollPosition());
}

int CMVColorListCtrl::HitTest(CPoint point) const
{
    // The point is in client coordinates. One that falls in a gap between cells hits nothing.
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
    // No erasing is needed, since DrawCell covers the whole cell.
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

// The selection wins over hovering: a selected cell has a white frame with a sunken edge inside
// it, over the fill, while a hovered one only has a raised frame.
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

// Messages

LRESULT CMVColorListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A double click counts only while something is selected, and both messages still go on to the
    // base class.
    if (message == WM_LBUTTONDBLCLK && !m_selection.empty())
        SendNotify(kColorListDoubleClick);
    else if (message == WM_PALETTECHANGED)
        FollowPaletteChange(m_hWnd, m_palette, reinterpret_cast<HWND>(wParam));
    return CMVScrollWnd::WindowProc(message, wParam, lParam);
}
