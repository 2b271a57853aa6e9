#include "color/spaces/hsb_color_wnds.h"

#include "color/spaces/pixel_canvas.h"
#include "toolkit/include/mvuikern.h"

namespace {

constexpr int kFullIntensity = 1000; // in tenths of a percent
constexpr int kHalfTurn = 180;

HsbColorRecord Hsb(int hue, int saturation, int brightness)
{
    return {.hue = hue, .saturation = saturation, .brightness = brightness};
}

} // namespace

CMVHsbHueColorWnd::CMVHsbHueColorWnd(CSize dialogUnits)
    : CMVPlaneColorWnd(L"HSB Hue ClassName", dialogUnits, {},
                       {GetColorChannelLimit(kLimitSaturationMax), GetColorChannelLimit(kLimitBrightnessMax),
                        GetColorChannelLimit(kLimitHueMax)})
{
}

ColorRecords CMVHsbHueColorWnd::GetColor() const
{
    return ColorRecords(Hsb(m_color.bar, m_color.across, m_color.up));
}

void CMVHsbHueColorWnd::StoreColor(const ColorRecords& color)
{
    m_color = {.across = color.hsb.saturation, .up = color.hsb.brightness, .bar = color.hsb.hue};
}

COLORREF CMVHsbHueColorWnd::ColorAt(Channels channels) const
{
    return ToColorRef(ToRgbRecord(Hsb(channels.bar, channels.across, channels.up)));
}

COLORREF CMVHsbHueColorWnd::BarColor(int value) const
{
    return ColorAt({m_maxima.across, m_maxima.up, value});
}

CMVHsbBrightnessColorWnd::CMVHsbBrightnessColorWnd(CSize dialogUnits, const CMVBitmap& picture)
    : CMVHsbBrightnessColorWnd(L"HSB Brightness ClassName", dialogUnits, picture,
                               IsHsbBrightnessColorSpaceInitialized())
{
}

CMVHsbBrightnessColorWnd::CMVHsbBrightnessColorWnd(const wchar_t* className, CSize dialogUnits,
                                                   const CMVBitmap& picture, bool offered)
    : CMVPlaneColorWnd(className, dialogUnits, {},
                       {GetColorChannelLimit(kLimitHueMax), GetColorChannelLimit(kLimitSaturationMax),
                        GetColorChannelLimit(kLimitBrightnessMax)}),
      m_offered(offered)
{
    m_fullPlane = picture;
}

ColorRecords CMVHsbBrightnessColorWnd::GetColor() const
{
    return ColorRecords(Hsb(m_color.across, m_color.up, m_color.bar));
}

void CMVHsbBrightnessColorWnd::StoreColor(const ColorRecords& color)
{
    m_color = {.across = color.hsb.hue, .up = color.hsb.saturation, .bar = color.hsb.brightness};
}

COLORREF CMVHsbBrightnessColorWnd::ColorAt(Channels channels) const
{
    return ToColorRef(ToRgbRecord(Hsb(channels.across, channels.up, channels.bar)));
}

// Always dimmed from full brightness, so that going down and up again loses nothing.
void CMVHsbBrightnessColorWnd::UpdatePlane(CMVBitmap& plane)
{
    if (m_fullPlane.IsEmpty() && m_offered)
        RenderPlane(m_fullPlane, m_maxima.bar);
    else if (m_fullPlane.IsEmpty())
        PixelCanvas(PlaneRect().Size(), kBlack).CopyTo(m_fullPlane);

    if (!plane.Copy(m_fullPlane))
        return;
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
    const CPoint center = m_center - PlaneRect().TopLeft();
    for (int up = 0; up <= m_radius; ++up)
    {
        for (int right = 0; right * right + up * up <= m_radius * m_radius; ++right)
        {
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
    return PolarToPoint(m_color.across, m_radius * m_color.up / m_maxima.up, m_center.x, m_center.y);
}

CMVPlaneColorWnd::Channels CMVHsbWheelColorWnd::PlanePointToValues(CPoint point) const
{
    const int angle = static_cast<int>(RadToDeg(VectorAngle(point.x, point.y, m_center.x, m_center.y)));
    const int saturation = static_cast<int>(m_maxima.up * DistanceFromCenter(point) / std::max(m_radius, 1));
    return {angle < 0 ? angle + m_maxima.across : std::min(angle, m_maxima.across), std::min(saturation, m_maxima.up),
            m_color.bar};
}

void CMVHsbWheelColorWnd::PressPlane(CPoint point)
{
    if (DistanceFromCenter(point) <= m_radius)
        CMVPlaneColorWnd::PressPlane(point);
}

double CMVHsbWheelColorWnd::DistanceFromCenter(CPoint point) const
{
    return PointDistance(point.x, point.y, m_center.x, m_center.y);
}
