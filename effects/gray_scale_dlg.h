#pragma once

#include "effects/color_weights_dlg.h"

// Turns an image gray by three color weights.
class CMVGrayScaleDlg : public CMVColorWeightsDlg
{
public:
    CMVGrayScaleDlg(BitmapRecord* image, CWnd* parent);

    // Any three weights that add up to 1000 are taken; otherwise they start equal.
    int SetParams(const GrayScaleDlgParams* params);
    int GetParams(GrayScaleDlgParams* params) const { return GetWeightsAndCommonParams(*params); }

private:
    void LoadTexts() override;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;
};
