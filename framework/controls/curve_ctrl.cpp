#include "framework/controls/curve_ctrl.h"

#include "framework/curve_table.h"
#include "resources/curve_ctrl.h"

#include <algorithm>

namespace {

// Around the plot there is room for the points on its edges.
constexpr int kMargin = CurvePoints::kHandleRadius;
constexpr int kGridDivisions = 10;

constexpr COLORREF kEndPointColor = RGB(0, 0, 0);
constexpr COLORREF kInnerPointColor = RGB(255, 255, 255);
constexpr COLORREF kSelectedPointColor = RGB(0, 0, 255);

} // namespace

CMVCurveCtrl::CMVCurveCtrl(int range, CurveMode mode, bool notify)
    : m_range(range ? range : kTableSize8Bit), m_mode(mode), m_notify(notify)
{
}

bool CMVCurveCtrl::OnAttach()
{
    const CRect client = ClientRect();
    const int half = std::min(client.Width(), client.Height()) / 2;
    m_square = CRect(client.Center(), CSize()).Inflated(half, half);
    m_points = CurvePoints(2 * (half - kMargin));
    m_addCursor = LoadModuleCursor(IDC_CURVE_ADD_CURSOR);
    m_moveCursor = LoadModuleCursor(IDC_CURVE_MOVE_CURSOR);
    RebuildCurve();
    Notify(kCurveNotifyChanged);
    return true;
}

bool CMVCurveCtrl::SetCurveMode(const Curve& curve)
{
    if (IsPointMode(curve.mode))
    {
        m_points.Assign(curve.points, m_range);
    }
    else if (IsFunctionMode(curve.mode))
    {
        m_points = CurvePoints(m_points.Extent());
        m_factor = curve.factor;
    }
    else
    {
        return false;
    }
    m_mode = curve.mode;
    RebuildCurve();
    Notify(kCurveNotifyChanged);
    return true;
}

bool CMVCurveCtrl::FlipCurve(CurveFlip how)
{
    if (!IsPointMode(m_mode))
        return false;
    m_points.Flip(how);
    RebuildCurve();
    Notify(kCurveNotifyChanged);
    return true;
}

COLORREF CMVCurveCtrl::SetCurveColor(COLORREF color)
{
    const COLORREF previous = std::exchange(m_curveColor, color);
    RedrawNow(false);
    return previous;
}

void CMVCurveCtrl::RebuildCurve()
{
    const int extent = m_points.Extent();
    std::vector<int> table(extent + 1);
    const bool filled = FillCurveTable(table, {m_mode, m_factor, m_points.Points()}) == kSuccess;

    // A curve that could not be computed is not drawn, rather than drawn wrong.
    m_polyline.clear();
    for (int x = 0; filled && x <= extent; ++x)
        m_polyline.push_back(ToSquare({x, table[x] >= 0 && table[x] < extent ? table[x] : extent - 1}));
    RedrawNow(false);
}

void CMVCurveCtrl::Notify(CurveCtrlNotifyCode code) const
{
    CurveCtrlNotify notification{{}, m_mode, m_pointer};
    if (m_notify)
        SendNotify(code, notification.header);
}

CRect CMVCurveCtrl::PlotRect() const
{
    return {CPoint(kMargin, kMargin), CSize(m_points.Extent(), m_points.Extent())};
}

CPoint CMVCurveCtrl::ToSquare(CurvePoint point) const
{
    return {PlotRect().left + point.x, PlotRect().bottom - point.y};
}

// While a drag holds the capture the pointer can be anywhere; it counts as over the nearest pixel of the plot. An inner
// point dragged off a side therefore stays where it last was, since the end points hold the outer columns.
CurvePoint CMVCurveCtrl::ToPlot(CPoint clientPoint) const
{
    const CPoint inSquare = clientPoint - m_square.TopLeft();
    const CRect plot = PlotRect();
    const int extent = m_points.Extent();
    return {std::clamp<int>(inSquare.x - plot.left, 0, extent),
            extent - std::clamp<int>(inSquare.y - plot.top, 0, extent)};
}

void CMVCurveCtrl::OnPaint()
{
    const CPaintDC dc(m_hWnd);
    const CMemoryDC buffer(dc, m_square.Size());
    if (!buffer.IsValid())
        return;
    buffer.FillFace({CPoint(), m_square.Size()});
    DrawGrid(buffer);
    DrawCurve(buffer);
    if (IsPointMode(m_mode))
        DrawPoints(buffer);
    buffer.CopyTo(dc, m_square.TopLeft());
}

void CMVCurveCtrl::DrawGrid(const CDC& dc) const
{
    const CRect frame = PlotRect().Inflated(1, 1);
    const CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const auto selected = dc.Select(pen);
    for (int i = 0; i < kGridDivisions; ++i)
    {
        const int offset = i * frame.Width() / kGridDivisions;
        dc.Line({frame.left, frame.top + offset}, {frame.right, frame.top + offset});
        dc.Line({frame.left + offset, frame.top}, {frame.left + offset, frame.bottom});
    }
    dc.Line({frame.left, frame.bottom}, frame.BottomRight());

    // The end points slide on the sides, which are drawn as rails for them.
    const CPen sidePen(PS_SOLID, IsPointMode(m_mode) ? 2 : 1, GetSysColor(COLOR_BTNSHADOW));
    const auto sideSelected = dc.Select(sidePen);
    dc.Line(frame.TopLeft(), {frame.left, frame.bottom});
    dc.Line({frame.right, frame.top}, frame.BottomRight());
}

