#pragma once

#include "framework/bitmap.h"
#include "framework/viewers/scroll_wnd.h"
#include "platform/ui/cursor.h"

enum ImageViewerNotifyCode : UINT
{
    kViewerPanStart = 1,
    kViewerPanEnd = 2,
    kViewerPanned = 3,      // value1: POINT* the move in pixels; value2: POINT* the new anchor point
    kViewerPointer = 4,     // value1: a ViewerPointerState; value2: POINT* the pointer in client pixels
    kViewerPointerLeft = 5, // the pointer is not over the content
};

enum ViewerPointerState : int
{
    kPointerHovers = 1,
    kPointerLeftHeld = 2,
    kPointerRightHeld = 3,
};

struct ImageViewerNotify
{
    NMHDR header;
    LPARAM value1;
    LPARAM value2;

    static const ImageViewerNotify& From(const NMHDR& header)
    {
        return reinterpret_cast<const ImageViewerNotify&>(header);
    }
    CPoint Point() const { return *reinterpret_cast<const POINT*>(value2); }
};

// How a viewer shows an image that has a region. `mask` says which of the three values to take.
struct ViewerPaintOptions
{
    enum Mask
    {
        kClipToRegionBounds = 1,
        kPaintInRegion = 2,
        kRegionFrame = 4,
        kAll = 7,
    };

    int mask;
    bool clipToRegionBounds;
    bool paintInRegion;
    bool regionFrame;
};

inline constexpr ViewerPaintOptions kShowRegionOnly{ViewerPaintOptions::kAll, true, true, false};
inline constexpr ViewerPaintOptions kShowWholeImage{ViewerPaintOptions::kAll, false, false, false};

// Shows one image, double-buffered, with zoom and hand panning, and tells its parent where the pointer is.
//
// It frees the image it holds when it is destroyed, so an owner that only lends it one must call DetachBitmap.
class CMVImageViewer : public CMVScrollWnd
{
public:
    CMVImageViewer();

    bool Create(HWND parent, const CRect& rect, int id);

    // Creates the viewer as the dialogs show images: centred on a hatched ground, without bars, panned by hand only.
    bool CreatePane(HWND parent, const CRect& rect, int id);

    bool AttachBitmap(const BitmapRecord* record, BitmapRecord* previous, bool redraw);
    void DetachBitmap(BitmapRecord* out, bool redraw);
    bool IsEmpty() const { return m_bitmap.IsEmpty(); }

    // Takes a copy of the brush.
    void SetBackgroundBrush(HBRUSH brush, bool redraw);
    void SetBackgroundPalette(bool on) { m_backgroundPalette = on; }
    void SetPaintOptions(const ViewerPaintOptions& options);

    // `which` is SB_HORZ, SB_VERT or SB_BOTH.
    void ShowScrollBars(int which, bool show);
    void EnablePan(bool on) { m_panEnabled = on; }
    void EnableWheelScroll(bool on) { m_wheelEnabled = on; }
    bool CanPan() const { return m_panEnabled && !IsFitMode(); }

    // The part of the image that is shown, and where that lies in the client area.
    CRect GetImageRect() const;
    CRect GetImageClientRect() const;
    CPoint ClientToImage(CPoint point) const;

protected:
    CMVImageViewer(UINT panCursorId, UINT grabCursorId);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT keys, CPoint point) override;
    bool OnSetCursor() override;
    LRESULT Notify(ImageViewerNotifyCode code, LPARAM value1 = 0, const POINT* point = nullptr) const;

private:
    bool OnAttach() override;
    HWND GetScrollBarCtrl(int bar) const override;
    void RecalcLayoutAndRedraw(bool redraw);

    bool OnEraseBkgnd(HDC) override { return true; }
    void OnPaint() override;
    void PaintPlaceholder(const CDC& dc) const;
    void PaintImage(const CDC& dc, const CRect& clip) const;

    void OnLButtonDown(UINT keys, CPoint point) override;
    void OnLButtonUp(UINT keys, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void PanTo(CPoint point);
    bool IsOverContent(CPoint point) const;
    void LeaveContent();

    CWnd m_verticalBar;
    CWnd m_horizontalBar;
    CMVBitmap m_bitmap;
    CRect m_regionBounds;
    CBrush m_background{GetSysColor(COLOR_WINDOW)};
    CCursor m_panCursor;
    CCursor m_grabCursor;
    CPoint m_lastPoint;
    bool m_panEnabled = false;
    bool m_panning = false;
    bool m_wheelEnabled = true;
    bool m_pointerOverContent = false;
    bool m_backgroundPalette = false;
    bool m_clipToRegionBounds = true;
};
