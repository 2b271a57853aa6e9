/*
 * Describes the brightness dialog as a table of constants for the one-value base, which gets the
 * control ids, the range and two functions: a bitmap member for the preview and a free function
 * for applying the change.
 */
#pragma once

#include "effects/one_value_dlg.h"
#include "resources/dialogs/one_value_ids.h"

// Brightness: lightens or darkens every pixel by a change in tenths of a percent.
class CMVBrightnessDlg : public CMVOneValueDlg
{
public:
    CMVBrightnessDlg(BitmapRecord* image, CWnd* parent) : CMVOneValueDlg(kTraits, image, parent) {}

private:
    // The text limit leaves room for the longest entry, -1000, with its sign.
    static constexpr OneValueTraits kTraits{
        .dialog = {IDD_BRIGHTNESS, DlgFromId::Brightness, IDC_BRIGHTNESS_BEFORE, IDC_BRIGHTNESS_AFTER},
        .edit = IDC_BRIGHTNESS_EDIT,
        .slider = IDC_BRIGHTNESS_SLIDER,
        .group = IDC_BRIGHTNESS_GROUP,
        .caption = Text::BrightnessCaption,
        .groupText = Text::BrightnessGroup,
        .range = {.minimum = -1000, .maximum = 1000, .textLimit = 5},
        .preview = &CMVBitmap::ChangeBrightness,
        .apply = &ChangeBrightness,
    };
};
