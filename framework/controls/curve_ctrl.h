#pragma once

#include "framework/model/curve_points.h"
#include "platform/ui/cursor.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

enum CurveCtrlNotifyCode : UINT
{
    kCurveNotifyChanged = 1,
    kCurveNotifyPointerMoved = 4,
};

struct CurveCtrlNotify
{
    NMHDR header;
    CurveMode mode;
    POINT pointer; // as GetPointerPosition
};
static_assert(sizeof(CurveCtrlNotify) == 24);

// The curve editor; bind it to an SS_NOTIFY static control. It shows a transfer curve on a square grid. In the point
// modes the left button adds and drags control points and the right button removes them; the parent hears of a drag
// when it is over. Points come and go in user units, 0 to range - 1, and are kept to the nearest pixel.
class CMVCurveCtrl : public CWnd
{
public:
    explicit CMVCurveCtrl(int range = kTableSize8Bit, CurveMode mode = CurveMode::Smooth, bool notify = true);

    // At least 2.
    void SetRange(int range) { m_range = range; }

    // Takes the curve's mode and with it either its points or its factor, and reports a change. Points that make no
    // curve, or none, give the diagonal. False for an unknown mode.
    bool SetCurveMode(const Curve& curve);

    std::vector<CurvePoint> GetCurvePoints() const { return m_points.InUserUnits(m_range); }
    int GetFactor() const { return m_factor; }

    // False in a function mode.
    bool FlipCurve(CurveFlip how);

    // Returns the previous color.
    COLORREF SetCurveColor(COLORREF color);

    // Where the pointer last was over the plot, in pixels from its bottom left corner.
    CPoint GetPointerPosition() const { return m_pointer; }

protected:
    bool OnAttach() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    bool OnSetCursor() override;
    void OnMouseMove(UINT keys, CPoint point) override;
    void OnLButtonDown(UINT keys, CPoint point) override;
    void OnLButtonUp(UINT keys, CPoint point) override;
    void OnRButtonDown(UINT keys, CPoint point) override;

private:
    enum class CursorState
    {
        Outside,
        CanAdd,
        OverPoint,
        Dragging,
    };

    // Painting is in the square's coordinates.
    CRect PlotRect() const;
    CPoint ToSquare(CurvePoint point) const;
    CurvePoint ToPlot(CPoint clientPoint) const;
    bool IsInPlot(CPoint clientPoint) const { return PlotRect().Moved(m_square.TopLeft()).Contains(clientPoint); }

    void DrawGrid(const CDC& dc) const;
    void DrawCurve(const CDC& dc) const;
    void DrawPoints(const CDC& dc) const;

    void RebuildCurve();
    void Notify(CurveCtrlNotifyCode code) const;
    void DragTo(CPoint point);
    CursorState StateAt(CPoint point) const;
    void SetCursorState(CursorState state);
    void ShowStateCursor() const;

    int m_range;
    CurveMode m_mode;
    bool m_notify;
    int m_factor = kDefaultCurveFactor;
    CurvePoints m_points;
    std::vector<POINT> m_polyline;
    COLORREF m_curveColor = RGB(255, 255, 255);

    CRect m_square;
    CPoint m_pointer;
    CPoint m_lastMousePosition{-1, -1};
    CursorState m_cursorState = CursorState::Outside;
    CCursor m_addCursor;
    CCursor m_moveCursor;
};
