#pragma once

#include "automation/dialog_params.h"
#include "framework/dialog_text.h"
#include "platform/ui/dialog.h"

// A modal dialog that opens only with an initialised dialog kernel, takes its font and texts from there, and passes
// help requests on to the caller's callback.
class CMVBaseDialog : public CDialog
{
public:
    void SetHelpCallback(DlgHelpCallback callback) { m_helpCallback = callback; }
    DlgHelpCallback GetHelpCallback() const { return m_helpCallback; }
    void SetHelpUserData(void* user) { m_helpUser = user; }

protected:
    CMVBaseDialog(UINT templateId, CWnd* parent, DlgFromId dialogId);

    // A derived dialog stops its own initialisation when HasEnded() afterwards.
    bool OnInitDialog() override;
    virtual void LoadTexts() {}

    // Shows the Help button exactly when there is a callback, and the caption's help button when asked to.
    void ShowHelpControls(bool contextHelp) const;

    // The id by which a help request is reported.
    virtual int GetHelpControlId(const HELPINFO& request) const { return request.iCtrlId; }

private:
    bool OnHelpInfo(const HELPINFO& request) override;
    bool RequestHelp(int controlId) const;

    DlgHelpCallback m_helpCallback = nullptr;
    void* m_helpUser = nullptr;
    DlgFromId m_dialogId;
};
