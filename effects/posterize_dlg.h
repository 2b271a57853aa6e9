/*
 * Supplies the traits that make the one-value dialog a Posterize dialog, with a value from 2 to
 * 64.
 */
#pragma once

#include "effects/one_value_dlg.h"
#include "resources/dialogs/one_value_ids.h"

// Posterize: cuts each channel down to a number of evenly spaced levels.
class CMVPosterizeDlg : public CMVOneValueDlg
{
public:
    CMVPosterizeDlg(BitmapRecord* image, CWnd* parent) : CMVOneValueDlg(kTraits, image, parent) {}

private:
    // Static because the base class keeps a reference to it for as long as the dialog lives. The
    // preview runs the bitmap's method and the final result the library function, so both must
    // treat the value alike.
    static constexpr OneValueTraits kTraits{
        .dialog = {IDD_POSTERIZE, DlgFromId::Posterize, IDC_POSTERIZE_BEFORE, IDC_POSTERIZE_AFTER},
        .edit = IDC_POSTERIZE_EDIT,
        .slider = IDC_POSTERIZE_SLIDER,
        .group = IDC_POSTERIZE_GROUP,
        .caption = Text::PosterizeCaption,
        .groupText = Text::PosterizeGroup,
        .range = {.minimum = 2, .maximum = 64, .textLimit = 3},
        .preview = &CMVBitmap::Posterize,
        .apply = &Posterize,
    };
};
