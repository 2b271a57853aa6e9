#pragma once

// Where the pieces of a marker slider lie, in client coordinates. "Along" is the direction of the value axis and
// "across" the other one.

#include "framework/model/marker_set.h"
#include "platform/ui/window.h"

// The side of the channel on which the markers' points, the ticks and the labels are.
enum class MarkerSide
{
    Below,
    Right,
    Above,
    Left,
};

// A block over the channel and the two halves of its point.
struct MarkerShape
{
    CRect box;
    CRect tip1;
    CRect tip2;

    bool Contains(CPoint point) const { return box.Contains(point) || tip1.Contains(point) || tip2.Contains(point); }
};

// The strip beside the channel that holds ticks and labels, as coordinates across.
struct SliderScale
{
    int lineStart;
    int lineEnd;
    int textAnchor;
    UINT textAlignment;
};

struct MarkerSliderLayout
{
    // Measures a trackbar. Unless reversed, the values grow to the right or upwards.
    MarkerSliderLayout(const CWnd& trackbar, ValueRange range, bool reversed);

    bool IsVertical() const { return side == MarkerSide::Right || side == MarkerSide::Left; }
    CPoint PointAt(int along, int across) const { return IsVertical() ? CPoint(across, along) : CPoint(along, across); }
    double ValueAt(CPoint point) const { return axis.ToValue(IsVertical() ? point.y : point.x); }

    MarkerShape CalcMarkerRects(double value) const;

    // One, or two when the markers have both sides.
    std::vector<SliderScale> Scales() const;

    // One more than there are markers. A segment that runs against the screen's axis has its edges the wrong way round.
    std::vector<CRect> Segments(const std::vector<double>& markers) const;

    MarkerSide side = MarkerSide::Below;
    bool bothSides = false;
    CRect client;
    CRect channel;
    CRect thumb;
    CRect mapping; // the stretch of the channel that stands for the range
    ValueAxis axis;
    int tickCount = 0;

private:
    void PlaceChannel(DWORD style);
    SliderScale ScaleOn(MarkerSide scaleSide) const;
};
