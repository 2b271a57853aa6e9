#pragma once

#include "color/spaces/color_space_wnd.h"

// The base of the HSB and Lab windows, whose plane shows two channels under one marker while the bar shows the third.
class CMVPlaneColorWnd : public CMVColorSpaceWnd
{
protected:
    // A color's channels by where the window shows them.
    struct Channels
    {
        int across = 0;
        int up = 0;
        int bar = 0;
    };

    // The bar's minimum is always 0.
    CMVPlaneColorWnd(const wchar_t* className, CSize dialogUnits, Channels minima, Channels maxima);

    virtual COLORREF ColorAt(Channels channels) const = 0;

    // These three describe a rectangular plane with its minima at the bottom left.
    virtual void RenderPlane(CMVBitmap& plane, int barValue) const;
    virtual PixelPoint MarkerCenter() const;
    virtual Channels PlanePointToValues(CPoint point) const;

    // Makes the plane for a new bar value.
    virtual void UpdatePlane(CMVBitmap& plane) { RenderPlane(plane, m_color.bar); }

    COLORREF BarColor(int value) const override { return ColorAt({m_color.across, m_color.up, value}); }
    void PressPlane(CPoint point) override;

    const Channels m_minima;
    const Channels m_maxima;
    Channels m_color;

private:
    enum class DragPart
    {
        None,
        Plane,
        Bar,
    };

    int BarValue() const final { return m_color.bar; }
    const CMVBitmap& Plane() final;
    void DrawPlaneMarkers(const CDC& dc) const final;
    bool HitTestMarkers(CPoint point) final;
    void DragBarTo(int value) final;
    void DragTo(CPoint point) final;
    void DragPlaneTo(CPoint point);

    DragPart m_dragPart = DragPart::None;
    CMVBitmap m_plane;
    int m_planeBarValue = 0; // what m_plane was made for
};
