/*
 * Works out where a marker slider's parts lie from what the trackbar reports about its channel and
 * thumb. The constructor measures once: PlaceChannel settles the side and shifts the rectangles,
 * and the mapping and the value axis are derived from the result. The other methods only read
 * these fields, so drawing and hit testing share the same geometry.
 */
#include "framework/controls/marker_slider_layout.h"

namespace {

constexpr int kHalfMarker = 6;
constexpr int kChannelEdge = 2;

// The trackbar leaves room for its own ticks only; ours carry labels.
constexpr int kLabelRoom = 4;

int Half(int length)
{
    return static_cast<int>(RoundToDecimals(length * 0.5, 0));
}

} // namespace

MarkerSliderLayout::MarkerSliderLayout(const CWnd& trackbar, ValueRange range, bool reversed)
    : client(trackbar.ClientRect()), tickCount(trackbar.Send(TBM_GETNUMTICS))
{
    trackbar.Send(TBM_GETCHANNELRECT, 0, &channel);
    trackbar.Send(TBM_GETTHUMBRECT, 0, &thumb);
    // This must come before the lines below: IsVertical reads the side that it sets, and the
    // mapping is cut from the moved channel.
    PlaceChannel(trackbar.GetStyle());
    mapping = channel.Inflated(-kChannelEdge, 0);

    const int start = IsVertical() ? mapping.bottom : mapping.left;
    const int end = IsVertical() ? mapping.top : mapping.right;
    // The length carries the direction. A horizontal mapping from 10 to 110 gives origin 10 and
    // length 100, or origin 110 and length -100 when reversed. A vertical one starts at the
    // bottom, so its length is negative unless reversed.
    axis = reversed ? ValueAxis{range, end, start - end} : ValueAxis{range, start, end - start};
}

void MarkerSliderLayout::PlaceChannel(DWORD style)
{
    bothSides = (style & TBS_BOTH) != 0;
    const bool before = !bothSides && (style & TBS_TOP); // the same bit as TBS_LEFT
    int shift = 0;
    if (style & TBS_VERT)
    {
        // Windows reports a vertical channel as if it were horizontal; some versions of the common controls give it
        // upright, and a channel is always longer than it is thick.
        if (channel.Width() > channel.Height())
            channel = {channel.top, channel.left, channel.bottom, channel.right};
        side = before ? MarkerSide::Left : MarkerSide::Right;
        if (bothSides)
            shift = Half(client.Width()) - channel.left - Half(channel.Width());
        else
            shift = before ? client.right - channel.right - kLabelRoom : -kChannelEdge;
    }
    else
    {
        side = before ? MarkerSide::Above : MarkerSide::Below;
        // This centers the channel: with a client 40 high and a channel from 10 to 18, the shift
        // is 20 - 10 - 4 = 6, and the channel then lies from 16 to 24.
        if (bothSides)
            shift = Half(client.Height()) - channel.top - Half(channel.Height());
        else if (before)
            shift = kLabelRoom;
    }
    // Channel and thumb move by the same amount, because a marker is built from the edges of both.
    channel = channel.Moved(PointAt(0, shift));
    thumb = thumb.Moved(PointAt(0, shift));
}

MarkerShape MarkerSliderLayout::CalcMarkerRects(double value) const
{
    const int at = axis.ToPixel(value);
    // A marker at pixel 50 spans 44 to 56, and its point is split at 50 into two halves. Hit
    // testing takes each half as a full rectangle, though only a triangle is drawn in it.
    const int from = at - kHalfMarker;
    const int to = at + kHalfMarker;
    if (bothSides)
        return {
            IsVertical() ? CRect(thumb.left, from, thumb.right, to) : CRect(from, thumb.top, to, thumb.bottom), {}, {}};

    switch (side)
    {
    case MarkerSide::Below:
        return {{from, thumb.top, to, channel.bottom},
                {at, channel.bottom, to, thumb.bottom},
                {from, channel.bottom, at, thumb.bottom}};
    case MarkerSide::Right:
        return {{thumb.left, from, channel.right, to},
                {channel.right, from, thumb.right + 2, at},
                {channel.right, at, thumb.right + 2, to}};
    case MarkerSide::Above:
        return {{from, channel.top + 1, to, thumb.bottom + 1},
                {from, thumb.top, at, channel.top + 1},
                {at, thumb.top, to, channel.top + 1}};
    case MarkerSide::Left: break;
    }
    return {{channel.left, from, thumb.right, to},
            {thumb.left - 2, at, channel.left, to},
            {thumb.left - 2, from, channel.left, at}};
}

SliderScale MarkerSliderLayout::ScaleOn(MarkerSide scaleSide) const
{
    const int length = Half(IsVertical() ? channel.Width() : channel.Height());
    switch (scaleSide)
    {
    case MarkerSide::Below: return {channel.bottom, channel.bottom + length, client.bottom, TA_BOTTOM | TA_CENTER};
    case MarkerSide::Above: return {channel.top, channel.top - length, channel.top - length, TA_BASELINE | TA_CENTER};
    case MarkerSide::Left: return {channel.left, channel.left - length, channel.left - length, TA_BASELINE | TA_RIGHT};
    case MarkerSide::Right: break;
    }
    const int end = channel.right + (bothSides ? length : static_cast<int>(RoundToDecimals(channel.right / 3.0, 0)));
    return {channel.right, end, end + 1, TA_BASELINE | TA_LEFT};
}

std::vector<SliderScale> MarkerSliderLayout::Scales() const
{
    if (!bothSides)
        return {ScaleOn(side)};
    // With both sides, `side` is Below or Right, never Above or Left, so the second scale is the
    // opposite one.
    return {ScaleOn(side), ScaleOn(IsVertical() ? MarkerSide::Left : MarkerSide::Above)};
}

std::vector<CRect> MarkerSliderLayout::Segments(const std::vector<double>& markers) const
{
    // On a horizontal axis from 10 to 110, markers at 30 and 60 make four edges and three
    // segments: 10 to 30, 30 to 60 and 60 to 110.
    std::vector<int> edges{axis.origin};
    for (const double marker : markers)
        edges.push_back(axis.ToPixel(marker) + (IsVertical() && !bothSides ? kHalfMarker : 0));
    edges.push_back(axis.origin + axis.length);

    // A vertical axis runs over the channel's frame, which the segments leave visible.
    if (IsVertical())
    {
        const bool downwards = axis.length > 0;
        edges.front() += downwards ? kChannelEdge : -1;
        edges.back() += downwards ? -kChannelEdge : kChannelEdge;
    }

    const CRect inside = channel.Inflated(-kChannelEdge, -kChannelEdge);
    std::vector<CRect> segments;
    for (size_t i = 0; i + 1 < edges.size(); ++i)
    {
        segments.push_back(IsVertical() ? CRect(inside.left, edges[i], inside.right, edges[i + 1])
                                        : CRect(edges[i], inside.top, edges[i + 1], inside.bottom));
    }
    return segments;
}
