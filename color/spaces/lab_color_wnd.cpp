/*
 * Puts the Lab channels on the axes of the plane window, which does the drawing and dragging, and
 * converts between its plain integers and the Lab record.
 */
#include "color/spaces/lab_color_wnd.h"

#include "toolkit/include/mvuikern.h"

CMVLabColorWnd::CMVLabColorWnd(CSize dialogUnits)
    : CMVPlaneColorWnd(L"LAB ClassName", dialogUnits,
                       {GetColorChannelLimit(kLimitLabAMin), GetColorChannelLimit(kLimitLabBMin)},
                       {GetColorChannelLimit(kLimitLabAMax), GetColorChannelLimit(kLimitLabBMax),
                        GetColorChannelLimit(kLimitLabLMax)})
{
}

LabColorRecord CMVLabColorWnd::ToLab(Channels channels)
{
    // The casts lose nothing as long as the channels stay within the limits given to the
    // constructor.
    return {.lightness = static_cast<std::uint8_t>(channels.bar),
            .a = static_cast<std::int8_t>(channels.across),
            .b = static_cast<std::int8_t>(channels.up)};
}

void CMVLabColorWnd::StoreColor(const ColorRecords& color)
{
    m_color = {.across = color.lab.a, .up = color.lab.b, .bar = color.lab.lightness};
}

COLORREF CMVLabColorWnd::ColorAt(Channels channels) const
{
    return ToColorRef(ToRgbRecord(ToLab(channels)));
}
