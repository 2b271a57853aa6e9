#pragma once

#include "framework/controls/marker_slider_base.h"

// A marker slider whose values are indices into a table of colors, which it shows along its channel.
class CMVMarkerSlider : public CMVMarkerSliderBase
{
public:
    explicit CMVMarkerSlider(int style = kMarkerDefaultStyle) : CMVMarkerSliderBase(style) {}

    // Adds the markers and lays the control out; without a table it does nothing. The table stays the caller's and is
    // read at every paint, never beyond `colorCount` entries. Negative values count from its end.
    void Init(double minimum, double maximum, int tickFrequency, int markerCount, const double* values, int style,
              const RGBQUAD* colorTable, int colorCount);

protected:
    void FillSegment(const CDC& dc, const CRect& rect, size_t segment, bool backwards) const override;
    void RunValueDialog(size_t marker) override;
    void PublishChange() override;

private:
    void FillColorRamp(const CDC& dc, const CRect& rect, int startIndex, int endIndex) const;

    std::span<const RGBQUAD> m_colorTable;
};
