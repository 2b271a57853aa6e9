/*
 * Keeps the size, zoom and scroll position of a content in step with the window's scroll bars.
 * Logical sizes pass through a GDI mapping to become device pixels, from which UpdateBars derives
 * the scroll range. Scroll messages, keys and the wheel end in OnScrollBy, which clamps to that
 * range before MoveContent shifts the pixels. Zooming takes the anchor point before the scale
 * changes and scrolls back to it afterwards.
 */
#include "framework/viewers/scroll_wnd.h"

#include "framework/viewers/pointer_input.h"
#include "platform/scoped.h"

#include <cstdlib>

namespace {

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 1000;
constexpr int kExtentScale = 1000; // gives a 1:1 mapping room to be scaled exactly
constexpr int kSmallestRubberBand = 8;
constexpr int kSmoothPageSteps = 12;
constexpr DWORD kSmoothStepTime = 10;

// Lets a parent that lays out scroll bars itself say how large the client area will be.
constexpr UINT kRecalcParentMessage = 0x368;

int Along(int bar, CSize size)
{
    return bar == SB_HORZ ? size.cx : size.cy;
}

int Along(int bar, CPoint point)
{
    return bar == SB_HORZ ? point.x : point.y;
}

CPoint Toward(int bar, int distance)
{
    return bar == SB_HORZ ? CPoint(distance, 0) : CPoint(0, distance);
}

CPoint Corner(CSize size)
{
    return {size.cx, size.cy};
}

CSize Extent(CPoint corner)
{
    return {std::abs(corner.x), std::abs(corner.y)};
}

CPoint Clamp(CPoint position, CSize range)
{
    // The range must not be negative, or std::clamp is undefined; GetScrollRange yields 0 where
    // nothing scrolls.
    return {std::clamp(position.x, 0L, range.cx), std::clamp(position.y, 0L, range.cy)};
}

CSize OrTenthOf(CSize size, CSize whole)
{
    return {size.cx ? size.cx : whole.cx / 10, size.cy ? size.cy : whole.cy / 10};
}

bool IsKeyDown(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

// Sizes and zoom

void CMVScrollWnd::SetUpMapping(const CDC& dc, int zoom) const
{
    // The chosen mode sets its own extents first. They survive the switch to MM_ANISOTROPIC, in
    // which they can be scaled.
    SetMapMode(dc, m_mapMode ? m_mapMode : MM_TEXT);
    if (m_mapMode == MM_ANISOTROPIC)
        SetWindowExtEx(dc, m_total.cx, m_total.cy, nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    if (m_mapMode <= MM_TEXT)
    {
        // The extents of MM_TEXT are 1 to 1, and an integer extent of 1 scaled to 25 % would
        // become 0. Enlarged first, it becomes 250 to 1000.
        ScaleWindowExtEx(dc, kExtentScale, 1, kExtentScale, 1, nullptr);
        ScaleViewportExtEx(dc, kExtentScale, 1, kExtentScale, 1, nullptr);
    }
    ScaleViewportExtEx(dc, zoom, kNormalZoom, zoom, kNormalZoom, nullptr);
}

CPoint CMVScrollWnd::ToDevice(CPoint logical, int zoom) const
{
    // The origins of this device context are zero, so the result counts from the content's corner
    // and leaves out the scroll position.
    const CClientDC screen(nullptr);
    SetUpMapping(screen, zoom);
    LPtoDP(screen, &logical, 1);
    return logical;
}

CPoint CMVScrollWnd::ToLogical(CPoint device, int zoom) const
{
    const CClientDC screen(nullptr);
    SetUpMapping(screen, zoom);
    DPtoLP(screen, &device, 1);
    return device;
}

void CMVScrollWnd::UpdateDeviceTotal()
{
    // Metric modes count y upwards, which makes the converted height negative; Extent drops the
    // sign.
    m_deviceTotal = Extent(ToDevice(Corner(m_total), m_zoom));
}

void CMVScrollWnd::SetScrollSizes(int mapMode, CSize total, CSize page, CSize line)
{
    const bool modeChanged = std::exchange(m_mapMode, mapMode) != mapMode;
    m_total = total;
    UpdateDeviceTotal();
    // Page and line are converted at normal zoom, and SetZoom leaves them as they are. If both are
    // 0, a content 2000 pixels wide gets a page of 200 and a line of 20.
    m_page = OrTenthOf(Extent(ToDevice(Corner(page), kNormalZoom)), m_deviceTotal);
    m_line = OrTenthOf(Extent(ToDevice(Corner(line), kNormalZoom)), m_page);
    UpdateBars();
    if (modeChanged)
        Invalidate();
}

int CMVScrollWnd::SetZoom(int percent, ZoomAnchor anchor, bool redraw)
{
    // Must be read under the old zoom. With a client 400 wide at position 100, the centre is
    // logical 300 at 100 %; at 200 % that is device 600, so the new position is 600 - 200 = 400.
    const CPoint anchored = GetAnchorPoint(anchor);
    const int previous = std::exchange(m_zoom, std::clamp(percent, kMinZoom, kMaxZoom));
    if (m_zoom == previous)
        return previous;
    UpdateDeviceTotal();
    // Without a window only the zoom and the device size are updated; there are no bars to set and
    // nothing to scroll.
    if (!m_hWnd)
        return previous;
    UpdateBars();
    ScrollToAnchoredPosition(anchored, anchor);
    if (redraw)
        RedrawNow();
    return previous;
}

void CMVScrollWnd::ZoomToFit(bool redraw)
{
    const CSize room = Extent(ToLogical(Corner(GetTrueClientSize()), kNormalZoom));
    // The smaller percentage wins, so that both axes fit: room of 800 x 600 for a content of 1600
    // x 900 gives 50 and 66, hence 50. An axis of size 0 sets no limit.
    const auto fit = [](int available, int total) { return total > 0 ? available * kNormalZoom / total : kMaxZoom; };
    SetZoom(std::min(fit(room.cx, m_total.cx), fit(room.cy, m_total.cy)), ZoomAnchor::Stored, redraw);
}

CRect CMVScrollWnd::ZoomRect(const CRect& rect) const
{
    if (m_zoom == kNormalZoom)
        return rect;
    // Multiplies in 64 bits, since a coordinate times the zoom can exceed a LONG.
    const auto scale = [this](LONG value) { return static_cast<LONG>(LONGLONG{value} * m_zoom / kNormalZoom); };
    CRect zoomed(scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom));
    // A side that shrinks to nothing keeps one pixel: 3 to 4 at 10 % gives 0 to 0, widened to 0 to
    // 1.
    zoomed.right += zoomed.Width() == 0;
    zoomed.bottom += zoomed.Height() == 0;
    return zoomed;
}

// Anchors and alignment

void CMVScrollWnd::SetZoomAnchor(ZoomAnchor anchor)
{
    // Resolving first means that Stored keeps the present anchor and m_anchor itself never becomes
    // Stored.
    m_anchor = Resolve(anchor);
}

CPoint CMVScrollWnd::GetAnchorPoint(ZoomAnchor anchor) const
{
    const CSize client = ClientRect().Size();
    CPoint point = m_position;
    if (Resolve(anchor) == ZoomAnchor::BottomLeft)
    {
        point.y += m_range.cy ? client.cy : m_deviceTotal.cy - 1;
    }
    else if (Resolve(anchor) == ZoomAnchor::Center)
    {
        // On an axis without a range the middle of the content counts, not that of the client: 200
        // pixels of content give 100, however wide the window is.
        point.x += (m_range.cx ? client.cx : m_deviceTotal.cx) / 2;
        point.y += (m_range.cy ? client.cy : m_deviceTotal.cy) / 2;
    }
    return ToLogical(point, m_zoom);
}

void CMVScrollWnd::ScrollToAnchoredPosition(CPoint logical, ZoomAnchor anchor)
{
    const CRect client = ClientRect();
    CPoint position = ToDevice(logical, m_zoom);
    if (Resolve(anchor) == ZoomAnchor::BottomLeft)
        position.y -= client.Height();
    else if (Resolve(anchor) == ZoomAnchor::Center)
        position = position - client.Center();
    ScrollToDevicePosition(position);
}

CPoint CMVScrollWnd::GetImageOrigin() const
{
    // The alignments run in rows of three: none, half or all of the spare room goes before the content.
    const auto [row, column] = std::div(static_cast<int>(m_alignment), 3);
    const CPoint spare = ClientRect().BottomRight() - Corner(m_deviceTotal);
    return {spare.x > 0 ? spare.x * column / 2 : -m_position.x, spare.y > 0 ? spare.y * row / 2 : -m_position.y};
}

void CMVScrollWnd::SetAlignment(ScrollWndAlignment alignment)
{
    m_alignment = alignment;
    RedrawNow();
}

// Scroll bars

// The room that the vertical bar's width and the horizontal bar's height take from the client area.
CSize CMVScrollWnd::GetScrollBarSizes() const
{
    const int border = GetStyle() & WS_BORDER ? GetSystemMetrics(SM_CXBORDER) : 0;
    return {GetScrollBarCtrl(SB_VERT) ? 0 : GetSystemMetrics(SM_CXVSCROLL) - border,
            GetScrollBarCtrl(SB_HORZ) ? 0 : GetSystemMetrics(SM_CYHSCROLL) - border};
}

// The client area as it would be without bars.
CSize CMVScrollWnd::GetTrueClientSize() const
{
    const CSize client = ClientRect().Size();
    const CSize bars = GetScrollBarSizes();
    // The style bits tell which bars are showing now; their room is added back so that the result
    // does not depend on them.
    return {client.cx + (GetStyle() & WS_VSCROLL ? bars.cx : 0), client.cy + (GetStyle() & WS_HSCROLL ? bars.cy : 0)};
}

CSize CMVScrollWnd::GetScrollRange(CSize client, bool makeRoomForBars) const
{
    const CSize bars = makeRoomForBars ? GetScrollBarSizes() : CSize();
    const CPoint excess = Corner(m_deviceTotal) - Corner(client);
    // One bar can force the other. A content of 410 x 290 in a client of 400 x 300 with bars of 17
    // is 10 too wide; the horizontal bar then leaves the height 7 short, and the vertical bar
    // raises the horizontal range to 27.
    const bool vertical = excess.y + (excess.x > 0 ? bars.cy : 0) > 0;
    const bool horizontal = excess.x + (vertical ? bars.cx : 0) > 0;
    return {horizontal ? excess.x + (vertical ? bars.cx : 0) : 0, vertical ? excess.y + (horizontal ? bars.cy : 0) : 0};
}

void CMVScrollWnd::UpdateBars()
{
    // Showing a bar resizes the client area, which comes back here.
    if (!m_hWnd || m_updatingBars)
        return;
    const ScopedValue updating(m_updatingBars, true);

    const CSize client = GetTrueClientSize();
    const CSize bars = GetScrollBarSizes();
    // A parent that answers with a nonzero result has filled in the client size, and no room is
    // set aside for bars. Otherwise a client too small to hold the bars gets no range at all.
    if (CRect asked; Parent().Send(kRecalcParentMessage, 0, &asked))
        m_range = GetScrollRange(asked.Size(), false);
    else
        m_range = client.cx > bars.cx && client.cy > bars.cy ? GetScrollRange(client, true) : CSize();

    // The page is the total less the range. For 1000 pixels and a range of 600 it is 400, and
    // Windows then stops the thumb at 999 - 400 + 1 = 600, the range again.
    UpdateBar(SB_HORZ, m_deviceTotal.cx - m_range.cx);
    UpdateBar(SB_VERT, m_deviceTotal.cy - m_range.cy);
    // The range may have shrunk, so the old position is clamped again.
    ScrollToDevicePosition(m_position);
}

void CMVScrollWnd::UpdateBar(int bar, int page)
{
    const bool needed = Along(bar, m_range) > 0;
    const HWND control = GetScrollBarCtrl(bar);
    if (control)
        EnableWindow(control, needed);
    else
        ShowScrollBar(m_hWnd, bar, needed);
    if (!needed)
        return;
    const SCROLLINFO info{
        sizeof(info), SIF_RANGE | SIF_PAGE, 0, Along(bar, m_deviceTotal) - 1, static_cast<UINT>(page), 0, 0};
    SetScrollInfo(control ? control : m_hWnd, control ? SB_CTL : bar, &info, TRUE);
}

// Scrolling

void CMVScrollWnd::ScrollToDevicePosition(CPoint position)
{
    if (m_hWnd)
        MoveContent(Clamp(position, m_range));
}

void CMVScrollWnd::MoveContent(CPoint position)
{
    // Old position less new one: going from 100 to 130 moves the pixels by -30. The position must
    // already be clamped here.
    const CPoint distance = std::exchange(m_position, position) - position;
    for (const int bar : {SB_HORZ, SB_VERT})
    {
        const HWND control = GetScrollBarCtrl(bar);
        if (Along(bar, m_range) > 0)
            SetScrollPos(control ? control : m_hWnd, control ? SB_CTL : bar, Along(bar, position), TRUE);
    }
    if (m_fullRedraw)
        Invalidate();
    else if (distance != CPoint())
        ScrollWindowEx(m_hWnd, distance.x, distance.y, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
}

bool CMVScrollWnd::OnScrollBy(CPoint distance)
{
    const CPoint position = Clamp(m_position + distance, m_range);
    // False tells SmoothScroll that the end is reached, and spares a repaint.
    if (position == m_position)
        return false;
    MoveContent(position);
    // Paints at once, so that the steps of a smooth scroll and a dragged thumb show as they
    // happen.
    UpdateWindow(m_hWnd);
    return true;
}

bool CMVScrollWnd::OnScroll(int bar, UINT code, int position)
{
    const auto move = [&](int distance) { return OnScrollBy(Toward(bar, distance)); };
    switch (code)
    {
    case SB_LINEUP: return move(-Along(bar, m_line));
    case SB_LINEDOWN: return move(Along(bar, m_line));
    case SB_PAGEUP: return m_smoothScrolling ? SmoothScroll(bar, false) : move(-Along(bar, m_page));
    case SB_PAGEDOWN: return m_smoothScrolling ? SmoothScroll(bar, true) : move(Along(bar, m_page));
    // The content follows the thumb while it is dragged, so the closing SB_THUMBPOSITION needs no
    // case of its own.
    case SB_THUMBTRACK: return move(position - Along(bar, m_position));
    case SB_TOP: return move(-Along(bar, m_range));
    case SB_BOTTOM: return move(Along(bar, m_range));
    default: return false;
    }
}

bool CMVScrollWnd::SmoothScroll(int bar, bool forward)
{
    const CPoint start = m_position;
    // A page of 250 makes 12 steps of 20 and a remainder of 10; backwards both are negative. A
    // page below 12 has a step of 0, which ends the loop at once and leaves the whole way to the
    // remainder.
    const auto [step, remainder] = std::div(forward ? Along(bar, m_page) : -Along(bar, m_page), kSmoothPageSteps);
    for (int i = 0; i < kSmoothPageSteps; ++i)
    {
        const DWORD began = GetTickCount();
        if (!OnScrollBy(Toward(bar, step)))
            break;
        // Painting time counts towards the step. The minimum keeps the unsigned subtraction from
        // wrapping after a slow paint.
        Sleep(kSmoothStepTime - std::min(GetTickCount() - began, kSmoothStepTime));
    }
    OnScrollBy(Toward(bar, remainder));
    return m_position != start;
}

// Input

bool CMVScrollWnd::PreTranslateMessage(MSG& message)
{
    return m_keyboardScrolling && message.message == WM_KEYDOWN && KeyboardScroll(message.wParam);
}

bool CMVScrollWnd::KeyboardScroll(UINT key)
{
    // Home and End go to the ends of a row, and with Ctrl to the top and bottom. The keys are sent
    // as scroll messages and so take the same path as the bars.
    const UINT endAxis = IsKeyDown(VK_CONTROL) ? WM_VSCROLL : WM_HSCROLL;
    switch (key)
    {
    case VK_TAB: Send(WM_HSCROLL, IsKeyDown(VK_SHIFT) ? SB_PAGELEFT : SB_PAGERIGHT); break;
    case VK_PRIOR: Send(WM_VSCROLL, SB_PAGEUP); break;
    case VK_NEXT: Send(WM_VSCROLL, SB_PAGEDOWN); break;
    case VK_HOME: Send(endAxis, SB_TOP); break;
    case VK_END: Send(endAxis, SB_BOTTOM); break;
    case VK_LEFT: Send(WM_HSCROLL, SB_LINELEFT); break;
    case VK_RIGHT: Send(WM_HSCROLL, SB_LINERIGHT); break;
    case VK_UP: Send(WM_VSCROLL, SB_LINEUP); break;
    case VK_DOWN: Send(WM_VSCROLL, SB_LINEDOWN); break;
    default: return false;
    }
    return true;
}

bool CMVScrollWnd::DoMouseWheel(int delta)
{
    // The wheel scrolls sideways only when there is nothing to scroll vertically.
    const int bar = m_range.cy > 0 ? SB_VERT : SB_HORZ;
    const int page = Along(bar, m_page);
    const int linesPerNotch = GetWheelScrollLines();
    // WHEEL_PAGESCROLL is -1 as an int, so it must be caught before the multiplication. Otherwise
    // a delta of -120 with 3 lines of 20 pixels moves 60 forward, and never more than a page.
    const int distance = linesPerNotch == static_cast<int>(WHEEL_PAGESCROLL)
                             ? (delta > 0 ? -page : page)
                             : std::clamp(MulDiv(-delta, linesPerNotch, WHEEL_DELTA) * Along(bar, m_line), -page, page);
    return OnScrollBy(Toward(bar, distance));
}

void CMVScrollWnd::OnLButtonDown(UINT, CPoint point)
{
    if (!m_rubberBandZoom || m_fitMode)
        return;
    // Cut down to the part of the content that is visible; a band drawn wholly beside it comes out
    // empty and is ignored.
    if (const auto band = TrackRubberBand(*this, point))
        ZoomToRubberBand(band->Intersection(ClientRect()).Intersection(CRect(GetImageOrigin(), m_deviceTotal)));
}

void CMVScrollWnd::ZoomToRubberBand(const CRect& band)
{
    // This also keeps the divisions below from dividing by zero.
    if (band.Width() < kSmallestRubberBand || band.Height() < kSmallestRubberBand)
        return;
    const CRect client = ClientRect();
    // Taken as a logical point before the zoom changes, since band and origin are in pixels of the
    // old zoom.
    const CPoint corner = ToLogical(band.TopLeft() - GetImageOrigin(), m_zoom);
    // A band of 200 x 100 in a client of 800 x 600 at 100 % allows 400 and 600; the smaller shows
    // the whole band.
    SetZoom(std::min(client.Width() * m_zoom / band.Width(), client.Height() * m_zoom / band.Height()),
            ZoomAnchor::TopLeft, true);
    ScrollToAnchoredPosition(corner, ZoomAnchor::TopLeft);
}

LRESULT CMVScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_HSCROLL:
    case WM_VSCROLL: OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_MOUSEWHEEL:
        // With Shift or Ctrl held the wheel does not scroll and the result is 0.
        return !(GET_KEYSTATE_WPARAM(wParam) & (MK_SHIFT | MK_CONTROL)) && DoMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
    case WM_MOUSEACTIVATE: SetFocus(m_hWnd); return MA_NOACTIVATE;
    case WM_WINDOWPOSCHANGED:
        Default();
        // Before SetScrollSizes the map mode is 0 and there is no content to fit.
        if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE) && m_mapMode)
        {
            if (m_fitMode)
                ZoomToFit(true);
            // Needed after ZoomToFit too, because SetZoom returns before updating the bars when
            // the percentage stays the same.
            UpdateBars();
        }
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
