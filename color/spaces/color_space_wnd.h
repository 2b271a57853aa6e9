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

    // Mutes the window until the scope ends.
    ScopedValue<DWORD> Mute() { return {m_flags, m_flags | kMuted}; }

    const CRect& PlaneRect() const { return m_planeRect; }
    const CRect& BarRect() const { return m_barRect; }

protected:
    using LayoutFunction = SpaceLayout (*)(int width, int height);

    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kWhite = RGB(255, 255, 255);

    // `className` must be a literal. The bar runs from `barMax` at its top to 0.
    CMVColorSpaceWnd(const wchar_t* className, CSize dialogUnits, LayoutFunction computeLayout, int barMax);

    virtual void StoreColor(const ColorRecords& color) = 0;

    virtual int BarValue() const = 0;
    virtual COLORREF BarColor(int value) const = 0;

    // The plane for the current color, brought up to date if it is not. Empty when the kernel is out of memory.
    virtual const CMVBitmap& Plane() = 0;

    // Draws what lies over the plane. The context comes set up for markers: white, hollow, exclusive-or.
    virtual void DrawPlaneMarkers(const CDC& dc) const = 0;

    // Chooses the marker under the point as the one to drag; false when there is none.
    virtual bool HitTestMarkers(CPoint point) = 0;

    // A press on the plane beside the markers.
    virtual void PressPlane(CPoint point) = 0;

    // One step of dragging the bar's marker, and of dragging whichever marker was chosen.
    virtual void DragBarTo(int value) = 0;
    virtual void DragTo(CPoint point) = 0;

    // Shows the new color at once and tells the parent.
    void OnColorChanged();

    CRect MarkerRect(PixelPoint center) const;
    CRect BarMarkerRect() const;
    int BarPointToValue(CPoint point) const;

    // From now on the picture is painted without the pixels of that color.
    static void MaskBackground(CMVBitmap& picture, COLORREF background);

    void OnPaint() override;

    const CSize m_size;
    const SpaceLayout m_layout;

private:
    bool OnEraseBkgnd(HDC) override { return true; }
    bool OnSetCursor() override;
    void OnMouseMove(UINT keys, CPoint point) override;
    void OnLButtonDown(UINT keys, CPoint point) override;
    void OnLButtonUp(UINT keys, CPoint point) override;
    void OnRButtonUp(UINT keys, CPoint point) override;

    LRESULT Notify(ColorWndNotifyCode code) const;

    bool Hover(CPoint point);
    bool JumpTo(CPoint point);
    void EndDrag();

    void Present(const CDC& dc);
    void Draw(const CDC& dc, const CMVBitmap& plane) const;
    void DrawBar(const CDC& dc) const;
    void DrawMarkers(const CDC& dc) const;

    const wchar_t* const m_className;
    const int m_barMax;
    const CRect m_planeRect;
    const CRect m_barRect;
    DWORD m_flags = 0;
};
