/*
 * Runs a dialog around a single integer, with everything specific to one effect read from its
 * traits. The value lives in m_value, which serves both edit box and slider and asks for a new
 * preview through its callback; preview and final result both take the value from there.
 */
#include "effects/one_value_dlg.h"

// The traits are kept by reference, so they must outlive the dialog.
CMVOneValueDlg::CMVOneValueDlg(const OneValueTraits& traits, BitmapRecord* image, CWnd* parent)
    : CMVPreviewDialog(traits.dialog, image, parent), m_traits(traits),
      m_value(traits.range, [this] { RequestPreviewUpdate(); })
{
}

int CMVOneValueDlg::SetParams(const OneValueDlgParams* params)
{
    m_value.SetValue(params->value);
    return SetCommonParams(*params);
}

int CMVOneValueDlg::GetParams(OneValueDlgParams* params) const
{
    params->value = m_value.GetValue();
    return GetCommonParams(*params);
}

void CMVOneValueDlg::DoDataExchange()
{
    Bind(m_traits.edit, m_value.Edit());
    Bind(m_traits.slider, m_value.Slider());
}

void CMVOneValueDlg::LoadTexts()
{
    SetDialogTexts(*this, m_traits.caption, {{m_traits.group, m_traits.groupText}});
}

bool CMVOneValueDlg::OnInitDialog()
{
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    // The base has to be set up before the value's controls, and FinishInitDialog comes last.
    m_value.Init();
    FinishInitDialog();
    return true;
}

bool CMVOneValueDlg::ApplyEffect(CMVBitmap& bitmap)
{
    return (bitmap.*m_traits.preview)(m_value.GetValue());
}

int CMVOneValueDlg::ApplyToHostImage(BitmapRecord& image)
{
    return m_traits.apply(&image, m_value.GetValue());
}
