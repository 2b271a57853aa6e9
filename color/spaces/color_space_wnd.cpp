/*
 * Runs the window behavior that the color spaces share: creation, mouse tracking, notifications
 * and painting. A press or drag becomes a call to a virtual method of the derived window, which
 * changes its color and reports through OnColorChanged; that redraws the window and notifies the
 * parent. Mouse capture doubles as the sign that a drag is under way. Painting asks for the plane,
 * then lays plane, bar and markers over one another in a buffer before copying them to the screen.
 */
#include "color/spaces/color_space_wnd.h"

#include "color/spaces/pixel_canvas.h"
#include "framework/layout.h"
#include "framework/status_callbacks.h"
#include "platform/ui/cursor.h"

namespace {

// The largest and smallest values lie on the right and bottom edges, so those count too.
bool ContainsWithEdges(const CRect& rect, CPoint point)
{
    return CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1).Contains(point);
}

} // namespace

// The initializers build on one another: size, layout, plane, then bar. The members must stay
// declared in that order in the header.
CMVColorSpaceWnd::CMVColorSpaceWnd(const wchar_t* className, CSize dialogUnits, LayoutFunction computeLayout,
                                   int barMax)
    : m_size(DlgUnitsToPixels(dialogUnits)), m_layout(computeLayout(m_size.cx, m_size.cy)), m_className(className),
      m_barMax(barMax),
      m_planeRect({m_layout.origin.x, m_layout.origin.y}, {m_layout.planeWidth, m_layout.planeHeight}),
      m_barRect({m_planeRect.right + m_layout.gap, m_planeRect.top}, {m_layout.barWidth, m_layout.barHeight})
{
}

bool CMVColorSpaceWnd::Create(CPoint position, HWND parent, int id, COLORREF color)
{
    const auto background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!AfxRegisterClass(m_className, CS_DBLCLKS, background, LoadIconW(nullptr, IDI_APPLICATION)) || !parent)
        return false;
    // The color must be stored before the window exists, as it is created visible and may have to
    // paint at once.
    StoreColor(ColorRecords(color));
    return CreateEx(WS_EX_STATICEDGE, m_className, L"", WS_CHILD | WS_VISIBLE, {position, m_size}, parent, id);
}

void CMVColorSpaceWnd::SetColor(const ColorRecords& color)
{
    StoreColor(color);
    OnColorChanged();
}

void CMVColorSpaceWnd::OnColorChanged()
{
    // A hidden window skips the drawing, but its parent is still told.
    if (IsWindowVisible(m_hWnd))
        Present(CClientDC(m_hWnd));
    Notify(kColorWndChanged);
}

LRESULT CMVColorSpaceWnd::Notify(ColorWndNotifyCode code) const
{
    return m_flags & kMuted ? 0 : SendNotify(code);
}

CRect CMVColorSpaceWnd::MarkerRect(PixelPoint center) const
{
    return CRect({center.x, center.y}, {}).Inflated(m_layout.markerHalfSize, m_layout.markerHalfSize);
}

CRect CMVColorSpaceWnd::BarMarkerRect() const
{
    // Value 0 sits at the bottom edge. With a bar 200 pixels high and a maximum of 100, the value
    // 25 lies 50 pixels above it.
    const CPoint center(m_barRect.Center().x, m_barRect.bottom - MulDiv(BarValue(), m_barRect.Height(), m_barMax));
    return CRect(center, {}).Inflated(m_layout.barMarkerWidth / 2, m_layout.barMarkerHeight / 2);
}

int CMVColorSpaceWnd::BarPointToValue(CPoint point) const
{
    // The inverse of BarMarkerRect's mapping: in the same bar, a point 150 pixels below the top
    // gives 100 - 75 = 25. Points beyond either end give the maximum or 0, so a drag may leave the
    // bar.
    return m_barMax - std::clamp(MulDiv(point.y - m_barRect.top, m_barMax, m_barRect.Height()), 0, m_barMax);
}

void CMVColorSpaceWnd::MaskBackground(CMVBitmap& picture, COLORREF background)
{
    picture.SetPaintInRegion(true);
    // The region is made once for each picture, so calling this at every paint costs little.
    if (!picture.IsEmpty() && !picture.HasRegion())
        picture.SetRegionFromColor(background, kRegionSetNot);
}

// Over the client area the cursor follows the markers; the class's arrow would flash in between.
bool CMVColorSpaceWnd::OnSetCursor()
{
    return ClientRect().Contains(CursorPosition()) || Default();
}

