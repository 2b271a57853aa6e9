/*
 * Shows the HSB space in three windows that share one base. Pointers to the record's members say
 * which channel lies across, upward and on the bar, and the base uses them to turn positions into
 * colors and back. The brightness window keeps a plane at full brightness and dims a copy for each
 * bar value. The wheel replaces the rectangular geometry with polar geometry: drawing, marker and
 * mouse all go by angle and distance from the center.
 */
#include "color/spaces/hsb_color_wnds.h"

#include "color/spaces/pixel_canvas.h"
#include "toolkit/include/mvuikern.h"

namespace {

constexpr int kFullIntensity = 1000; // in tenths of a percent
constexpr int kHalfTurn = 180;

int MaximumOf(std::int32_t HsbColorRecord::*channel)
{
    if (channel == &HsbColorRecord::hue)
        return GetColorChannelLimit(kLimitHueMax);
    return GetColorChannelLimit(channel == &HsbColorRecord::saturation ? kLimitSaturationMax : kLimitBrightnessMax);
}

} // namespace

// The maxima are read from the parameter, because m_axes is not yet set when the base is
// constructed. The minima are all 0.
CMVHsbPlaneColorWnd::CMVHsbPlaneColorWnd(const wchar_t* className, CSize dialogUnits, Axes axes)
    : CMVPlaneColorWnd(className, dialogUnits, {}, {MaximumOf(axes.across), MaximumOf(axes.up), MaximumOf(axes.bar)}),
      m_axes(axes)
{
}

ColorRecords CMVHsbPlaneColorWnd::GetColor() const
{
    return ColorRecords(ToHsb(m_color));
}

HsbColorRecord CMVHsbPlaneColorWnd::ToHsb(Channels channels) const
{
    HsbColorRecord hsb;
    // The three axes of each window name three different channels, so together these lines fill
    // the whole record.
    hsb.*m_axes.across = channels.across;
    hsb.*m_axes.up = channels.up;
    hsb.*m_axes.bar = channels.bar;
    return hsb;
}

void CMVHsbPlaneColorWnd::StoreColor(const ColorRecords& color)
{
    m_color = {.across = color.hsb.*m_axes.across, .up = color.hsb.*m_axes.up, .bar = color.hsb.*m_axes.bar};
}

COLORREF CMVHsbPlaneColorWnd::ColorAt(Channels channels) const
{
    return ToColorRef(ToRgbRecord(ToHsb(channels)));
}

CMVHsbHueColorWnd::CMVHsbHueColorWnd(CSize dialogUnits)
    : CMVHsbPlaneColorWnd(L"HSB Hue ClassName", dialogUnits,
                          {&HsbColorRecord::saturation, &HsbColorRecord::brightness, &HsbColorRecord::hue})
{
}

COLORREF CMVHsbHueColorWnd::BarColor(int value) const
{
    // The hues are shown at full saturation and brightness, so the bar looks the same wherever the
    // marker stands, even at black.
    return ColorAt({m_maxima.across, m_maxima.up, value});
}

CMVHsbBrightnessColorWnd::CMVHsbBrightnessColorWnd(CSize dialogUnits, const CMVBitmap& picture)
    : CMVHsbBrightnessColorWnd(L"HSB Brightness ClassName", dialogUnits, picture,
                               IsHsbBrightnessColorSpaceInitialized())
{
}

CMVHsbBrightnessColorWnd::CMVHsbBrightnessColorWnd(const wchar_t* className, CSize dialogUnits,
                                                   const CMVBitmap& picture, bool offered)
    : CMVHsbPlaneColorWnd(className, dialogUnits,
                          {&HsbColorRecord::hue, &HsbColorRecord::saturation, &HsbColorRecord::brightness}),
      m_offered(offered)
{
    m_fullPlane = picture;
}

