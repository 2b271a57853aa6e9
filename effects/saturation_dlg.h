/*
 * Supplies the range, control ids and texts of a saturation dialog to CMVOneValueDlg, along with a
 * CMVBitmap member for the preview and a library function for the host's image.
 */
#pragma once

#include "effects/one_value_dlg.h"
#include "resources/dialogs/one_value_ids.h"

// Saturation: moves every color toward gray or away from it, in tenths of a percent.
class CMVSaturationDlg : public CMVOneValueDlg
{
public:
    // kTraits is a static constant, so it is ready before the base class is constructed.
    CMVSaturationDlg(BitmapRecord* image, CWnd* parent) : CMVOneValueDlg(kTraits, image, parent) {}

private:
    // The value counts tenths of a percent, so 250 means 25 percent and the ends are -100 and 100
    // percent. The text limit of 5 just holds "-1000".
    static constexpr OneValueTraits kTraits{
        .dialog = {IDD_SATURATION, DlgFromId::Saturation, IDC_SATURATION_BEFORE, IDC_SATURATION_AFTER},
        .edit = IDC_SATURATION_EDIT,
        .slider = IDC_SATURATION_SLIDER,
        .group = IDC_SATURATION_GROUP,
        .caption = Text::SaturationCaption,
        .groupText = Text::SaturationGroup,
        .range = {.minimum = -1000, .maximum = 1000, .textLimit = 5},
        .preview = &CMVBitmap::ChangeSaturation,
        .apply = &ChangeSaturation,
    };
};
