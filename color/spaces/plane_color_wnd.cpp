/*
 * Handles a plane of two channels and a bar for the third, all held in m_color. Pointer positions
 * become channel values, the new color is reported through OnColorChanged, and the marker's place
 * is worked out from the values again. Derived windows supply the color of a set of channels and
 * may replace the geometry. The plane's picture is kept until the bar value changes.
 * HitTestMarkers must come before DragTo, since it settles which part is dragged.
 */
#include "color/spaces/plane_color_wnd.h"

#include "color/spaces/pixel_canvas.h"

namespace {

// The channel's value at each of the positions 0..pixels.
std::vector<int> ValuesAlong(int pixels, int minimum, int maximum)
{
    const double step = static_cast<double>(maximum - minimum) / std::max(pixels, 1);
    // One more than the pixels, so that both ends of the range have a place: the top row of the
    // plane reads the last entry.
    std::vector<int> values(pixels + 1);
    for (int position = 0; position <= pixels; ++position)
        values[position] = minimum + static_cast<int>(position * step);
    return values;
}

int PositionToValue(int position, int pixels, int minimum, int maximum)
{
    // Clamping holds the marker at the edge when the pointer leaves the plane. MulDiv rounds to
    // the nearest: position 51 of 200 in a range of 0 to 100 is 25.5 and gives 26.
    return minimum + MulDiv(std::clamp(position, 0, pixels), maximum - minimum, pixels);
}

int ValueToPosition(int value, int pixels, int minimum, int maximum)
{
    return MulDiv(value - minimum, pixels, maximum - minimum);
}

} // namespace

CMVPlaneColorWnd::CMVPlaneColorWnd(const wchar_t* className, CSize dialogUnits, Channels minima, Channels maxima)
    : CMVColorSpaceWnd(className, dialogUnits, ComputeSpaceLayout, maxima.bar), m_minima(minima), m_maxima(maxima)
{
}

// A channel often has fewer values than the plane has pixels, and a value that repeats is converted once.
void CMVPlaneColorWnd::RenderPlane(CMVBitmap& plane, int barValue) const
{
    const int width = PlaneRect().Width();
    const int height = PlaneRect().Height();
    const std::vector<int> across = ValuesAlong(width, m_minima.across, m_maxima.across);
    const std::vector<int> up = ValuesAlong(height, m_minima.up, m_maxima.up);

    PixelCanvas canvas({width, height}, kBlack);
    for (int y = 0; y < height; ++y)
    {
        // Rows run downward while values grow upward, so the row above has the next higher index.
        // The test on y keeps that index inside the vector for the top row.
        if (y > 0 && up[height - y] == up[height - y + 1])
        {
            canvas.RepeatRowAbove(y);
            continue;
        }
        COLORREF color = kBlack;
        for (int x = 0; x < width; ++x)
        {
            if (x == 0 || across[x] != across[x - 1])
                color = ColorAt({across[x], up[height - y], barValue});
            canvas.Set(x, y, color);
        }
    }
    canvas.CopyTo(plane);
}

PixelPoint CMVPlaneColorWnd::MarkerCenter() const
{
    const CRect& plane = PlaneRect();
    return {plane.left + ValueToPosition(m_color.across, plane.Width(), m_minima.across, m_maxima.across),
            plane.bottom - ValueToPosition(m_color.up, plane.Height(), m_minima.up, m_maxima.up)};
}

CMVPlaneColorWnd::Channels CMVPlaneColorWnd::PlanePointToValues(CPoint point) const
{
    const CRect& plane = PlaneRect();
    return {PositionToValue(point.x - plane.left, plane.Width(), m_minima.across, m_maxima.across),
            PositionToValue(plane.bottom - point.y, plane.Height(), m_minima.up, m_maxima.up), m_color.bar};
}

const CMVBitmap& CMVPlaneColorWnd::Plane()
{
    // Moving the marker leaves the bar value alone and so reuses the picture. A plane that could
    // not be made stays empty and is tried again at the next call.
    if (m_plane.IsEmpty() || m_planeBarValue != m_color.bar)
    {
        UpdatePlane(m_plane);
        m_planeBarValue = m_color.bar;
    }
    return m_plane;
}

void CMVPlaneColorWnd::DrawPlaneMarkers(const CDC& dc) const
{
    dc.Rectangle(MarkerRect(MarkerCenter()));
}

bool CMVPlaneColorWnd::HitTestMarkers(CPoint point)
{
    m_dragPart = MarkerRect(MarkerCenter()).Contains(point) ? DragPart::Plane
                 : BarMarkerRect().Contains(point)          ? DragPart::Bar
                                                            : DragPart::None;
    return m_dragPart != DragPart::None;
}

void CMVPlaneColorWnd::PressPlane(CPoint point)
{
    DragPlaneTo(point);
}

void CMVPlaneColorWnd::DragTo(CPoint point)
{
    // With no marker caught, the pointer moves nothing.
    if (m_dragPart == DragPart::Plane)
        DragPlaneTo(point);
    else if (m_dragPart == DragPart::Bar)
        DragBarTo(BarPointToValue(point));
}

void CMVPlaneColorWnd::DragPlaneTo(CPoint point)
{
    // The bar value comes back unchanged from PlanePointToValues, so the whole color can be
    // replaced.
    m_color = PlanePointToValues(point);
    OnColorChanged();
}

void CMVPlaneColorWnd::DragBarTo(int value)
{
    // The bar may report the same value for several pointer positions, and only a real change is
    // passed on.
    if (std::exchange(m_color.bar, value) != value)
        OnColorChanged();
}
