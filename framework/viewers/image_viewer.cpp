/*
 * Shows a bitmap in a scrollable, zoomable child window and reports the pointer and panning to its
 * parent. Attaching an image or changing the paint options recomputes the shown rectangle, which
 * the scroll sizes, painting and hit tests all build on. A left press starts a pan, moves scroll
 * the image and notify the parent, and the release ends it. Hovering is tracked by mouse moves,
 * with a timer for the exit that no message announces.
 */
#include "framework/viewers/image_viewer.h"

#include "framework/dialog_text.h"
#include "resources/framework_ids.h"

namespace {

constexpr wchar_t kClassName[] = L"MVImageViewerClass";
constexpr int kVerticalBarId = 1;
constexpr int kHorizontalBarId = 2;
constexpr CSize kPage{100, 100};
constexpr CSize kLine{10, 10};
constexpr UINT_PTR kHoverTimer = 1000;
// Milliseconds between two checks that the pointer is still over the image.
constexpr UINT kHoverInterval = 100;

} // namespace

CMVImageViewer::CMVImageViewer() : CMVImageViewer(IDCUR_PAN, IDCUR_GRAB) {}

CMVImageViewer::CMVImageViewer(UINT panCursorId, UINT grabCursorId)
    : m_panCursor(LoadModuleCursor(panCursorId)), m_grabCursor(LoadModuleCursor(grabCursorId))
{
    EnableSmoothScrolling(true);
    EnableRubberBandZoom(true);
}

