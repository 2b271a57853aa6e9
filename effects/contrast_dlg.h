#pragma once

#include "effects/one_value_dlg.h"
#include "resources/dialogs/one_value_ids.h"

// Contrast: stretches or flattens the levels about the middle gray, in tenths of a percent.
class CMVContrastDlg : public CMVOneValueDlg
{
public:
    CMVContrastDlg(BitmapRecord* image, CWnd* parent) : CMVOneValueDlg(kTraits, image, parent) {}

private:
    static constexpr OneValueTraits kTraits{
        .dialog = {IDD_CONTRAST, DlgFromId::Contrast, IDC_CONTRAST_BEFORE, IDC_CONTRAST_AFTER},
        .edit = IDC_CONTRAST_EDIT,
        .slider = IDC_CONTRAST_SLIDER,
        .group = IDC_CONTRAST_GROUP,
        .caption = Text::ContrastCaption,
        .groupText = Text::ContrastGroup,
        .range = {.minimum = -1000, .maximum = 1000, .textLimit = 5},
        .preview = &CMVBitmap::ChangeContrast,
        .apply = &ChangeContrast,
    };
};
