#pragma once

// The three windows of the HSB space.

#include "color/spaces/plane_color_wnd.h"

// What the HSB windows share. They differ only in which channel each axis shows.
class CMVHsbPlaneColorWnd : public CMVPlaneColorWnd
{
public:
    ColorRecords GetColor() const final;

protected:
    using Channel = std::int32_t HsbColorRecord::*;

    struct Axes
    {
        Channel across;
        Channel up;
        Channel bar;
    };

    CMVHsbPlaneColorWnd(const wchar_t* className, CSize dialogUnits, Axes axes);

    COLORREF ColorAt(Channels channels) const final;

private:
    HsbColorRecord ToHsb(Channels channels) const;
    void StoreColor(const ColorRecords& color) final;

    const Axes m_axes;
};

// Saturation across and brightness upward, at the hue chosen on the bar.
class CMVHsbHueColorWnd final : public CMVHsbPlaneColorWnd
{
public:
    explicit CMVHsbHueColorWnd(CSize dialogUnits);

private:
    COLORREF BarColor(int value) const override;
};

// Hue across and saturation upward, at the brightness chosen on the bar. `picture` is that plane at full brightness, or
// empty: then the window draws it, unless the dialog kernel does not offer the space and the plane stays black.
class CMVHsbBrightnessColorWnd : public CMVHsbPlaneColorWnd
{
public:
    CMVHsbBrightnessColorWnd(CSize dialogUnits, const CMVBitmap& picture);

protected:
    CMVHsbBrightnessColorWnd(const wchar_t* className, CSize dialogUnits, const CMVBitmap& picture, bool offered);

    // A chance to give the picture a region before it is dimmed.
    virtual void ShapePlane(CMVBitmap&) const {}

private:
    void UpdatePlane(CMVBitmap& plane) final;

    const bool m_offered;
    CMVBitmap m_fullPlane;
};

// The same as a disc: hue is the angle, counter-clockwise from the right, and saturation the distance from the center.
// Its picture is the disc on black.
class CMVHsbWheelColorWnd final : public CMVHsbBrightnessColorWnd
{
public:
    CMVHsbWheelColorWnd(CSize dialogUnits, const CMVBitmap& picture);

private:
    void RenderPlane(CMVBitmap& plane, int barValue) const override;
    void ShapePlane(CMVBitmap& plane) const override { MaskBackground(plane, kBlack); }
    PixelPoint MarkerCenter() const override;
    Channels PlanePointToValues(CPoint point) const override;
    void PressPlane(CPoint point) override;

    double DistanceFromCenter(CPoint point) const;

    const CPoint m_center = PlaneRect().Center();
    const int m_radius = std::min(PlaneRect().Width(), PlaneRect().Height()) / 2;
};
