/*
 * Ends a modal dialog with an error code when the dialog kernel is not initialised, and otherwise
 * gives it font and texts; the Help button and help on a control both go through RequestHelp.
 */
#include "framework/base_dialog.h"

#include "toolkit/include/mvuikern.h"

CMVBaseDialog::CMVBaseDialog(UINT templateId, CWnd* parent, DlgFromId dialogId)
    : CDialog(templateId, parent), m_dialogId(dialogId)
{
    MapCommand(IDHELP, [this] { RequestHelp(kHelpButtonRequest); });
}

bool CMVBaseDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (IsDlgKernelInitialized() != kSuccess)
    {
        EndDialog(kErrorDialogsNotInitialized);
        return true;
    }
    // The font comes first, so an override of LoadTexts meets controls that already have it.
    ApplyDialogFont(*this, GetDialogFont());
    LoadTexts();
    return true;
}

void CMVBaseDialog::ShowHelpControls(bool contextHelp) const
{
    if (contextHelp)
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    Item(IDHELP).Show(m_helpCallback != nullptr);
}

bool CMVBaseDialog::OnHelpInfo(const HELPINFO& request)
{
    return RequestHelp(GetHelpControlId(request));
}

bool CMVBaseDialog::RequestHelp(int controlId) const
{
    if (m_helpCallback)
        m_helpCallback(m_dialogId, controlId, m_helpUser);
    return m_helpCallback != nullptr;
}
