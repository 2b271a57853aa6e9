#include "framework/controls/gradient_marker_slider.h"

#include "framework/controls/number_dlg.h"

namespace {

constexpr int kBands = 256;

COLORREF BandColor(COLORREF start, COLORREF end, int band)
{
    const auto mix = [band](int from, int to) { return from + band * (to - from) / (kBands - 1); };
    return RGB(mix(GetRValue(start), GetRValue(end)), mix(GetGValue(start), GetGValue(end)),
               mix(GetBValue(start), GetBValue(end)));
}

void FillGradient(const CDC& dc, const CRect& rect, COLORREF start, COLORREF end)
{
    const auto leftOf = [&rect](int band) { return rect.left + band * rect.Width() / kBands; };
    for (int band = 0; band < kBands; ++band)
    {
        const CRect strip(leftOf(band), rect.top, leftOf(band + 1), rect.bottom);
        if (!strip.IsEmpty())
            FillRect(dc, &strip, CBrush(BandColor(start, end, band)));
    }
}

} // namespace

void CMVGradientMarkerSlider::Init(double minimum, double maximum, int tickFrequency, int markerCount,
                                   const double* values, const COLORREF* colors, int style,
                                   const COLORREF* secondColors)
{
    SetScale({minimum, maximum}, tickFrequency, style);
    m_segmentColors.clear();
    m_secondColors.clear();
    if (!colors)
    {
        InsertMarkers(values, std::min(markerCount, 1));
        return;
    }

    const int segments = std::max(markerCount, 0) + 1;
    InsertMarkers(values, markerCount);
    m_segmentColors.assign(colors, colors + segments);
    if (secondColors)
        m_secondColors.assign(secondColors, secondColors + segments);
    RecalcLayout();
}

void CMVGradientMarkerSlider::FillSegment(const CDC& dc, const CRect& rect, size_t segment, bool backwards) const
{
    const COLORREF first = SegmentColor(segment);
    if (segment >= m_secondColors.size())
        dc.FillSolidRect(rect, first);
    else if (backwards)
        FillGradient(dc, rect, m_secondColors[segment], first);
    else
        FillGradient(dc, rect, first, m_secondColors[segment]);
}

void CMVGradientMarkerSlider::RunValueDialog(size_t marker)
{
    CMVValueDlg dialog;
    EditMarker(marker, dialog);
}

void CMVGradientMarkerSlider::PublishChange()
{
    RedrawNow();
    SendNotify(kMarkersChanged);
}
