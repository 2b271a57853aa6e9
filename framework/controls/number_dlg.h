#pragma once

#include "framework/controls/value_combo.h"
#include "platform/ui/dialog.h"

// Asks for one integer. After IDOK, GetValue lies within the range whatever was typed.
class CMVNumberEntryDlg : public CDialog
{
public:
    void SetRange(int minimum, int maximum);
    void SetValue(int value);
    int GetValue();

protected:
    CMVNumberEntryDlg(UINT templateId, int boxId, CWnd* parent);

    void DoDataExchange() override { Bind(m_boxId, m_box); }
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const int m_boxId;
    CMVValueCombo m_box;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
};

// The marker slider's.
class CMVNumberDlg : public CMVNumberEntryDlg
{
public:
    explicit CMVNumberDlg(CWnd* parent = nullptr);
};

// The gradient marker slider's.
class CMVValueDlg : public CMVNumberEntryDlg
{
public:
    explicit CMVValueDlg(CWnd* parent = nullptr);
};