void CMVColorSpaceWnd::OnMouseMove(UINT, CPoint point)
{
    // Without capture a move just updates the cursor and the marker under it. A window hidden in
    // the middle of a drag gives the capture up at the next move.
    if (!HasCapture())
        Hover(point);
    else if (IsWindowVisible(m_hWnd))
        DragTo(point);
    else
        EndDrag();
}

void CMVColorSpaceWnd::OnLButtonDown(UINT, CPoint point)
{
    // Hover goes first, so that a press on a marker grabs it without changing the color. Elsewhere
    // JumpTo changes the color, and a drag starts if a marker then lies under the point.
    if (!HasCapture() && (Hover(point) || JumpTo(point)))
    {
        SetCapture(m_hWnd);
        Notify(kColorWndDragStarted);
    }
}

void CMVColorSpaceWnd::OnLButtonUp(UINT, CPoint)
{
    if (HasCapture())
        EndDrag();
}

void CMVColorSpaceWnd::OnRButtonUp(UINT, CPoint)
{
    Notify(kColorWndRButtonUp);
    Default();
}

bool CMVColorSpaceWnd::Hover(CPoint point)
{
    const bool onMarker = HitTestMarkers(point);
    SetSystemCursorShape(onMarker ? IDC_CROSS : IDC_ARROW);
    return onMarker;
}

// Takes the color at the point; true when that brought a marker under it.
bool CMVColorSpaceWnd::JumpTo(CPoint point)
{
    if (ContainsWithEdges(m_planeRect, point))
        PressPlane(point);
    else if (ContainsWithEdges(m_barRect, point))
        DragBarTo(BarPointToValue(point));
    // Tested again, because the markers have moved with the new color.
    return Hover(point);
}

void CMVColorSpaceWnd::EndDrag()
{
    // The capture is released first, so the parent hears of the end when the window no longer
    // holds the mouse.
    ReleaseCapture();
    Notify(kColorWndDragEnded);
}

void CMVColorSpaceWnd::OnPaint()
{
    Present(CPaintDC(m_hWnd));
}

void CMVColorSpaceWnd::Present(const CDC& dc)
{
    // Our pictures are no work that the host should hear of, or be able to abort.
    const ScopedStatusCallback noProgress;
    const ScopedCopyStatusCallback noCopyProgress;

    const CMVBitmap& plane = Plane();
    const auto palette = plane.SelectPalette(dc, false);
    const CMemoryDC buffer(dc, ClientRect().Size());
    // Without a buffer the window is still drawn, straight to the screen.
    if (!buffer.IsValid())
        return Draw(dc, plane);
    const auto bufferPalette = plane.SelectPalette(buffer, false);
    Draw(buffer, plane);
    buffer.CopyTo(dc);
}

void CMVColorSpaceWnd::Draw(const CDC& dc, const CMVBitmap& plane) const
{
    // The order matters: the markers invert what is already there, so they come last.
    dc.FillFace(ClientRect());
    plane.Paint(dc, nullptr, nullptr, &m_planeRect, nullptr, false);
    DrawBar(dc);
    DrawMarkers(dc);
}

// One conversion a row: too little to be worth keeping.
void CMVColorSpaceWnd::DrawBar(const CDC& dc) const
{
    PixelCanvas canvas(m_barRect.Size(), kBlack);
    // Each row takes its color through the mapping that a press uses, so the user gets the color
    // shown at that point.
    for (int row = 0; row < m_barRect.Height(); ++row)
        canvas.FillRow(row, BarColor(BarPointToValue({m_barRect.left, m_barRect.top + row})));

    CMVBitmap bar;
    canvas.CopyTo(bar);
    bar.Paint(dc, nullptr, nullptr, &m_barRect, nullptr, false);
}

void CMVColorSpaceWnd::DrawMarkers(const CDC& dc) const
{
    // White under exclusive-or inverts the pixels beneath, which sets the markers off from light
    // and dark colors alike.
    const auto pen = dc.Select(GetStockObject(WHITE_PEN));
    const auto brush = dc.Select(GetStockObject(HOLLOW_BRUSH));
    const auto mode = dc.MixMode(R2_XORPEN);
    DrawPlaneMarkers(dc);
    dc.Rectangle(BarMarkerRect());
    // A second outline one pixel further out makes the frame two pixels thick.
    dc.Rectangle(BarMarkerRect().Inflated(1, 1));
}
