#pragma once

#include "effects/halftone_image_chooser.h"
#include "framework/controls/slider_edit.h"
#include "framework/controls/value_combo.h"
#include "framework/preview/preview_dialog.h"

// Halftone: screens the image with a pattern of a type, an angle and a dimension, or with the host's own images.
class CMVHalftoneDlg : public CMVPreviewDialog
{
public:
    CMVHalftoneDlg(BitmapRecord* image, CWnd* parent);

    // A value outside its range opens the dialog at the minimum.
    int SetParams(const HalftoneDlgParams* params);
    int GetParams(HalftoneDlgParams* params) const;

private:
    int LastType() const;

    void MapImageCommands();
    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    void CollapseUserBitmapSection();

    void OnTypeChange();
    void OnDimensionChange();
    void OnValuesChanged();
    void UpdateControls();

    template <class Apply>
    int WithUserList(Apply apply) const;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;

    CComboBox m_typeList;
    CMVSliderEdit m_angle;
    CMVValueCombo m_dimensionBox;
    HalftoneImageChooser m_userImages;
    int m_type = HT_PRINT;
    int m_dimension;
};
