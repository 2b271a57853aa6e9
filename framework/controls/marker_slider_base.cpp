/*
 * Keeps the markers of a multi-marker slider and turns mouse input into marker moves. SetScale,
 * InsertMarkers and RecalcLayout run in that order, since the layout is measured from the range
 * and hit testing finds nothing until it exists. The layout translates a mouse position from pixel
 * to value, the marker set decides where the markers go, and kMarkersChanged is then sent. Values
 * set or typed end in PublishChange instead, which the derived class supplies.
 */
#include "framework/controls/marker_slider_base.h"

#include "framework/controls/number_dlg.h"
#include "platform/ui/common_dialogs.h"

namespace {

constexpr COLORREF kDefaultSegmentColor = RGB(255, 255, 255);
constexpr LONG kLabelFontHeight = 12;

CFont CreateLabelFont()
{
    LOGFONTW font{};
    // A positive height asks GDI for the cell height, internal leading included; the zeroed fields
    // leave the rest to its defaults.
    font.lfHeight = kLabelFontHeight;
    lstrcpyW(font.lfFaceName, L"Arial");
    return CFont(CreateFontIndirectW(&font));
}

int RoundToInt(double value)
{
    // Rounding comes before the cast, which alone would cut 2.9 down to 2.
    return static_cast<int>(RoundToDecimals(value, 0));
}

} // namespace

CMVMarkerSliderBase::CMVMarkerSliderBase(int style) : m_style(style), m_labelFont(CreateLabelFont()) {}

void CMVMarkerSliderBase::SetScale(ValueRange range, int tickFrequency, int style)
{
    // kMarkerKeepStyle is -1, so storing it would turn every style on. The style is settled first
    // because the rules below depend on it.
    if (style != kMarkerKeepStyle)
        m_style = style;
    m_markers.SetRules(range, HasStyle(kMarkerStopAtNeighbors));
    Send(TBM_SETTICFREQ, tickFrequency);
}

void CMVMarkerSliderBase::InsertMarkers(const double* values, int count)
{
    for (int i = 0; values && i < count; ++i)
        m_markers.InsertMarker(values[i]);
}

void CMVMarkerSliderBase::RecalcLayout()
{
    m_markers.ResetStrayMarkers();
    m_layout.emplace(*this, m_markers.Range(), HasStyle(kMarkerReversed));
    RedrawNow();
}

bool CMVMarkerSliderBase::GetMarkerValue(int index, double* value) const
{
    if (index < 0 || index >= GetMarkerCount())
        return false;
    *value = m_markers.Values()[index];
    return true;
}

int CMVMarkerSliderBase::GetMarkerValues(double* values) const
{
    std::ranges::copy(m_markers.Values(), values);
    return GetMarkerCount();
}

bool CMVMarkerSliderBase::SetMarkerValues(const double* values)
{
    if (!values)
        return false;
    for (int i = 0; i < GetMarkerCount(); ++i)
        m_markers.SetValue(i, values[i]);
    PublishChange();
    return true;
}

COLORREF CMVMarkerSliderBase::SegmentColor(size_t segment) const
{
    // The vector may hold fewer colors than there are segments.
    return segment < m_segmentColors.size() ? m_segmentColors[segment] : kDefaultSegmentColor;
}

std::wstring CMVMarkerSliderBase::FormatValue(double value) const
{
    return FormatMarkerValue(value, HasStyle(kMarkerIntegerLabels) ? 0 : 1);
}

std::vector<size_t> CMVMarkerSliderBase::MarkersAt(CPoint point) const
{
    std::vector<size_t> hits;
    for (size_t i = 0; m_layout && i < m_markers.Values().size(); ++i)
    {
        if (m_layout->CalcMarkerRects(m_markers.Values()[i]).Contains(point))
            hits.push_back(i);
    }
    return hits;
}

std::vector<int> CMVMarkerSliderBase::MarkerPixels() const
{
    std::vector<int> pixels;
    for (const double value : m_markers.Values())
        pixels.push_back(m_layout->axis.ToPixel(value));
    return pixels;
}

// The trackbar repaints only its own focus rectangle, and only while the keyboard cues are shown.
void CMVMarkerSliderBase::OnSetFocus()
{
    Default();
    Invalidate(false);
}

void CMVMarkerSliderBase::OnKillFocus()
{
    Default();
    Invalidate(false);
}

void CMVMarkerSliderBase::OnLButtonDown(UINT keys, CPoint point)
{
    m_markers.Grab(MarkersAt(point), (keys & MK_CONTROL) != 0);
    m_pressPoint = point;
    if (m_markers.IsDragging() && !HasCapture())
        SetCapture(m_hWnd);
    Default();
}

void CMVMarkerSliderBase::OnMouseMove(UINT, CPoint point)
{
    Default();
    // Without the capture the release may go to another window, so the drag cannot wait for it.
    if (!HasCapture())
        m_markers.AbandonDrag();

    // Taking the capture may bring a move that is none, which must not decide the way that a pile opens.
    if (!m_markers.IsDragging() || m_pressPoint == point)
        return;
    // From now on a return to the press point counts as a move.
    m_pressPoint.reset();

    const std::vector<int> before = MarkerPixels();
    m_markers.DragTo(m_layout->ValueAt(point), m_layout->mapping.Contains(point));
    // If no marker changes its pixel, there is nothing new to show, and neither a repaint nor a
    // notification follows.
    if (MarkerPixels() == before)
        return;
    RedrawNow(false);
    SendNotify(kMarkersChanged);
}

void CMVMarkerSliderBase::OnLButtonUp(UINT, CPoint point)
{
    SetFocus(m_hWnd);
    if (HasCapture())
        ReleaseCapture();
    if (m_markers.IsDragging())
    {
        m_markers.Drop(m_layout->ValueAt(point));
        Invalidate();
        SendNotify(kMarkersChanged);
    }
    Default();
}

void CMVMarkerSliderBase::OnRButtonUp(UINT, CPoint point)
{
    if (m_layout && m_layout->mapping.Contains(point))
    {
        const std::vector<size_t> hits = MarkersAt(point);
        // Hits are in ascending order, so the lowest index is edited where markers overlap.
        // Without kMarkerEditValue a click on a marker falls through to the segment under it.
        if (!hits.empty() && HasStyle(kMarkerEditValue))
            RunValueDialog(hits.front());
        else if (HasStyle(kMarkerSegments) && HasStyle(kMarkerEditSegmentColor))
            EditSegmentColor(m_markers.SegmentAt(m_layout->ValueAt(point)));
    }
    Default();
}

void CMVMarkerSliderBase::EditMarker(size_t marker, CMVNumberEntryDlg& dialog)
{
    const ValueRange range = m_markers.FreeRange(marker);
    dialog.SetValue(RoundToInt(m_markers.Values()[marker]));
    // The dialog takes integers only: a free range of 2.6 to 7.2 is offered as 3 to 7.
    dialog.SetRange(RoundToInt(range.minimum), RoundToInt(range.maximum));
    if (dialog.DoModal() != IDOK)
        return;
    m_markers.SetValue(marker, dialog.GetValue());
    PublishChange();
}

void CMVMarkerSliderBase::EditSegmentColor(size_t segment)
{
    const std::optional<COLORREF> color = ChooseSystemColor(SegmentColor(segment));
    if (!color)
        return;
    // With one color stored, choosing segment 3 grows the vector to four and leaves segments 1 and
    // 2 white.
    if (segment >= m_segmentColors.size())
        m_segmentColors.resize(segment + 1, kDefaultSegmentColor);
    m_segmentColors[segment] = *color;
    Invalidate();
}
