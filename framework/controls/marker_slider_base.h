#pragma once

#include "framework/controls/marker_slider_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"

enum MarkerSliderStyle : int
{
    kMarkerSegments = 0x1,
    kMarkerValueLabels = 0x2,
    kMarkerIntegerLabels = 0x4,
    kMarkerStopAtNeighbors = 0x8,
    kMarkerEditSegmentColor = 0x10, // by a right click; needs kMarkerSegments
    kMarkerEditValue = 0x20,        // by a right click
    kMarkerReversed = 0x40,
    kMarkerFocusRect = 0x80,
    kMarkerTicks = 0x100,
    kMarkerTickLabels = 0x200,
    kMarkerRampFromMinimum = 0x400, // CMVMarkerSlider only

    kMarkerDefaultStyle = kMarkerSegments | kMarkerValueLabels | kMarkerStopAtNeighbors | kMarkerEditValue,
    kMarkerKeepStyle = -1, // for Init
};

enum MarkerSliderNotifyCode : UINT
{
    kMarkersChanged = 4,
};

class CMVNumberEntryDlg;

// What the two marker sliders share: a trackbar that shows any number of markers in place of its thumb. The user drags
// a marker, or all of them with Ctrl held, and right-clicks one to type its value. Whatever moves a marker, except
// Init, sends kMarkersChanged. Nothing is drawn before Init, and the control does not follow a change of its size.
//
// The trackbar's styles choose the side of the markers. TBS_ENABLESELRANGE makes the channel wide enough for segments.
class CMVMarkerSliderBase : public CSliderCtrl
{
public:
    int GetMarkerCount() const { return static_cast<int>(m_markers.Values().size()); }
    bool GetMarkerValue(int index, double* value) const;

    // Both take one value for each marker. The values set must be ascending and within the range.
    int GetMarkerValues(double* values) const;
    bool SetMarkerValues(const double* values);

    // Where the markers are drawn; nothing before Init.
    const std::optional<MarkerSliderLayout>& Layout() const { return m_layout; }

protected:
    explicit CMVMarkerSliderBase(int style);

    // The steps of Init. Markers that are there already stay.
    void SetScale(ValueRange range, int tickFrequency, int style);
    void InsertMarkers(const double* values, int count);
    void RecalcLayout();

    bool HasStyle(MarkerSliderStyle style) const { return (m_style & style) != 0; }
    const MarkerSet& Markers() const { return m_markers; }
    COLORREF SegmentColor(size_t segment) const;

    virtual std::wstring FormatValue(double value) const;

    // Only the segments of a slider with its markers above the channel come here; the others are plain.
    virtual void FillSegment(const CDC& dc, const CRect& rect, size_t segment, bool backwards) const = 0;

    // Lets the user type a marker's value, by way of EditMarker.
    virtual void RunValueDialog(size_t marker) = 0;
    void EditMarker(size_t marker, CMVNumberEntryDlg& dialog);

    // Repaints and notifies after a value was set or typed.
    virtual void PublishChange() = 0;

    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnLButtonDown(UINT keys, CPoint point) override;
    void OnMouseMove(UINT keys, CPoint point) override;
    void OnLButtonUp(UINT keys, CPoint point) override;
    void OnRButtonUp(UINT keys, CPoint point) override;

    std::vector<COLORREF> m_segmentColors;

private:
    std::vector<size_t> MarkersAt(CPoint point) const;
    std::vector<int> MarkerPixels() const;
    void EditSegmentColor(size_t segment);

    void Draw(const CDC& dc) const;
    void DrawTicks(const CDC& dc) const;
    void DrawLabels(const CDC& dc) const;
    void DrawLabel(const CDC& dc, const SliderScale& scale, int along, double value) const;
    void DrawSegments(const CDC& dc) const;
    void DrawMarkers(const CDC& dc) const;

    int m_style;
    CFont m_labelFont;
    MarkerSet m_markers;
    std::optional<MarkerSliderLayout> m_layout;
    std::optional<CPoint> m_pressPoint; // until the pointer leaves it
};
