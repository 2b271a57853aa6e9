// How a marker slider draws itself. The trackbar's own drawing is never called.

#include "framework/controls/marker_slider_base.h"

namespace {

// The DrawEdge flags of a marker's pieces. The box is open towards the tips.
struct MarkerEdges
{
    UINT tip1;
    UINT tip2;
    UINT box;
};

// By MarkerSide.
constexpr MarkerEdges kMarkerEdges[] = {
    {BF_DIAGONAL_ENDBOTTOMLEFT, BF_DIAGONAL_ENDTOPLEFT, BF_RECT & ~BF_BOTTOM},
    {BF_DIAGONAL_ENDBOTTOMRIGHT, BF_DIAGONAL_ENDBOTTOMLEFT, BF_RECT & ~BF_RIGHT},
    {BF_DIAGONAL_ENDTOPRIGHT, BF_DIAGONAL_ENDBOTTOMRIGHT, BF_RECT & ~BF_TOP},
    {BF_DIAGONAL_ENDTOPLEFT, BF_DIAGONAL_ENDTOPRIGHT, BF_RECT & ~BF_LEFT},
};

void DrawRaised(const CDC& dc, CRect rect, UINT edges)
{
    // BF_MIDDLE fills the inside, so a piece hides what was drawn under it.
    DrawEdge(dc, &rect, EDGE_RAISED, edges | BF_MIDDLE);
}

} // namespace

void CMVMarkerSliderBase::OnPaint()
{
    // The paint DC is created even when there is nothing to draw, since it is what validates the
    // window; otherwise Windows would keep sending WM_PAINT.
    const CPaintDC dc(m_hWnd);
    if (!m_layout)
        return;
    const CMemoryDC buffer(dc, m_layout->client.Size());
    if (buffer.IsValid())
    {
        Draw(buffer);
        buffer.CopyTo(dc);
    }
    else
    {
        Draw(dc);
    }
}

// Paints from back to front. The whole client is filled first because OnEraseBkgnd erases nothing,
// and the markers come last so that they cover the segments and lines they stand on.
void CMVMarkerSliderBase::Draw(const CDC& dc) const
{
    CRect channel = m_layout->channel;
    dc.FillFace(m_layout->client);
    dc.FillSolidRect(channel, GetSysColor(COLOR_WINDOW));
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    if (HasStyle(kMarkerFocusRect) && GetFocus() == m_hWnd)
        DrawFocusRect(dc, &m_layout->client);
    if (HasStyle(kMarkerTicks))
        DrawTicks(dc);
    if (HasStyle(kMarkerValueLabels))
        DrawLabels(dc);
    if (HasStyle(kMarkerSegments))
        DrawSegments(dc);
    DrawMarkers(dc);
}

void CMVMarkerSliderBase::DrawTicks(const CDC& dc) const
{
    // Eleven ticks make ten intervals. Only the trackbar's count is used: the ticks are spread
    // over the axis by number, not placed where the trackbar has them.
    const int intervals = m_layout->tickCount - 1;
    if (intervals < 1)
        return;
    const CPen disabledPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const auto pen = dc.Select(IsEnabled() ? nullptr : disabledPen.Get());

    const ValueAxis& axis = m_layout->axis;
    const ValueAxis ticks{{0, static_cast<double>(intervals)}, axis.origin, axis.length};
    for (const SliderScale& scale : m_layout->Scales())
    {
        for (int tick = 0; tick <= intervals; ++tick)
        {
            const int along = ticks.ToPixel(tick);
            dc.Line(m_layout->PointAt(along, scale.lineStart), m_layout->PointAt(along, scale.lineEnd));
            // Only the two end ticks are labeled, with the ends of the range and not with tick
            // numbers.
            if (HasStyle(kMarkerTickLabels) && (tick == 0 || tick == intervals))
                DrawLabel(dc, scale, along, tick == 0 ? axis.range.minimum : axis.range.maximum);
        }
    }
}

void CMVMarkerSliderBase::DrawLabels(const CDC& dc) const
{
    // The pen is declared before its selection and so destroyed after it; GDI must not be asked to
    // delete a pen that is still selected.
    const CPen linePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    const auto pen = dc.Select(linePen);
    const auto font = dc.Select(m_labelFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_BTNTEXT : COLOR_BTNSHADOW));

    for (const double value : m_markers.Values())
    {
        const int along = m_layout->axis.ToPixel(value);
        for (const SliderScale& scale : m_layout->Scales())
        {
            if (m_layout->side != MarkerSide::Above)
                dc.Line(m_layout->PointAt(along, scale.lineStart), m_layout->PointAt(along, scale.lineEnd));
            DrawLabel(dc, scale, along, value);
        }
    }
}

void CMVMarkerSliderBase::DrawLabel(const CDC& dc, const SliderScale& scale, int along, double value) const
{
    const std::wstring text = FormatValue(value);
    if (m_layout->side == MarkerSide::Above)
    {
        const int half = dc.GetTextExtent(text).cx / 2;
        // Centered text is kept inside the client. In a client 200 wide, a text 30 wide moves from
        // 195 to 185, or from 5 to 15. If the text is wider than the client, its left end is cut
        // off.
        along = std::min<int>(std::max(along, half), m_layout->client.right - half);
    }
    const CPoint anchor = m_layout->PointAt(along, scale.textAnchor);
    SetTextAlign(dc, scale.textAlignment);
    TextOutW(dc, anchor.x, anchor.y, text.c_str(), static_cast<int>(text.size()));
}

void CMVMarkerSliderBase::DrawSegments(const CDC& dc) const
{
    const std::vector<CRect> segments = m_layout->Segments(m_markers.Values());
    for (size_t i = 0; i < segments.size(); ++i)
    {
        // On a reversed axis a segment may run from 110 to 80: its width of -30 makes `backwards`
        // true, and Normalized turns it into 80 to 110 for the fill. The width is enough to test,
        // as Above is always horizontal.
        if (m_layout->side == MarkerSide::Above)
            FillSegment(dc, segments[i].Normalized(), i, segments[i].Width() < 0);
        else
            dc.FillSolidRect(segments[i].Normalized(), SegmentColor(i));
    }
}

void CMVMarkerSliderBase::DrawMarkers(const CDC& dc) const
{
    // The side's number is the index, so the table's rows must keep the order of MarkerSide.
    const MarkerEdges& edges = kMarkerEdges[static_cast<int>(m_layout->side)];
    // Markers are drawn in index order, so in a pile the highest index lies on top.
    for (const double value : m_markers.Values())
    {
        const MarkerShape shape = m_layout->CalcMarkerRects(value);
        if (m_layout->bothSides)
        {
            DrawRaised(dc, shape.box, BF_RECT);
            continue;
        }
        DrawRaised(dc, shape.tip2, edges.tip2);
        DrawRaised(dc, shape.tip1, edges.tip1);
        DrawRaised(dc, shape.box, edges.box);
    }
}