// Always dimmed from full brightness, so that going down and up again loses nothing.
void CMVHsbBrightnessColorWnd::UpdatePlane(CMVBitmap& plane)
{
    // Drawn at first need and not in the constructor, where the virtual call would not reach the
    // wheel's own RenderPlane.
    if (m_fullPlane.IsEmpty() && m_offered)
        RenderPlane(m_fullPlane, m_maxima.bar);
    else if (m_fullPlane.IsEmpty())
        PixelCanvas(PlaneRect().Size(), kBlack).CopyTo(m_fullPlane);

    if (!plane.Copy(m_fullPlane))
        return;
    // The shape is taken before dimming: at brightness 0 the picture is black all over, and the
    // disc could not be told from its background. The change is counted down from full, so with a
    // maximum of 100 a bar at 25 gives 250 - 1000 = -750. On failure the plane is emptied, and
    // Plane() makes it anew at its next call.
    ShapePlane(plane);
    if (!plane.ChangeIntensity(MulDiv(m_color.bar, kFullIntensity, m_maxima.bar) - kFullIntensity))
        plane.Free();
}

CMVHsbWheelColorWnd::CMVHsbWheelColorWnd(CSize dialogUnits, const CMVBitmap& picture)
    : CMVHsbBrightnessColorWnd(L"HSB Wheel ClassName", dialogUnits, picture, IsHsbWheelColorSpaceInitialized())
{
}

// Each pixel is asked for its color, so the disc has no gaps however large it is. One quadrant's angles and distances
// serve all four.
void CMVHsbWheelColorWnd::RenderPlane(CMVBitmap& plane, int barValue) const
{
    PixelCanvas canvas(PlaneRect().Size(), kBlack);
    // The canvas starts at 0, 0, so the center is moved from window to plane coordinates.
    const CPoint center = m_center - PlaneRect().TopLeft();
    for (int up = 0; up <= m_radius; ++up)
    {
        for (int right = 0; right * right + up * up <= m_radius * m_radius; ++right)
        {
            // Taken in the upper right quadrant and mirrored: 30 degrees also serves 150, 210 and
            // 330. On the horizontal axis the upper and lower points coincide and the last one set
            // wins, so the right side gets hue 0 and not 360. In a plane 200 wide the radius is
            // 100 and the rightmost point falls on x = 200, which the canvas ignores.
            const Channels color = PlanePointToValues(m_center + CPoint(right, -up));
            const auto set = [&](int x, int y, int hue) { canvas.Set(x, y, ColorAt({hue, color.up, barValue})); };
            set(center.x - right, center.y + up, kHalfTurn + color.across);
            set(center.x + right, center.y + up, 2 * kHalfTurn - color.across);
            set(center.x - right, center.y - up, kHalfTurn - color.across);
            set(center.x + right, center.y - up, color.across);
        }
    }
    canvas.CopyTo(plane);
}

PixelPoint CMVHsbWheelColorWnd::MarkerCenter() const
{
    // The inverse of PlanePointToValues: half the greatest saturation lies half a radius from the
    // center.
    return PolarToPoint(m_color.across, m_radius * m_color.up / m_maxima.up, m_center.x, m_center.y);
}

CMVPlaneColorWnd::Channels CMVHsbWheelColorWnd::PlanePointToValues(CPoint point) const
{
    // A drag may leave the disc, so the saturation stops at its maximum while the hue still
    // follows the angle. Negative angles go once around: with a maximum of 360, -90 becomes 270.
    const int angle = static_cast<int>(RadToDeg(VectorAngle(point.x, point.y, m_center.x, m_center.y)));
    const int saturation = static_cast<int>(m_maxima.up * DistanceFromCenter(point) / std::max(m_radius, 1));
    return {angle < 0 ? angle + m_maxima.across : std::min(angle, m_maxima.across), std::min(saturation, m_maxima.up),
            m_color.bar};
}

void CMVHsbWheelColorWnd::PressPlane(CPoint point)
{
    // The corners of the plane around the disc hold no color, so a press there changes nothing.
    if (DistanceFromCenter(point) <= m_radius)
        CMVPlaneColorWnd::PressPlane(point);
}

double CMVHsbWheelColorWnd::DistanceFromCenter(CPoint point) const
{
    return PointDistance(point.x, point.y, m_center.x, m_center.y);
}
