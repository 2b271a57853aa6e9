#pragma once

#include "color/model/space_layout.h"
#include "color/spaces/color_records.h"
#include "framework/bitmap.h"
#include "platform/scoped.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

// Sent in a plain NMHDR.
enum ColorWndNotifyCode : UINT
{
    kColorWndChanged = 1, // after SetColor too
    kColorWndDragStarted = 2,
    kColorWndDragEnded = 3,
    kColorWndRButtonUp = 4,
};

// The base of the seven color-space windows: a child window of fixed size that shows a space as a picture, the plane,
// beside a vertical bar, marks the current color in both, and lets the user point at another.
//
// What the window shows follows from its color alone and is put together off screen, so a marker is never erased and
// cannot leave a trace. No picture is computed before the window is first seen.
class CMVColorSpaceWnd : public CWnd
{
public:
    static constexpr DWORD kMuted = 0x1; // no notifications are sent

    // Creates the window, visible, with its top-left corner at `position` in the parent's client area.
    bool Create(CPoint position, HWND parent, int id, COLORREF color);

    // A window takes, and gives back unchanged, the record of its own space; that of the CMY cube is RGB.
    void SetColor(const ColorRecords& color);
    virtual ColorRecords GetColor() const = 0;

    DWORD GetFlags() const { return m_flags; }
    void SetFlags(DWORD flags) { m_flags = flags; }

    // Mutes the window until the scope ends.
    ScopedValue<DWORD> Mute() { return {m_flags, m_flags | kMuted}; }

    const CRect& PlaneRect() const { return m_planeRect; }
    const CRect& BarRect() const { return m_barRect; }

protected:
    using LayoutFunction = SpaceLayout (*)(int width, int height);

    // `className` must be a literal. The bar runs from `barMax` at its top to 0.
    CMVColorSpaceWnd(const wchar_t* className, CSize dialogUnits, LayoutFunction computeLayout, int barMax);

    virtual void StoreColor(const ColorRecords& color) = 0;

    virtual int BarValue() const = 0;
    virtual COLORREF BarColor(int value) const = 0;

    // Brings m_plane up to date with the color, if it is not.
    virtual void UpdatePlane() = 0;

    // Draws what lies over the plane. The context comes set up for markers: white, hollow, exclusive-or.
    virtual void DrawPlaneMarkers(const CDC& dc) const = 0;

    // Chooses the marker under the point as the one to drag; false when there is none.
    virtual bool HitTestMarkers(CPoint point) = 0;

    // A press beside the markers, and one step of a drag.
    virtual void PressPlane(CPoint point) = 0;
    virtual void DragBarTo(int value) = 0;
    virtual void DragTo(CPoint point) = 0;

    LRESULT Notify(ColorWndNotifyCode code) const;

    // Shows the new color at once and tells the parent.
    void OnColorChanged();

    CRect MarkerRect(PixelPoint center) const;
    CRect BarMarkerRect() const;
    int BarPointToValue(CPoint point) const;

    void OnPaint() override;

    const CSize m_size;
    const SpaceLayout m_layout;
    CMVBitmap m_plane;

private:
    bool OnEraseBkgnd(HDC) override { return true; }
    bool OnSetCursor() override;
    void OnMouseMove(UINT keys, CPoint point) override;
    void OnLButtonDown(UINT keys, CPoint point) override;
    void OnLButtonUp(UINT keys, CPoint point) override;
    void OnRButtonUp(UINT keys, CPoint point) override;

    bool Hover(CPoint point);
    void Press(CPoint point);
    void EndDrag();

    void Present(const CDC& dc);
    void Draw(CDC& dc);
    void DrawMarkers(const CDC& dc) const;
    void RenderBar();

    const wchar_t* const m_className;
    const int m_barMax;
    const CRect m_planeRect;
    const CRect m_barRect;
    CMVBitmap m_bar;
    DWORD m_flags = 0;
};
