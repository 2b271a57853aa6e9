/*
 * Draws a spin control in its own look and adds two ways to change the position: an accelerating
 * repeat on the arrows and, if asked for, a zone between them that can be dragged. m_pressed names
 * the piece held from OnLButtonDown to OnLButtonUp and decides what moves, timers and painting do
 * meanwhile. Arrow presses are also passed on to the common control, which takes its own steps
 * beside ours; zone presses are handled here alone.
 */
#include "framework/controls/spin_button.h"

#include "resources/value_controls.h"

namespace {

constexpr UINT_PTR kHoverTimer = 1000;
constexpr UINT kHoverInterval = 100;

constexpr UINT_PTR kRepeatTimer = 99;
constexpr UINT kRepeatDelay = 800;
constexpr int kAcceleratingTicks = 11;

constexpr int kNarrowestFramedZone = 4;

// From 140 ms after the first tick down to 40 ms.
UINT RepeatInterval(int ticks)
{
    // The caller must keep ticks below 15, where the result would be zero and beyond which it
    // would wrap around as an unsigned number.
    return (15 - ticks) * 10;
}

COLORREF HalfIntensity(COLORREF color)
{
    return RGB(GetRValue(color) / 2, GetGValue(color) / 2, GetBValue(color) / 2);
}

} // namespace

CMVSpinButton::CMVSpinButton(bool dragZone) : m_dragZone(dragZone) {}

// A drag in the zone holds the mouse, which must not outlive the button.
CMVSpinButton::~CMVSpinButton()
{
    if (HasCapture())
        ReleaseCapture();
}

bool CMVSpinButton::OnAttach()
{
    m_dragCursor = LoadModuleCursor(IsHorizontal() ? IDC_SPIN_DRAG_HORIZONTAL : IDC_SPIN_DRAG_VERTICAL);
    return true;
}

LRESULT CMVSpinButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // lParam is the window that gains the capture. An ordinary release clears m_pressed first and
    // so is not taken for a loss.
    if (message == WM_CAPTURECHANGED && IsPressed() && reinterpret_cast<HWND>(lParam) != m_hWnd)
        OnCaptureLost();
    return result;
}

int CMVSpinButton::AlongScreen(CPoint point) const
{
    ClientToScreen(m_hWnd, &point);
    return Along(point);
}

CPoint CMVSpinButton::PointAt(int along, int across) const
{
    return IsHorizontal() ? CPoint(along, across) : CPoint(across, along);
}

SpinZone CMVSpinButton::Zone() const
{
    return CalcSpinZone(Along(ClientRect().BottomRight()), m_dragZone);
}

CMVSpinButton::Piece CMVSpinButton::HitTest(CPoint point) const
{
    const SpinZone zone = Zone();
    // Both borders belong to the middle: for a zone from 20 to 30, 19 is the first arrow, 20 and
    // 30 are the zone and 31 is the second arrow.
    if (Along(point) < zone.start)
        return Piece::FirstArrow;
    if (Along(point) > zone.end)
        return Piece::SecondArrow;
    return m_dragZone ? Piece::Zone : Piece::None;
}

