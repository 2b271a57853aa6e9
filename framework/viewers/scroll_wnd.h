#pragma once

#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

// The point of the visible area that stays put while the zoom changes.
enum class ZoomAnchor
{
    Stored = 0,
    TopLeft = 1,
    BottomLeft = 2,
    Center = 3,
};

// Where a content stands that is smaller than the window.
enum class ScrollWndAlignment
{
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    Center,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// A child window that scrolls and zooms a content of a given size. It draws nothing itself.
//
// Logical units are those of the content at 100 %; device units are client pixels. An axis is named by its bar,
// SB_HORZ or SB_VERT.
class CMVScrollWnd : public CWnd
{
public:
    static constexpr int kNormalZoom = 100;

    // A page or line of 0 is a tenth of the content, or of the page.
    void SetScrollSizes(int mapMode, CSize total, CSize page = {}, CSize line = {});
    CSize GetTotalSize() const { return m_total; }

    // Takes 1 to 1000 percent and returns the previous zoom.
    int SetZoom(int percent, ZoomAnchor anchor, bool redraw);
    int GetZoom() const { return m_zoom; }
    void ZoomToFit(bool redraw);
    CRect ZoomRect(const CRect& rect) const;

    void SetZoomAnchor(ZoomAnchor anchor);
    CPoint GetAnchorPoint(ZoomAnchor anchor = ZoomAnchor::Stored) const;
    void ScrollToAnchoredPosition(CPoint logical, ZoomAnchor anchor = ZoomAnchor::Stored);

    CPoint GetDeviceScrollPosition() const { return m_position; }
    void ScrollToDevicePosition(CPoint position);

    // Where the content's top-left corner lies in the client area.
    CPoint GetImageOrigin() const;
    void SetAlignment(ScrollWndAlignment alignment);

    // In fit mode every change of size zooms to fit, and there is no rubber band.
    void SetFitMode(bool on) { m_fitMode = on; }
    bool IsFitMode() const { return m_fitMode; }
    // Scrolling repaints the whole window instead of moving what it shows.
    void SetFullRedraw(bool on) { m_fullRedraw = on; }
    void EnableSmoothScrolling(bool on) { m_smoothScrolling = on; }
    void EnableRubberBandZoom(bool on) { m_rubberBandZoom = on; }
    void EnableKeyboardScrolling(bool on) { m_keyboardScrolling = on; }

    bool PreTranslateMessage(MSG& message) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT keys, CPoint point) override;

    // A control that stands in for the window's own bar, if there is one.
    virtual HWND GetScrollBarCtrl(int /*bar*/) const { return nullptr; }

    bool OnScroll(int bar, UINT code, int position = 0);
    bool OnScrollBy(CPoint distance);
    bool DoMouseWheel(int delta);

    CSize m_page;
    CSize m_line;

private:
    void SetUpMapping(const CDC& dc, int zoom) const;
    CPoint ToDevice(CPoint logical, int zoom) const;
    CPoint ToLogical(CPoint device, int zoom) const;
    void UpdateDeviceTotal();
    ZoomAnchor Resolve(ZoomAnchor anchor) const { return anchor == ZoomAnchor::Stored ? m_anchor : anchor; }

    CSize GetScrollBarSizes() const;
    CSize GetTrueClientSize() const;
    CSize GetScrollRange(CSize client, bool makeRoomForBars) const;
    void UpdateBars();
    void UpdateBar(int bar, int page);
    void MoveContent(CPoint position);

    bool SmoothScroll(int bar, bool forward);
    bool KeyboardScroll(UINT key);
    void ZoomToRubberBand(const CRect& band);

    int m_mapMode = 0; // 0 until the sizes are set
    CSize m_total;
    CSize m_deviceTotal;
    CSize m_range; // the largest scroll position; 0 on an axis without a bar
    CPoint m_position;
    int m_zoom = kNormalZoom;
    ZoomAnchor m_anchor = ZoomAnchor::TopLeft;
    ScrollWndAlignment m_alignment = ScrollWndAlignment::TopLeft;
    bool m_fitMode = false;
    bool m_fullRedraw = false;
    bool m_smoothScrolling = false;
    bool m_rubberBandZoom = false;
    bool m_keyboardScrolling = true;
    bool m_updatingBars = false;
};
