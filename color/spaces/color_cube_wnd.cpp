/*
 * Shows three color components as a cube and turns mouse input on it into new components. The
 * plane is a prerendered picture or is rendered once on demand; it does not depend on the current
 * color, which appears in the markers and lines drawn over it. CubeGeometry translates between
 * points and components, and derived classes supply the color through Components, SetComponents
 * and FaceColor. A hit test picks the drag mode that later drag steps follow.
 */
#include "color/spaces/color_cube_wnd.h"

#include "color/spaces/pixel_canvas.h"

// The base is built first, so m_layout is ready when the geometry is made from it.
CMVColorCubeWnd::CMVColorCubeWnd(const Traits& traits, CSize dialogUnits, const CMVBitmap& picture)
    : CMVColorSpaceWnd(traits.className, dialogUnits, ComputeCubeLayout, traits.barMax), m_traits(traits),
      m_geometry(m_layout, traits.maxima)
{
    m_plane = picture;
}

const CMVBitmap& CMVColorCubeWnd::Plane()
{
    // A picture passed to the constructor skips the rendering for good. An empty one is filled at
    // the first call and then reused.
    if (m_plane.IsEmpty())
        RenderCube();
    MaskBackground(m_plane, m_traits.background);
    return m_plane;
}

void CMVColorCubeWnd::RenderCube()
{
    PixelCanvas canvas(PlaneRect().Size(), m_traits.background);
    for (int y = 0; m_traits.offered && y < m_layout.planeHeight; ++y)
    {
        for (int x = 0; x < m_layout.planeWidth; ++x)
        {
            // A pixel off the cube has no components and keeps the background color, which Plane
            // then masks out.
            if (const auto components = m_geometry.ColorOfPixel({x, y}))
                canvas.Set(x, y, FaceColor(*components));
        }
    }
    canvas.CopyTo(m_plane);
}

void CMVColorCubeWnd::DrawPlaneMarkers(const CDC& dc) const
{
    DrawAxes(dc);

    const CubePoints points = m_geometry.ComputeCubePoints(Components());
    for (const auto& [from, to] : ConstructionLines(points))
        DrawLine(dc, from, to);

    // Drawn twice, a marker would vanish.
    const auto markers = AxisMarkerRects(points);
    for (auto marker = markers.begin(); marker != markers.end(); ++marker)
    {
        // Draws a rectangle just at its first occurrence: of A, B, A the third is skipped, because
        // the search already stops at the first A.
        if (std::find(markers.begin(), marker, *marker) == marker)
            dc.Rectangle(*marker);
    }
}

void CMVColorCubeWnd::DrawAxes(const CDC& dc) const
{
    // These modes paint solid white or black whatever lies beneath, unlike the exclusive-or of the
    // lines and markers that follow.
    const auto mode = dc.MixMode(m_traits.axisMixMode);
    for (int axis = 0; axis < CubeGeometry::kAxes; ++axis)
        DrawLine(dc, m_geometry.Center(), m_geometry.Vertex(axis));
}

void CMVColorCubeWnd::DrawLine(const CDC& dc, PixelPoint from, PixelPoint to) const
{
    const CPoint origin = PlaneRect().TopLeft();
    dc.Line(origin + CPoint(from.x, from.y), origin + CPoint(to.x, to.y));
}

std::array<CRect, CubeGeometry::kAxes> CMVColorCubeWnd::AxisMarkerRects(const CubePoints& points) const
{
    std::array<CRect, CubeGeometry::kAxes> rects;
    // The points count from the plane's corner, but a marker rectangle is in client coordinates,
    // hence the added origin.
    std::ranges::transform(points.onAxis, rects.begin(),
                           [&](PixelPoint point) { return MarkerRect(point + m_layout.origin); });
    return rects;
}

bool CMVColorCubeWnd::HitTestMarkers(CPoint point)
{
    const auto [first, second, third] = AxisMarkerRects(m_geometry.ComputeCubePoints(Components()));
    // The bar's marker is tested first and wins over the axes. Hovering runs this too, so the mode
    // and anchor are renewed with each move until a drag begins.
    m_dragMode = BarMarkerRect().Contains(point)
                     ? DragMode::Bar
                     : DragModeForMarkers(first.Contains(point), second.Contains(point), third.Contains(point));
    m_anchor = point;
    return m_dragMode != DragMode::None;
}

void CMVColorCubeWnd::PressPlane(CPoint point)
{
    if (const auto components = m_geometry.PickFacePoint({point.x, point.y}))
    {
        SetFaceColor(*components);
        OnColorChanged();
    }
}

void CMVColorCubeWnd::DragTo(CPoint point)
{
    // Where markers overlap, the press alone does not settle which is meant, so the distance moved
    // from the anchor is passed in too.
    m_dragMode = ResolveOverlap(m_dragMode, {point.x - m_anchor.x, point.y - m_anchor.y});
    if (m_dragMode == DragMode::Bar)
        DragBarTo(BarPointToValue(point));
    else if (m_dragMode <= DragMode::Axis3)
        DragAxisTo(static_cast<int>(m_dragMode), point);
}

void CMVColorCubeWnd::DragAxisTo(int axis, CPoint point)
{
    CubeComponents components = Components();
    const int value = m_geometry.AxisPointToValue(axis, {point.x, point.y}, components);
    // The new value is stored and the old one compared in one step; a move that leaves the value
    // as it was causes no repaint and no notification.
    if (std::exchange(components[axis], value) == value)
        return;
    SetComponents(components);
    OnColorChanged();
}
