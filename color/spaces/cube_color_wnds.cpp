/*
 * Gives the RGB, CMY and CMYK cubes their colors, limits and bars. The RGB and CMY windows hold a
 * COLORREF and share a brightness bar, whose hue and saturation are remembered apart from the
 * color; the CMYK window holds its four inks and uses the bar for black. Each class turns
 * components into a face color, and the base cube does the drawing and dragging.
 */
#include "color/spaces/cube_color_wnds.h"

#include "toolkit/include/mvuikern.h"

namespace {

constexpr CubeComponents kByteMaxima{255, 255, 255};

HsbColorRecord ToHsb(COLORREF color)
{
    const RgbColorRecord rgb = ToRgbRecord(color);
    HsbColorRecord hsb;
    ConvertRgbToHsb(&rgb, &hsb);
    return hsb;
}

CmykColorRecord Cmyk(const CubeComponents& inks, int black)
{
    return {.cyan = inks[0], .magenta = inks[1], .yellow = inks[2], .black = black};
}

} // namespace

// Called wherever the color is set by other means than the bar, so that the bar shows the shades
// of the new color.
void CMVBrightnessCubeWnd::TakeBarFromColor()
{
    m_barColor = ToHsb(m_color);
}

void CMVBrightnessCubeWnd::StoreColor(const ColorRecords& color)
{
    m_color = color.ColorRef();
    TakeBarFromColor();
}

void CMVBrightnessCubeWnd::SetComponents(const CubeComponents& components)
{
    // The components become a color the same way as a point on a face, so an axis drag and a press
    // agree.
    m_color = FaceColor(components);
    TakeBarFromColor();
}

int CMVBrightnessCubeWnd::BarValue() const
{
    // Read from the color and not from m_barColor, whose brightness stays behind while the bar is
    // dragged.
    return ToHsb(m_color).brightness;
}

COLORREF CMVBrightnessCubeWnd::BarColor(int value) const
{
    HsbColorRecord color = m_barColor;
    color.brightness = value;
    return ToColorRef(ToRgbRecord(color));
}

void CMVBrightnessCubeWnd::DragBarTo(int value)
{
    // m_barColor is left alone on purpose: pulled down to 0, a red turns black and has no hue of
    // its own, yet pulling up again brings the red back. The colors are compared, not the values,
    // so neighboring values that give the same COLORREF cause no redraw.
    const COLORREF color = BarColor(value);
    if (std::exchange(m_color, color) != color)
        OnColorChanged();
}

// White is cut out as the background, so it must not occur on the faces that this cube shows. The
// CMY and CMYK cubes use black in its place.
CMVRgbColorWnd::CMVRgbColorWnd(CSize dialogUnits, const CMVBitmap& picture)
    : CMVBrightnessCubeWnd({.className = L"RGB ClassName",
                            .offered = IsRgbColorSpaceInitialized() != 0,
                            .maxima = kByteMaxima,
                            .barMax = GetColorChannelLimit(kLimitBrightnessMax),
                            .background = kWhite,
                            .axisMixMode = R2_WHITE},
                           dialogUnits, picture)
{
}

CubeComponents CMVRgbColorWnd::Components() const
{
    return {GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)};
}

COLORREF CMVRgbColorWnd::FaceColor(const CubeComponents& components) const
{
    return RGB(components[0], components[1], components[2]);
}

// Unlike the CMY cube's, this bar goes back to the color's own hue whenever the window is repainted: all of it, however
// little was uncovered.
void CMVRgbColorWnd::OnPaint()
{
    // The bar must be invalidated before the base begins to paint, since painting is clipped to
    // the area invalid at that moment. Otherwise a partly uncovered bar would show old and new
    // shades side by side.
    TakeBarFromColor();
    InvalidateRect(m_hWnd, &BarRect(), FALSE);
    CMVBrightnessCubeWnd::OnPaint();
}

CMVCmyColorWnd::CMVCmyColorWnd(CSize dialogUnits, const CMVBitmap& picture)
    : CMVBrightnessCubeWnd({.className = L"CMY ClassName",
                            .offered = IsCmyColorSpaceInitialized() != 0,
                            .maxima = kByteMaxima,
                            .barMax = GetColorChannelLimit(kLimitBrightnessMax),
                            .background = kBlack,
                            .axisMixMode = R2_BLACK},
                           dialogUnits, picture)
{
}

CubeComponents CMVCmyColorWnd::Components() const
{
    // The inks are converted from the COLORREF at each call, as no CMY record is kept.
    const RgbColorRecord rgb = ToRgbRecord(m_color);
    CmyColorRecord cmy;
    ConvertRgbToCmy(&rgb, &cmy);
    return {cmy.cyan, cmy.magenta, cmy.yellow};
}

COLORREF CMVCmyColorWnd::FaceColor(const CubeComponents& components) const
{
    return ToColorRef(
        ToRgbRecord(CmyColorRecord{.cyan = components[0], .magenta = components[1], .yellow = components[2]}));
}

CMVCmykColorWnd::CMVCmykColorWnd(CSize dialogUnits, const CMVBitmap& picture)
    : CMVColorCubeWnd({.className = L"CMYK ClassName",
                       .offered = IsCmykColorSpaceInitialized() != 0,
                       .maxima = {GetColorChannelLimit(kLimitCyanMax), GetColorChannelLimit(kLimitMagentaMax),
                                  GetColorChannelLimit(kLimitYellowMax)},
                       .barMax = GetColorChannelLimit(kLimitBlackMax),
                       .background = kBlack,
                       .axisMixMode = R2_BLACK},
                      dialogUnits, picture)
{
}

void CMVCmykColorWnd::SetComponents(const CubeComponents& components)
{
    // Dragging along an axis changes one ink and keeps the black.
    m_color = Cmyk(components, m_color.black);
}

COLORREF CMVCmykColorWnd::FaceColor(const CubeComponents& components) const
{
    // The faces are shown without black, whatever black the current color has, so one rendered
    // plane serves for all colors.
    return ToColorRef(ToRgbRecord(Cmyk(components, 0)));
}

void CMVCmykColorWnd::SetFaceColor(const CubeComponents& components)
{
    // Black is dropped because the face showed the color without it; the press thus gives the very
    // color under the pointer.
    m_color = Cmyk(components, 0);
}

COLORREF CMVCmykColorWnd::BarColor(int value) const
{
    // The bar shows black ink alone, so its shades stay the same whatever the other three inks
    // are.
    return ToColorRef(ToRgbRecord(Cmyk({}, value)));
}

void CMVCmykColorWnd::DragBarTo(int value)
{
    // Just the black ink changes, and the markers on the axes stay where they are.
    if (std::exchange(m_color.black, value) != value)
        OnColorChanged();
}
