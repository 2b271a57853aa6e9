#pragma once

// Windows' own controls, with the messages that the dialogs send them.

#include "platform/ui/window.h"

class CButton : public CWnd
{
public:
    bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetCheck(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
};

class CEdit : public CWnd
{
public:
    void LimitText(int characters) const { Send(EM_LIMITTEXT, characters); }
};

// A list of texts, each with a number behind it.
class CComboBox : public CWnd
{
public:
    int GetCount() const { return Send(CB_GETCOUNT); }
    int GetCurSel() const { return Send(CB_GETCURSEL); }
    void SetCurSel(int index) const { Send(CB_SETCURSEL, index); }
    int GetItemData(int index) const { return Send(CB_GETITEMDATA, index); }
    int GetSelectedData() const { return GetItemData(GetCurSel()); }

    // The index of the first item with that number, or -1.
    int FindData(int data) const;

    void InsertItem(int index, const std::wstring& text, int data) const;
    void AddItem(const std::wstring& text, int data = 0) const { InsertItem(-1, text, data); }
    void DeleteItem(int index) const { Send(CB_DELETESTRING, index); }
};

// A list of texts of which one can be selected.
class CListBox : public CWnd
{
public:
    int GetCurSel() const { return Send(LB_GETCURSEL); }
    void SetCurSel(int index) const { Send(LB_SETCURSEL, index); }

    void InsertString(int index, const std::wstring& text) const { Send(LB_INSERTSTRING, index, text.c_str()); }
    void DeleteString(int index) const { Send(LB_DELETESTRING, index); }
    void ResetContent() const { Send(LB_RESETCONTENT); }

    // Lets the list scroll sideways far enough to show that text.
    void WidenExtentTo(const std::wstring& text) const;
};

class CSliderCtrl : public CWnd
{
public:
    int GetPos() const { return Send(TBM_GETPOS); }
    void SetPos(int position) const { Send(TBM_SETPOS, TRUE, position); }
    void SetTic(int position) const { Send(TBM_SETTIC, 0, position); }

    // TBM_SETRANGE would cut both ends to 16 bits. The control places its thumb only when the position moves, so
    // the position is moved away and back, or a thumb at 0 would stay where 0 was in the old range.
    void SetRange(int minimum, int maximum) const
    {
        Send(TBM_SETRANGEMIN, FALSE, minimum);
        Send(TBM_SETRANGEMAX, FALSE, maximum);
        const int position = GetPos();
        Send(TBM_SETPOS, FALSE, position == minimum ? maximum : minimum);
        Send(TBM_SETPOS, TRUE, position);
        Invalidate();
    }
};