void CMVCurveCtrl::DrawCurve(const CDC& dc) const
{
    const CPen pen(PS_SOLID, 1, m_curveColor);
    const auto selected = dc.Select(pen);
    dc.Polyline(m_polyline);
}

void CMVCurveCtrl::DrawPoints(const CDC& dc) const
{
    const auto outline = dc.Select(GetStockObject(BLACK_PEN));
    for (int i = 0; i < std::ssize(m_points.Points()); ++i)
    {
        const CRect box = CRect(ToSquare(m_points.Points()[i]), CSize()).Inflated(kMargin, kMargin);
        if (!m_points.IsInner(i))
        {
            dc.FillSolidRect(box, kEndPointColor);
            continue;
        }
        const CBrush brush(m_points.Selected() == i ? kSelectedPointColor : kInnerPointColor);
        const auto selected = dc.Select(brush);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
    }
}

LRESULT CMVCurveCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // A static control reports every second quick press as a double click.
    case WM_LBUTTONDBLCLK: OnLButtonDown(wParam, CPoint::FromLParam(lParam)); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDown(wParam, CPoint::FromLParam(lParam)); return 0;
    case WM_CAPTURECHANGED:
        if (m_cursorState == CursorState::Dragging)
            SetCursorState(CursorState::Outside);
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CMVCurveCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (!IsPointMode(m_mode))
        return;
    if (const auto hit = m_points.HitTest(ToPlot(point)))
    {
        m_points.Select(*hit);
    }
    else if (StateAt(point) != CursorState::CanAdd)
    {
        return;
    }
    else if (!m_points.Add(ToPlot(point)))
    {
        MessageBeep(MB_ICONHAND);
        return;
    }
    // Windows repeats the position when the capture changes, which must not pull the point under the pointer.
    m_lastMousePosition = point;
    RebuildCurve();
    SetCursorState(CursorState::Dragging);
}

void CMVCurveCtrl::OnMouseMove(UINT keys, CPoint point)
{
    if (IsInPlot(point))
    {
        m_pointer = {ToPlot(point).x, ToPlot(point).y - 1};
        Notify(kCurveNotifyPointerMoved);
    }
    if (std::exchange(m_lastMousePosition, point) == point)
        return;
    if (!(keys & MK_LBUTTON))
        SetCursorState(StateAt(point));
    else if (m_cursorState == CursorState::Dragging)
        DragTo(point);
}

void CMVCurveCtrl::DragTo(CPoint point)
{
    switch (m_points.MoveSelected(ToPlot(point)))
    {
    case CurvePoints::MoveResult::Moved: RebuildCurve(); break;
    case CurvePoints::MoveResult::Blocked: MessageBeep(MB_ICONHAND); break;
    case CurvePoints::MoveResult::Skipped: break;
    }
}

void CMVCurveCtrl::OnLButtonUp(UINT, CPoint point)
{
    SetCursorState(StateAt(point));
}

void CMVCurveCtrl::OnRButtonDown(UINT keys, CPoint point)
{
    const auto hit = m_points.HitTest(ToPlot(point));
    if (keys != MK_RBUTTON || !hit || !m_points.Remove(*hit))
        return;
    RebuildCurve();
    SetCursorState(CursorState::CanAdd);
    Notify(kCurveNotifyChanged);
}

CMVCurveCtrl::CursorState CMVCurveCtrl::StateAt(CPoint point) const
{
    if (!IsPointMode(m_mode))
        return CursorState::Outside;
    if (m_points.HitTest(ToPlot(point)))
        return CursorState::OverPoint;
    return IsInPlot(point) && !m_points.IsFull() ? CursorState::CanAdd : CursorState::Outside;
}

void CMVCurveCtrl::SetCursorState(CursorState state)
{
    const CursorState previous = std::exchange(m_cursorState, state);
    if (state == previous)
        return;
    ShowStateCursor();
    if (state == CursorState::Dragging)
    {
        SetCapture(m_hWnd);
    }
    else if (previous == CursorState::Dragging)
    {
        // However the drag ended, the parent must learn of the curve that it left.
        if (HasCapture())
            ReleaseCapture();
        Notify(kCurveNotifyChanged);
    }
}

bool CMVCurveCtrl::OnSetCursor()
{
    ShowStateCursor();
    return true;
}

void CMVCurveCtrl::ShowStateCursor() const
{
    switch (m_cursorState)
    {
    case CursorState::Outside: SetSystemCursorShape(IDC_ARROW); break;
    case CursorState::CanAdd: SetCursor(m_addCursor); break;
    case CursorState::OverPoint: SetCursor(m_moveCursor); break;
    case CursorState::Dragging: SetCursor(nullptr); break;
    }
}
