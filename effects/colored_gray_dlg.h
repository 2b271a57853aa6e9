#pragma once

#include "effects/color_weights_dlg.h"
#include "framework/controls/edit_ctrl.h"

#include <array>

// Turns an image gray by three color weights, and tints that gray by a gray weight for each channel.
class CMVColoredGrayDlg : public CMVColorWeightsDlg
{
public:
    CMVColoredGrayDlg(BitmapRecord* image, CWnd* parent);

    // A weight outside its range keeps its starting value; color weights that then do not add up all start equal.
    int SetParams(const ColoredGrayDlgParams* params);
    int GetParams(ColoredGrayDlgParams* params) const;

private:
    struct GrayWeight
    {
        CMVGradientMarkerSlider slider;
        CMVEditCtrl edit;
        int value = 500;
        bool writing = false; // one control is being made to follow the other
    };

    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;

    static void InitGrayWeight(GrayWeight& weight, COLORREF color);
    void OnGraySliderMoved(GrayWeight& weight);
    void OnGrayEditChanged(GrayWeight& weight);
    static void OnGrayEditFocusLost(GrayWeight& weight);

    std::array<GrayWeight, 3> m_gray; // red, green, blue
};
