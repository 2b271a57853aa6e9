/*
 * Finds and inserts combo box items by the number stored with each, and widens a list box's
 * scrolling range for long texts.
 */
#include "platform/ui/controls.h"

#include "platform/ui/gdi.h"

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
    // Index -1 appends, so the number goes to the index that the insertion returns.
    Send(CB_SETITEMDATA, Send(CB_INSERTSTRING, index, text.c_str()), data);
}

void CListBox::WidenExtentTo(const std::wstring& text) const
{
    const CClientDC dc(*this);
    const auto font = dc.Select(GetFont());
    const int width = dc.GetTextExtent(text).cx + 2 * GetSystemMetrics(SM_CXEDGE);
    if (width > Send(LB_GETHORIZONTALEXTENT))
        Send(LB_SETHORIZONTALEXTENT, width);
}
