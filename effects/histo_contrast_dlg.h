/*
 * Supplies the constants and the two effect functions for a contrast dialog, and leaves its
 * behavior to the one-value base class.
 */
#pragma once

#include "effects/one_value_dlg.h"
#include "resources/dialogs/one_value_ids.h"

// Histo Contrast: stretches or flattens the levels about the image's mean, in tenths of a percent.
class CMVHistoContrastDlg : public CMVOneValueDlg
{
public:
    CMVHistoContrastDlg(BitmapRecord* image, CWnd* parent) : CMVOneValueDlg(kTraits, image, parent) {}

private:
    // In tenths of a percent, 250 stands for 25% and the ends for -100% and 100%. Five characters
    // are just enough for "-1000".
    static constexpr OneValueTraits kTraits{
        .dialog = {IDD_HISTO_CONTRAST, DlgFromId::HistoContrast, IDC_HISTO_CONTRAST_BEFORE, IDC_HISTO_CONTRAST_AFTER},
        .edit = IDC_HISTO_CONTRAST_EDIT,
        .slider = IDC_HISTO_CONTRAST_SLIDER,
        .group = IDC_HISTO_CONTRAST_GROUP,
        .caption = Text::HistoContrastCaption,
        .groupText = Text::HistoContrastGroup,
        .range = {.minimum = -1000, .maximum = 1000, .textLimit = 5},
        .preview = &CMVBitmap::HistoContrast,
        .apply = &ChangeHistoContrast,
    };
};
