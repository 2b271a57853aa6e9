#include "platform/ui/controls.h"

int CComboBox::FindData(int data) const
{
    for (int index = 0; index < GetCount(); ++index)
    {
        if (GetItemData(index) == data)
            return index;
    }
    return -1;
}

void CComboBox::InsertItem(int index, const std::wstring& text, int data) const
{
    Send(CB_SETITEMDATA, Send(CB_INSERTSTRING, index, text.c_str()), data);
}
