#pragma once

#include "framework/controls/edit_ctrl.h"
#include "framework/controls/spin_button.h"

enum ValueComboNotifyCode : UINT
{
    kValueComboChanged = 1,
    kValueComboFocusLost = 33,
};

enum ValueComboNotifyFlags : UINT
{
    kValueComboMuted = 1,
    kValueComboNotifyOnRelease = 2, // silent while the spin button is held, one change when it is let go
};

struct ValueComboNotify
{
    NMHDR header;
    int value;
};

// The dialogs' integer entry box: a numeric edit box with a spin button at its right edge. It is either created or
// bound to a static placeholder of a template, which it then shows.
//
// Whoever writes it, a number that lies in the range and differs from the last one is reported as a change. Any other
// number stands as it is until the focus leaves, and is then brought into the range.
class CMVValueCombo : public CWnd
{
public:
    static constexpr int kEditId = 1000;
    static constexpr int kSpinId = 1001;

    CMVValueCombo(int minimum = 0, int maximum = 0, int value = 0);

    bool Create(HWND parent, const CRect& rect, int id, UINT notifyFlags = 0);

    // The number that the text begins with, in the range or not; 0 when there is none.
    int GetValue() const;
    // Before the box has its window, the value is kept, reported to no one, and shown once the window comes.
    void SetValue(int value);

    // Shows a value without reporting it.
    void SetValueMuted(int value);

    // Reports nothing, even when the new range leaves the value outside.
    void SetRange(int minimum, int maximum);
    void ClampValue();

    void SetNotifyFlags(UINT flags) { m_notifyFlags = flags; }
    void SetSpinDragMode(SpinDragMode mode) { m_spin.SetDragMode(mode); }

protected:
    bool OnAttach() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(CSize size) override;
    void OnKillFocus() override;
    bool OnHelpInfo(const HELPINFO& request) override;

private:
    bool CreateEdit(const CRect& rect);
    bool CreateSpin(const CRect& rect);
    bool IsInRange(int value) const { return value >= m_minimum && value <= m_maximum; }
    void ApplyRange();
    void SetDigitLimit();

    void OnTextChanged();
    void OnEditFocusLost();
    void OnSpinReleased();
    void Notify(ValueComboNotifyCode code) const;

    CFont m_font;
    CMVEditCtrl m_edit;
    CMVSpinButton m_spin{true};
    CSize m_spinSize;
    bool m_overPlaceholder = true;
    int m_minimum;
    int m_maximum;
    int m_value; // the last one reported
    UINT m_notifyFlags = 0;
};
