#pragma once

#include "platform/ui/window.h"

// A dialog from a template of this module. It runs its own modal loop, so that its windows can pre-translate
// messages. The template must not have WS_VISIBLE: the dialog is shown once it is laid out.
class CDialog : public CWnd
{
public:
    // What DoModal returns when the dialog could not be created, or was destroyed or quit before it ended.
    static constexpr INT_PTR kFailed = -1;

    // Without a parent object the thread's active window owns the dialog; with one that has no window, nothing does.
    CDialog(UINT templateId, CWnd* parent);

    INT_PTR DoModal();
    bool CreateModeless();
    void EndDialog(INT_PTR result);

    // Centres the dialog on its owner, or on the screen without one, and keeps it inside the work area.
    void CenterWindow() const;

    // Gives a control the focus as the Tab key would.
    void GotoControl(HWND control) const { Send(WM_NEXTDLGCTL, control, TRUE); }

    // A control that has the focus passes it on before it is disabled; otherwise the keyboard would go dead.
    void EnableItem(int id, bool enable) const;

    bool PreTranslateMessage(MSG& message) override;

protected:
    // Runs the data exchange. True leaves the focus to the dialog manager.
    virtual bool OnInitDialog();

    // Binds the member controls to the template's. What they report meanwhile reaches no handler.
    virtual void DoDataExchange() {}
    void Bind(int id, CWnd& control) const;

    // On a palette display the controls draw classically, and labels leave the dithered face behind their text.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    void OnDestroy() override;

    bool HasEnded() const { return m_result.has_value(); }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM, LPARAM self);

    bool Create(HWND owner);
    void RunModalLoop();

    UINT m_templateId;
    CWnd* m_parent;
    std::optional<INT_PTR> m_result;
};

// Pre-translates, translates and dispatches one queued message on behalf of a dialog.
void DispatchDialogMessage(HWND dialog, MSG& message);
