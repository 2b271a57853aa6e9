#pragma once

#include "effects/remap_dlg.h"
#include "framework/controls/gradient_marker_slider.h"

// Remap Hue: a transfer curve for each of hue, saturation and value, applied together to the pixels whose hue lies
// between the two markers of a slider.
class CMVRemapHueDlg : public CMVRemapDlg
{
public:
    CMVRemapHueDlg(BitmapRecord* image, CWnd* parent);

    int SetParams(const RemapHueDlgParams* params) { return SetCommonParams(*params); }
    int GetParams(RemapHueDlgParams* params) const;

private:
    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    bool Remap(CMVBitmap& bitmap) override;
    int RemapHostImage(BitmapRecord& image) override;

    void BuildMaskTable();

    CMVGradientMarkerSlider m_maskSlider;
};