void CMVSpinButton::OnPaint()
{
    const CPaintDC dc(m_hWnd);
    const SpinZone zone = Zone();
    const CPen pen(PS_SOLID, 1, GetSysColor(IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const auto selected = dc.Select(pen);

    DrawArrow(dc, 0, zone.start, Piece::FirstArrow);
    DrawArrow(dc, zone.end, Along(ClientRect().BottomRight()), Piece::SecondArrow);
    const CRect zoneRect = DrawFrame(dc, zone.start, zone.end, Piece::Zone);
    if (zone.end - zone.start < kNarrowestFramedZone)
        dc.FillSolidRect(zoneRect, HalfIntensity(GetSysColor(COLOR_3DFACE)));
}

CRect CMVSpinButton::DrawFrame(const CDC& dc, int from, int to, Piece piece) const
{
    const CRect client = ClientRect();
    CRect rect = IsHorizontal() ? CRect(from, 0, to, client.bottom) : CRect(0, from, client.right, to);
    // Holding the zone shows all three pieces as pushed.
    const bool pushed = m_pressed == piece || m_pressed == Piece::Zone;
    DrawFrameControl(dc, &rect, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (IsEnabled() ? 0 : DFCS_INACTIVE));
    return rect;
}

void CMVSpinButton::DrawArrow(const CDC& dc, int from, int to, Piece piece) const
{
    const CRect rect = DrawFrame(dc, from, to, piece);
    const int across = IsHorizontal() ? rect.Height() : rect.Width();
    for (const ArrowRow& row : CalcArrowRows(from, to - from, across, piece == Piece::FirstArrow))
        dc.Line(PointAt(row.along, row.from), PointAt(row.along, row.to));
}

void CMVSpinButton::OnSetFocus()
{
    Default();
    SendNotify(kSpinActivated);
}

void CMVSpinButton::OnLButtonDown(UINT, CPoint point)
{
    SendNotify(kSpinActivated);
    m_pressed = HitTest(point);
    const bool onArrow = m_pressed == Piece::FirstArrow || m_pressed == Piece::SecondArrow;
    if (onArrow)
    {
        m_repeatTicks = 0;
        SetTimer(m_hWnd, kRepeatTimer, kRepeatDelay, nullptr);
    }
    else if (m_pressed == Piece::Zone)
    {
        BeginDrag(point);
    }
    RedrawNow(false);
    SendNotify(kSpinPressed);
    // Read after kSpinPressed and before Default: a change that the parent makes on that
    // notification is not counted, while the arrow's first step is.
    m_positionAtPress = GetPos32();

    // The common control takes the first step and the capture. Our own repeat comes on top of its steady one.
    if (onArrow)
        Default();
}

void CMVSpinButton::Repeat()
{
    if (m_pressed != Piece::FirstArrow && m_pressed != Piece::SecondArrow)
    {
        KillTimer(m_hWnd, kRepeatTimer);
        return;
    }
    const bool firstTick = m_repeatTicks == 0;
    // The first tick, after 800 ms, takes no step and only starts the faster timer. Later ticks
    // shorten it until the eleventh sets 40 ms, which then stays because a timer keeps its last
    // interval.
    if (m_repeatTicks < kAcceleratingTicks)
        SetTimer(m_hWnd, kRepeatTimer, RepeatInterval(++m_repeatTicks), nullptr);
    if (firstTick)
        return;

    // Each arrow goes the way of the common control's own repeat, which runs beside ours: on a button laid on its
    // side the first arrow is the left one, and that counts down.
    const bool up = (m_pressed == Piece::FirstArrow) != IsHorizontal();
    int minimum = 0;
    int maximum = 0;
    GetRange32(minimum, maximum);
    const int position = GetPos32();
    if (up && position < maximum)
        SetPos32(position + 1);
    else if (!up && position > minimum)
        SetPos32(position - 1);
}

void CMVSpinButton::BeginDrag(CPoint point)
{
    SetCursor(m_dragCursor);
    m_drag.horizontal = IsHorizontal();
    m_drag.start = AlongScreen(point);
    m_drag.screenSize = GetSystemMetrics(m_drag.horizontal ? SM_CXSCREEN : SM_CYSCREEN);
    m_drag.position = GetPos32();
    GetRange32(m_drag.minimum, m_drag.maximum);
    SetCapture(m_hWnd);
}

int CMVSpinButton::DragValue(CPoint point) const
{
    return m_drag.ValueFromDragOffset(m_drag.OffsetTo(AlongScreen(point)));
}

void CMVSpinButton::OnMouseMove(UINT, CPoint point)
{
    if (m_pressed == Piece::Zone)
    {
        const int value = DragValue(point);
        // The position is set before the parent is told, so a parent that reads it while handling
        // the message gets the new value.
        SetPos32(value);
        Parent().Send(IsHorizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, value));
    }
    else
    {
        Default();
    }
    // During a press the cursor goes by the piece held, not by the one under the pointer.
    if ((IsPressed() ? m_pressed : HitTest(point)) == Piece::Zone)
        SetCursor(m_dragCursor);
    SetHover(true);
    SendNotify(kSpinPointerMoved);
}

void CMVSpinButton::EndDrag(CPoint point)
{
    const DWORD now = GetMessageTime();
    // Two zone releases within the double-click time count as a double click. The unsigned
    // subtraction stays right when the message clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const bool doubleClick = m_lastZoneRelease && now - *m_lastZoneRelease < GetDoubleClickTime();
    m_lastZoneRelease = now;
    SetPos32(doubleClick ? SpinJumpTarget(GetPos32(), m_drag.minimum, m_drag.maximum) : DragValue(point));
}

void CMVSpinButton::OnLButtonUp(UINT, CPoint point)
{
    KillTimer(m_hWnd, kRepeatTimer);
    if (m_pressed == Piece::Zone)
        EndDrag(point);

    // The press ends before the capture does, or giving the capture up would look like losing it.
    if (std::exchange(m_pressed, Piece::None) == Piece::Zone)
        ReleaseCapture();
    else
        Default();

    if (!ClientRect().Contains(point))
        SetHover(false);
    RedrawNow(false);
    // A release is reported only if the position differs from the one at the press; a release
    // without a press finds nothing stored.
    const auto positionAtPress = std::exchange(m_positionAtPress, std::nullopt);
    if (positionAtPress && *positionAtPress != GetPos32())
        SendNotify(kSpinReleased);
}

// No release will arrive, and without one an arrow would repeat for ever.
void CMVSpinButton::OnCaptureLost()
{
    // Cleared first, so that the release sent next skips EndDrag and goes to Default, where the
    // common control can end its own press. OnLButtonUp also stops the repeat timer.
    m_pressed = Piece::None;
    Send(WM_LBUTTONUP);
    Send(WM_KILLFOCUS);
}

// The common control follows the pointer too and may draw its own look over ours as the pointer comes and goes.
void CMVSpinButton::SetHover(bool hover)
{
    if (std::exchange(m_hover, hover) == hover)
        return;
    if (hover)
        SetTimer(m_hWnd, kHoverTimer, kHoverInterval, nullptr);
    else
        KillTimer(m_hWnd, kHoverTimer);
    Invalidate(false);
}

// The hover timer looks for the pointer every 100 ms, because it can leave the window without a
// mouse move arriving here. A press keeps the hover on wherever the pointer is.
void CMVSpinButton::OnTimer(UINT_PTR id)
{
    if (id == kRepeatTimer)
        Repeat();
    else if (id == kHoverTimer)
        SetHover(IsPressed() || ClientRect().Contains(CursorPosition()));
    else
        Default();
}
