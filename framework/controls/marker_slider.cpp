#include "framework/controls/marker_slider.h"

#include "framework/controls/number_dlg.h"

void CMVMarkerSlider::Init(double minimum, double maximum, int tickFrequency, int markerCount, const double* values,
                           int style, const RGBQUAD* colorTable, int colorCount)
{
    if (!colorTable || colorCount <= 0)
        return;
    SetScale({minimum, maximum}, tickFrequency, style);
    InsertMarkers(values, markerCount);
    m_colorTable = {colorTable, static_cast<size_t>(colorCount)};
    RecalcLayout();
}

void CMVMarkerSlider::FillSegment(const CDC& dc, const CRect& rect, size_t segment, bool backwards) const
{
    const std::vector<double>& markers = Markers().Values();
    const double first = HasStyle(kMarkerRampFromMinimum) ? Markers().Range().minimum : 0;
    const auto start = static_cast<int>(segment > 0 ? markers[segment - 1] : first);
    const auto end = static_cast<int>(segment < markers.size() ? markers[segment] : Markers().Range().maximum);
    FillColorRamp(dc, rect, backwards ? end : start, backwards ? start : end);
}

void CMVMarkerSlider::FillColorRamp(const CDC& dc, const CRect& rect, int startIndex, int endIndex) const
{
    const int count = static_cast<int>(m_colorTable.size());
    for (int x = 0; x < rect.Width(); ++x)
    {
        const RGBQUAD& entry = m_colorTable[RampEntry(startIndex, endIndex, rect.Width(), x, count)];
        const CRect column({rect.left + x, rect.top}, {1, rect.Height()});
        FillRect(dc, &column, CBrush(RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue)));
    }
}

void CMVMarkerSlider::RunValueDialog(size_t marker)
{
    CMVNumberDlg dialog;
    EditMarker(marker, dialog);
}

// The parent answers by rewriting the table, so the paint comes second.
void CMVMarkerSlider::PublishChange()
{
    SendNotify(kMarkersChanged);
    RedrawNow();
}
