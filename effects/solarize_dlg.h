/*
 * Supplies the threshold range, control ids and texts of a solarize dialog to CMVOneValueDlg,
 * along with a CMVBitmap member for the preview and a library function for the host's image.
 */
#pragma once

#include "effects/one_value_dlg.h"
#include "resources/dialogs/one_value_ids.h"

// Solarize: inverts the levels above a threshold.
class CMVSolarizeDlg : public CMVOneValueDlg
{
public:
    CMVSolarizeDlg(BitmapRecord* image, CWnd* parent) : CMVOneValueDlg(kTraits, image, parent) {}

private:
    // The threshold covers the values of an 8-bit level, 0 to 255. It has no negative half, unlike
    // a setting that moves both ways from zero.
    static constexpr OneValueTraits kTraits{
        .dialog = {IDD_SOLARIZE, DlgFromId::Solarize, IDC_SOLARIZE_BEFORE, IDC_SOLARIZE_AFTER},
        .edit = IDC_SOLARIZE_EDIT,
        .slider = IDC_SOLARIZE_SLIDER,
        .group = IDC_SOLARIZE_GROUP,
        .caption = Text::SolarizeCaption,
        .groupText = Text::SolarizeGroup,
        .range = {.minimum = 0, .maximum = 255, .textLimit = 4},
        .preview = &CMVBitmap::Solarize,
        .apply = &Solarize,
    };
};
