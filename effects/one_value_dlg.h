#pragma once

#include "framework/controls/slider_edit.h"
#include "framework/preview/preview_dialog.h"

// All that tells one member of the family from another.
struct OneValueTraits
{
    PreviewDialogTraits dialog;
    int edit;
    int slider;
    int group;
    Text caption;
    Text groupText;
    CMVSliderEdit::Range range;
    bool (CMVBitmap::*preview)(int value);
    int(WINAPI* apply)(BitmapRecord* image, int value);
};

// A dialog that sets one integer, in an edit box or on a trackbar, and applies one effect with it.
class CMVOneValueDlg : public CMVPreviewDialog
{
public:
    // A value outside the range opens the dialog at the minimum.
    int SetParams(const OneValueDlgParams* params);
    int GetParams(OneValueDlgParams* params) const;

protected:
    CMVOneValueDlg(const OneValueTraits& traits, BitmapRecord* image, CWnd* parent);

private:
    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;

    const OneValueTraits& m_traits;
    CMVSliderEdit m_value;
};
