#pragma once

#include "framework/model/spin_geometry.h"
#include "platform/ui/cursor.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

enum SpinNotifyCode : UINT
{
    kSpinPressed = 1,
    kSpinPointerMoved = 2,
    kSpinReleased = 3, // only when the position is no longer the one at the press
    kSpinActivated = 4,
};

// An up-down control that paints itself as two arrows with a drag zone between them. Holding an arrow steps the
// position ever faster, dragging in the zone moves it with the pointer, and a double-click there jumps to an end of
// the range.
class CMVSpinButton : public CWnd
{
public:
    explicit CMVSpinButton(bool dragZone);
    ~CMVSpinButton() override;

    int GetPos32() const { return Send(UDM_GETPOS32); }
    void SetPos32(int position) const { Send(UDM_SETPOS32, 0, position); }
    void GetRange32(int& minimum, int& maximum) const { Send(UDM_GETRANGE32, &minimum, &maximum); }
    void SetRange32(int minimum, int maximum) const { Send(UDM_SETRANGE32, minimum, maximum); }

    void SetDragMode(SpinDragMode mode) { m_drag.mode = mode; }
    bool IsPressed() const { return m_pressed != Piece::None; }

protected:
    bool OnAttach() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnSetFocus() override;
    void OnLButtonDown(UINT keys, CPoint point) override;
    void OnMouseMove(UINT keys, CPoint point) override;
    void OnLButtonUp(UINT keys, CPoint point) override;

private:
    enum class Piece
    {
        None,
        FirstArrow,
        SecondArrow,
        Zone,
    };

    bool IsHorizontal() const { return (GetStyle() & UDS_HORZ) != 0; }
    int Along(CPoint point) const { return IsHorizontal() ? point.x : point.y; }
    int AlongScreen(CPoint point) const;
    CPoint PointAt(int along, int across) const;
    SpinZone Zone() const;
    Piece HitTest(CPoint point) const;

    CRect DrawFrame(const CDC& dc, int from, int to, Piece piece) const;
    void DrawArrow(const CDC& dc, int from, int to, Piece piece) const;

    void BeginDrag(CPoint point);
    int DragValue(CPoint point) const;
    void EndDrag(CPoint point);
    void Repeat();
    void OnCaptureLost();
    void SetHover(bool hover);

    const bool m_dragZone;
    CCursor m_dragCursor;
    Piece m_pressed = Piece::None;
    std::optional<int> m_positionAtPress;
    SpinDrag m_drag{};
    std::optional<DWORD> m_lastZoneRelease;
    int m_repeatTicks = 0;
    bool m_hover = false;
};
