#pragma once

#include "framework/controls/marker_slider_base.h"

// A marker slider whose segments have colors of their own: plain, or fading from a first to a second color.
class CMVGradientMarkerSlider : public CMVMarkerSliderBase
{
public:
    explicit CMVGradientMarkerSlider(int style = kMarkerDefaultStyle) : CMVMarkerSliderBase(style) {}

    // Adds the markers, replaces the colors and lays the control out. Each row has one color more than there are
    // markers. Without colors there is no layout.
    void Init(double minimum, double maximum, int tickFrequency, int markerCount, const double* values,
              const COLORREF* colors, int style, const COLORREF* secondColors = nullptr);

protected:
    void FillSegment(const CDC& dc, const CRect& rect, size_t segment, bool backwards) const override;
    void RunValueDialog(size_t marker) override;
    void PublishChange() override;

private:
    std::vector<COLORREF> m_secondColors;
};
