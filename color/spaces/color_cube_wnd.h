#pragma once

#include "color/model/cube_geometry.h"
#include "color/spaces/color_space_wnd.h"

// The base of the windows that show three components as a cube. The color is marked on each axis and by the lines that
// join those markers through the cube; the user drags a marker along its axis or presses on a face.
class CMVColorCubeWnd : public CMVColorSpaceWnd
{
public:
    using DragMode = CubeDragMode;

protected:
    struct Traits
    {
        const wchar_t* className;
        bool offered; // by the dialog kernel; a cube that is not stays blank without a picture
        CubeComponents maxima;
        int barMax;
        COLORREF background; // around the hexagon, and nowhere on it
        int axisMixMode;
    };

    // `picture` is the prerendered cube on its background, or empty.
    CMVColorCubeWnd(const Traits& traits, CSize dialogUnits, const CMVBitmap& picture);

    virtual CubeComponents Components() const = 0;
    virtual void SetComponents(const CubeComponents& components) = 0;

    // What a point on a face shows, and what pressing it chooses.
    virtual COLORREF FaceColor(const CubeComponents& components) const = 0;
    virtual void SetFaceColor(const CubeComponents& components) { SetComponents(components); }

private:
    const CMVBitmap& Plane() final;
    void DrawPlaneMarkers(const CDC& dc) const final;
    bool HitTestMarkers(CPoint point) final;
    void PressPlane(CPoint point) final;
    void DragTo(CPoint point) final;

    void RenderCube();
    void DrawAxes(const CDC& dc) const;
    void DrawLine(const CDC& dc, PixelPoint from, PixelPoint to) const;
    std::array<CRect, CubeGeometry::kAxes> AxisMarkerRects(const CubePoints& points) const;
    void DragAxisTo(int axis, CPoint point);

    const Traits m_traits;
    const CubeGeometry m_geometry;
    CMVBitmap m_plane;
    DragMode m_dragMode = DragMode::None;
    CPoint m_anchor; // where the markers were last hit
};
