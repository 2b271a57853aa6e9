/*
 * Configures the one-value base class for hue angles; the constructor is the only function defined
 * here.
 */
#pragma once

#include "effects/one_value_dlg.h"
#include "resources/dialogs/one_value_ids.h"

// Hue: turns every hue on the color wheel by an angle in degrees.
class CMVHueDlg : public CMVOneValueDlg
{
public:
    CMVHueDlg(BitmapRecord* image, CWnd* parent) : CMVOneValueDlg(kTraits, image, parent) {}

private:
    // The range spans the full circle, and its two ends meet: -180 and 180 degrees both turn a hue
    // into the opposite one.
    static constexpr OneValueTraits kTraits{
        .dialog = {IDD_HUE, DlgFromId::Hue, IDC_HUE_BEFORE, IDC_HUE_AFTER},
        .edit = IDC_HUE_EDIT,
        .slider = IDC_HUE_SLIDER,
        .group = IDC_HUE_GROUP,
        .caption = Text::HueCaption,
        .groupText = Text::HueGroup,
        .range = {.minimum = -180, .maximum = 180, .textLimit = 5},
        .preview = &CMVBitmap::ChangeHue,
        .apply = &ChangeHue,
    };
};