bool CMVImageViewer::Create(HWND parent, const CRect& rect, int id)
{
    return AfxRegisterClass(kClassName, 0, nullptr) &&
           CreateEx(WS_EX_STATICEDGE, kClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

// Sets up a pane for side-by-side use. Scroll bars, wheel and keys are off and dragging is on,
// because a drag is reported with kViewerPanned, by which a parent can move a second pane along.
bool CMVImageViewer::CreatePane(HWND parent, const CRect& rect, int id)
{
    if (!Create(parent, rect, id))
        return false;
    ShowScrollBars(SB_BOTH, false);
    EnablePan(true);
    EnableWheelScroll(false);
    EnableKeyboardScrolling(false);
    EnableRubberBandZoom(false);
    SetFullRedraw(true);
    SetBackgroundPalette(true);
    // The temporary brush may die after this call, since SetBackgroundBrush builds its own from
    // the description.
    SetBackgroundBrush(CBrush(CreateHatchBrush(HS_DIAGCROSS, GetSysColor(COLOR_3DFACE))), false);
    SetAlignment(ScrollWndAlignment::Center);
    SetZoomAnchor(ZoomAnchor::Center);
    return true;
}

bool CMVImageViewer::OnAttach()
{
    const auto createBar = [this](CWnd& bar, DWORD style, int id) {
        return bar.CreateEx(0, WC_SCROLLBARW, nullptr, WS_CHILD | WS_VISIBLE | style, ClientRect(), *this, id);
    };
    // Both bars get the whole client rectangle, and their alignment styles put them at its right
    // and bottom edges.
    if (!createBar(m_verticalBar, SBS_VERT | SBS_RIGHTALIGN, kVerticalBarId) ||
        !createBar(m_horizontalBar, SBS_HORZ | SBS_BOTTOMALIGN, kHorizontalBarId))
        return false;
    // A size of 1 by 1 stands in until an image is attached.
    SetScrollSizes(MM_TEXT, {1, 1}, kPage, kLine);
    return true;
}

HWND CMVImageViewer::GetScrollBarCtrl(int bar) const
{
    return bar == SB_HORZ ? m_horizontalBar : m_verticalBar;
}

void CMVImageViewer::ShowScrollBars(int which, bool show)
{
    for (const int bar : {SB_HORZ, SB_VERT})
    {
        // SB_BOTH lets both bars through, and a single value only its own.
        if (which != bar && which != SB_BOTH)
            continue;
        const CWnd control(GetScrollBarCtrl(bar));
        control.Show(show);
        control.Enable(show);
    }
}

// The image

bool CMVImageViewer::AttachBitmap(const BitmapRecord* record, BitmapRecord* previous, bool redraw)
{
    // A failed attach leaves the layout alone. The pixels are shared with the record, so their
    // owner must detach them here before replacing them.
    if (!m_bitmap.Attach(record, previous))
        return false;
    RecalcLayoutAndRedraw(redraw);
    return true;
}

// Without a redraw the old picture stays on the screen until the next paint, which lets a caller
// swap images with no empty pane in between. The scroll sizes are kept.
void CMVImageViewer::DetachBitmap(BitmapRecord* out, bool redraw)
{
    m_bitmap.Detach(out);
    if (redraw)
        RedrawNow();
}

void CMVImageViewer::RecalcLayoutAndRedraw(bool redraw)
{
    const RegionTransform identity;
    // The bounds come first, as GetImageRect reads them; they are cleared so that an image without
    // a region does not keep the last one's. The fit is worked out again after the new size is
    // set.
    m_regionBounds = {};
    if (m_bitmap.HasRegion())
        GetBitmapRegionBounds(m_bitmap.Record(), &identity, &m_regionBounds);

    SetScrollSizes(MM_TEXT, GetImageRect().Size(), m_page, m_line);
    SetZoomAnchor(ZoomAnchor::Center);
    if (IsFitMode())
        ZoomToFit(false);
    if (redraw)
        RedrawNow();
}

void CMVImageViewer::SetBackgroundBrush(HBRUSH brush, bool redraw)
{
    LOGBRUSH description;
    // If the handle cannot be described, the old brush stays.
    if (GetObjectW(brush, sizeof(description), &description))
        m_background.Reset(CreateBrushIndirect(&description));
    if (redraw)
        RedrawNow();
}

// Takes only the fields that the mask names, then lays out once for all of them. In an empty
// viewer the values wait for the next AttachBitmap, which does the layout.
void CMVImageViewer::SetPaintOptions(const ViewerPaintOptions& options)
{
    if (options.mask & ViewerPaintOptions::kClipToRegionBounds)
        m_clipToRegionBounds = options.clipToRegionBounds;
    if (options.mask & ViewerPaintOptions::kPaintInRegion)
        m_bitmap.SetPaintInRegion(options.paintInRegion);
    if (options.mask & ViewerPaintOptions::kRegionFrame)
        m_bitmap.SetRegionFrame(options.regionFrame);
    if ((options.mask & ViewerPaintOptions::kAll) && !IsEmpty())
        RecalcLayoutAndRedraw(true);
}

// In image pixels, before zoom. With clipping on and region bounds from (50, 40) to (150, 120),
// these are returned, and the scrollable size is 100 by 80.
CRect CMVImageViewer::GetImageRect() const
{
    if (m_clipToRegionBounds && m_bitmap.HasRegion())
        return m_regionBounds.Normalized();
    return {0, 0, m_bitmap.GetDisplayWidth(), m_bitmap.GetDisplayHeight()};
}

// Only the size is zoomed; the place comes from the scroll origin. An image of 100 by 80 at twice
// the normal zoom, with its origin at (10, 5), covers (10, 5) to (210, 165).
CRect CMVImageViewer::GetImageClientRect() const
{
    return ZoomRect({{}, GetImageRect().Size()}).Moved(GetImageOrigin());
}

// Counts from the top left of the shown part, which with clipping on is the region's corner and
// not the image's. At twice the normal zoom with the origin at (10, 20), the client point (30, 60)
// gives (15, 30) + (-5, -10) = (10, 20).
CPoint CMVImageViewer::ClientToImage(CPoint point) const
{
    const auto unzoom = [this](CPoint p) {
        return CPoint(MulDiv(p.x, kNormalZoom, GetZoom()), MulDiv(p.y, kNormalZoom, GetZoom()));
    };
    return unzoom(point) + unzoom(-GetImageOrigin());
}

// Painting

void CMVImageViewer::OnPaint()
{
    // Needed for an empty viewer too: without it the window would stay invalid and be asked to
    // paint again and again.
    const CPaintDC dc(*this);
    if (IsEmpty())
    {
        PaintPlaceholder(dc);
        return;
    }

    // Declared before the buffer, so the palette stays selected until the buffer has been copied.
    const auto palette = m_bitmap.SelectPalette(dc, m_backgroundPalette);
    const CMemoryDC buffer(dc, ClientRect().Size());
    // Without a buffer the image is painted straight to the window.
    PaintImage(buffer.IsValid() ? static_cast<const CDC&>(buffer) : dc, dc.UpdateRect());
    if (buffer.IsValid())
        buffer.CopyTo(dc);
}

void CMVImageViewer::PaintPlaceholder(const CDC& dc) const
{
    CRect client = ClientRect();
    dc.FillFace(client);
    const auto font = dc.Select(GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, LoadDialogString(Text::NoImage).c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CMVImageViewer::PaintImage(const CDC& dc, const CRect& clip) const
{
    const CRect client = ClientRect();
    const CRect source = GetImageRect();
    const CRect destination = GetImageClientRect();
    // A new buffer has no defined contents, so all of it is filled. The image is drawn only inside
    // the clip; what the buffer lacks outside it never reaches the screen, because the paint DC
    // clips to the update region.
    FillRect(dc, &client, m_background);
    m_bitmap.Paint(dc, &source, nullptr, &destination, &clip, m_backgroundPalette);
    if (m_bitmap.GetRegionFrame() && m_bitmap.HasRegion())
        dc.Draw3dRect(destination, RGB(0, 0, 0), RGB(0, 0, 0));
}

// The pointer

LRESULT CMVImageViewer::Notify(ImageViewerNotifyCode code, LPARAM value1, const POINT* point) const
{
    // The record carries the addresses of the caller's local variables, so a receiver must copy
    // what it wants to keep.
    ImageViewerNotify record{{}, value1, reinterpret_cast<LPARAM>(point)};
    return SendNotify(code, record.header);
}

bool CMVImageViewer::OnSetCursor()
{
    if (!CanPan())
        return CMVScrollWnd::OnSetCursor();
    SetCursor(m_panCursor);
    return true;
}

void CMVImageViewer::OnLButtonDown(UINT keys, CPoint point)
{
    if (CanPan())
    {
        m_panning = true;
        m_lastPoint = point;
        // With the capture the moves and the release still arrive when the pointer leaves the
        // window.
        SetCapture(*this);
        SetCursor(m_grabCursor);
        Notify(kViewerPanStart);
    }
    else if (!m_panEnabled)
    {
        // Sent only when panning is switched off. If it is on but not possible now, the press is
        // not reported here.
        Notify(kViewerPointer, kPointerLeftHeld, &point);
    }
    CMVScrollWnd::OnLButtonDown(keys, point);
}

void CMVImageViewer::OnLButtonUp(UINT, CPoint)
{
    // The flag is cleared even when the capture has been lost; in that case nothing is released
    // and no end is reported.
    if (!std::exchange(m_panning, false) || !HasCapture())
        return;
    ReleaseCapture();
    SetCursor(m_panCursor);
    Notify(kViewerPanEnd);
}

void CMVImageViewer::OnMouseMove(UINT keys, CPoint point)
{
    if (IsEmpty())
        return;
    // Panning comes before the hit test, since it moves the image under the pointer.
    if (m_panning && HasCapture())
        PanTo(point);

    if (!IsOverContent(point))
    {
        LeaveContent();
        return;
    }
    // A fast move out of the window brings no message of its own.
    if (!std::exchange(m_pointerOverContent, true))
        SetTimer(*this, kHoverTimer, kHoverInterval, nullptr);
    // With both buttons down, the left one is reported.
    Notify(kViewerPointer,
           keys & MK_LBUTTON   ? kPointerLeftHeld
           : keys & MK_RBUTTON ? kPointerRightHeld
                               : kPointerHovers,
           &point);
}

void CMVImageViewer::PanTo(CPoint point)
{
    // The anchor moves against the pointer, so the image follows it: from (100, 100) to (110, 95)
    // the move is (10, -5), and an anchor of (400, 300) becomes (390, 305).
    const CPoint move = point - std::exchange(m_lastPoint, point);
    const CPoint anchored = GetAnchorPoint() - move;
    ScrollToAnchoredPosition(anchored);
    Notify(kViewerPanned, reinterpret_cast<LPARAM>(static_cast<const POINT*>(&move)), &anchored);
}

bool CMVImageViewer::IsOverContent(CPoint point) const
{
    // The client test is needed too, because a zoomed image can reach beyond the window and a
    // captured pointer can be out there.
    return ClientRect().Contains(point) && CRect({}, GetImageRect().Size()).Contains(ClientToImage(point));
}

void CMVImageViewer::LeaveContent()
{
    m_pointerOverContent = false;
    KillTimer(*this, kHoverTimer);
    Notify(kViewerPointerLeft);
}

void CMVImageViewer::OnTimer(UINT_PTR id)
{
    // A timer message that was queued before KillTimer can still arrive, hence the test of the
    // flag.
    if (id == kHoverTimer && m_pointerOverContent && !IsOverContent(CursorPosition()))
        LeaveContent();
}

void CMVImageViewer::OnSetFocus()
{
    // Painting realises the palette again.
    if (IsPaletteDisplay())
        RedrawNow();
}

void CMVImageViewer::OnKillFocus()
{
    // Reported like a real exit; the next move over the image starts the tracking again.
    if (m_pointerOverContent)
        LeaveContent();
}

LRESULT CMVImageViewer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // Handled here in full, so the base does not scroll a second time.
    case WM_MOUSEWHEEL: return m_wheelEnabled && DoMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
    case WM_HSCROLL:
    case WM_VSCROLL:
        // With panning enabled, scroll messages are swallowed: they would move the image without a
        // kViewerPanned for the parent.
        if (m_panEnabled)
            return 0;
        break;
    // The placeholder reads the system colours at each paint, so a redraw is enough to update it.
    case WM_SYSCOLORCHANGE: RedrawNow(); break;
    }
    return CMVScrollWnd::WindowProc(message, wParam, lParam);
}
