/*
 * Asks for one integer in a modal dialog. m_value holds the number while there is no box to ask,
 * so it can be set before the dialog opens and read after it closes; OnInitDialog copies it into
 * the box and OnOK takes it back.
 */
#include "framework/controls/number_dlg.h"

#include "framework/dialog_text.h"
#include "resources/value_controls.h"
#include "toolkit/include/mvuikern.h"

CMVNumberEntryDlg::CMVNumberEntryDlg(UINT templateId, int boxId, CWnd* parent)
    : CDialog(templateId, parent), m_boxId(boxId)
{
}

void CMVNumberEntryDlg::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_box.SetRange(minimum, maximum);
}

void CMVNumberEntryDlg::SetValue(int value)
{
    m_value = value;
    if (m_box)
        m_box.SetValue(value);
}

int CMVNumberEntryDlg::GetValue()
{
    if (m_box)
        m_value = m_box.GetValue();
    return m_value;
}

bool CMVNumberEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplyDialogFont(*this, GetDialogFont());
    m_box.SetValue(m_value);
    return true;
}

void CMVNumberEntryDlg::OnOK()
{
    // With a range of 0 to 100, a typed 150 becomes 100 and -5 becomes 0.
    m_value = std::max(m_minimum, std::min(m_box.GetValue(), m_maximum));
    if (const CWnd parent = Parent())
        SetFocus(parent);
    CDialog::OnOK();
}

CMVNumberDlg::CMVNumberDlg(CWnd* parent) : CMVNumberEntryDlg(IDD_NUMBER, IDC_NUMBER_BOX, parent) {}

CMVValueDlg::CMVValueDlg(CWnd* parent) : CMVNumberEntryDlg(IDD_VALUE, IDC_VALUE_BOX, parent) {}
