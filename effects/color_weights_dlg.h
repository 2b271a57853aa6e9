#pragma once

#include "framework/controls/gradient_marker_slider.h"
#include "framework/preview/preview_dialog.h"

// Each channel's share of the gray level, in thousandths.
struct ColorWeights
{
    int red = 333;
    int green = 333;
    int blue = 334;

    bool AddUp() const { return static_cast<long long>(red) + green + blue == kPerMille; }
};

struct ColorWeightsTraits
{
    PreviewDialogTraits dialog;
    int slider;
    int red; // the labels that show the weights
    int green;
    int blue;
};

// What Gray Scale and Colored Gray share: a slider whose two markers divide it into the three color weights.
class CMVColorWeightsDlg : public CMVPreviewDialog
{
protected:
    static constexpr int kTickFrequency = 10;
    static constexpr COLORREF kChannelColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

    CMVColorWeightsDlg(const ColorWeightsTraits& traits, BitmapRecord* image, CWnd* parent);

    // Before the dialog runs. Weights that do not add up are not taken.
    void SetWeights(const ColorWeights& weights);
    const ColorWeights& Weights() const { return m_weights; }

    template <class Params>
    int GetWeightsAndCommonParams(Params& params) const
    {
        params.redFactor = m_weights.red;
        params.greenFactor = m_weights.green;
        params.blueFactor = m_weights.blue;
        return GetCommonParams(params);
    }

    void DoDataExchange() override;
    bool OnInitDialog() override;

private:
    void OnMarkersChanged();
    void ShowWeights() const;

    const ColorWeightsTraits& m_traits;
    CMVGradientMarkerSlider m_slider;
    ColorWeights m_weights;
};
