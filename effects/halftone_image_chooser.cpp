/*
 * Keeps the user's choice in two parallel forms, the index vector m_selected and the rows of the
 * selected list box, and changes both at the same position in each edit. SetItems fills the
 * vectors, then Create turns the dialog's controls into lists and a viewer and shows what the
 * vectors hold. The add and remove commands end in FinishEdit, which puts the selection back on a
 * row and calls the owner's callback. InsertSelectedImages later resolves the indices into images.
 */
#include "effects/halftone_image_chooser.h"

#include "framework/controls/drop_down_menu.h"
#include "platform/ui/text.h"
#include "resources/dialogs/halftone_ids.h"

namespace {

// The thumbnail's id is not among these, so Hide and Enable leave the viewer as it is.
constexpr int kControls[] = {
    IDC_HALFTONE_AVAILABLE_LABEL, IDC_HALFTONE_AVAILABLE, IDC_HALFTONE_ADD,        IDC_HALFTONE_ADD_OPTIONS,
    IDC_HALFTONE_ADD_ALL,         IDC_HALFTONE_REMOVE,    IDC_HALFTONE_REMOVE_ALL, IDC_HALFTONE_SELECTED_LABEL,
    IDC_HALFTONE_SELECTED,        IDC_HALFTONE_HINT};

} // namespace

HalftoneImageChooser::HalftoneImageChooser(CDialog& dialog, std::function<void()> onChange)
    : m_dialog(dialog), m_onChange(std::move(onChange)), m_insertMode(ID_HALFTONE_ADD_BEFORE)
{
}

// The indices are stored even when the result is false. A caller has to stop then, since ShowEntry
// and InsertSelectedImages index m_items without a check. With 3 items, 0 to 2 pass, while -1 or 3
// fails; no preselection at all passes.
bool HalftoneImageChooser::SetItems(std::span<const HalftoneItem> items, std::span<const int> preselected)
{
    for (const HalftoneItem& item : items)
        m_items.push_back(
            {item.image ? *item.image : BitmapRecord(), FromAnsi(item.description ? item.description : "")});
    m_selected.assign(preselected.begin(), preselected.end());
    return std::ranges::all_of(m_selected, [&](int index) { return index >= 0 && index < std::ssize(items); });
}

bool HalftoneImageChooser::Create()
{
    // The viewer takes the frame's place and its id.
    const CRect frame = m_dialog.Item(IDC_HALFTONE_THUMBNAIL).RectInParent();
    // The rectangle is read before this because the frame's window is then gone, and the frame
    // goes before the viewer comes so that two children do not hold the id at once.
    DestroyWindow(m_dialog.Item(IDC_HALFTONE_THUMBNAIL));
    if (!m_thumbnail.CreatePane(m_dialog, frame, IDC_HALFTONE_THUMBNAIL) ||
        !m_availableList.SubclassWindow(m_dialog.Item(IDC_HALFTONE_AVAILABLE)) ||
        !m_selectedList.SubclassWindow(m_dialog.Item(IDC_HALFTONE_SELECTED)) ||
        !m_addOptions.SubclassWindow(m_dialog.Item(IDC_HALFTONE_ADD_OPTIONS)))
        return false;
    m_thumbnail.SetFitMode(true);
    m_addOptions.SetButtonStyleBits(kButtonDropDown);
    m_addOptions.ShowSeparator(false);

    // Row and item number are the same in this list; OnAdd and OnAvailableSelChange use the
    // selected row as an index into m_items.
    for (int item = 0; item < std::ssize(m_items); ++item)
        ShowEntry(m_availableList, item, item);
    for (int position = 0; position < GetSelectedCount(); ++position)
        ShowEntry(m_selectedList, position, m_selected[position]);
    m_availableList.SetCurSel(0);
    m_selectedList.SetCurSel(0);
    // Selecting a row from code sends no LBN_SELCHANGE, so the first thumbnail is attached by
    // hand.
    OnAvailableSelChange();
    return true;
}

void HalftoneImageChooser::Hide() const
{
    for (const int id : kControls)
        m_dialog.Item(id).Show(false);
}

void HalftoneImageChooser::Enable(bool enable) const
{
    for (const int id : kControls)
    {
        // Removing needs an entry, so the owner has to call Enable again when the selected list
        // becomes empty or stops being so.
        const bool removes = id == IDC_HALFTONE_REMOVE || id == IDC_HALFTONE_REMOVE_ALL;
        m_dialog.EnableItem(id, enable && !(removes && m_selected.empty()));
    }
}

// Stops at the first failure and returns its status; images inserted until then stay in the list.
// An empty selection is a success.
int HalftoneImageChooser::InsertSelectedImages(BitmapList list) const
{
    int result = kSuccess;
    for (int position = 0; position < GetSelectedCount() && result == kSuccess; ++position)
        result = InsertBitmapListItem(list, position, &m_items[m_selected[position]].image);
    return result;
}

// Commands. The entry that is selected stays so when others go in before it.

void HalftoneImageChooser::OnAdd()
{
    const int item = m_availableList.GetCurSel();
    if (item == LB_ERR)
        return;
    const int current = m_selectedList.GetCurSel();
    const bool before = m_insertMode == ID_HALFTONE_ADD_BEFORE && current != LB_ERR;
    // With row 1 current, "before" inserts at 1 and selects 2, where the old entry now is; "after"
    // inserts at 2 and keeps 1. With no current row, LB_ERR is -1, so the entry goes in at 0.
    Insert(before ? current : current + 1, item);
    FinishEdit(before ? current + 1 : current);
}

// Ignores the insert mode: with row 1 current, three items go to 2, 3 and 4, in their own order,
// and row 1 stays selected.
void HalftoneImageChooser::OnAddAll()
{
    const int current = m_selectedList.GetCurSel();
    for (int item = 0; item < std::ssize(m_items); ++item)
        Insert(current + 1 + item, item);
    FinishEdit(current);
}

void HalftoneImageChooser::OnRemove()
{
    const int current = m_selectedList.GetCurSel();
    if (current == LB_ERR)
        return;
    m_selected.erase(m_selected.begin() + current);
    m_selectedList.DeleteString(current);
    // The entry above takes over the selection; after row 0 is removed, FinishEdit raises the -1
    // to 0.
    FinishEdit(current - 1);
}

void HalftoneImageChooser::OnRemoveAll()
{
    m_selected.clear();
    m_selectedList.ResetContent();
    FinishEdit(0);
}

void HalftoneImageChooser::OnAvailableSelChange()
{
    if (const int item = m_availableList.GetCurSel(); item != LB_ERR)
        m_thumbnail.AttachBitmap(&m_items[item].image, nullptr, true);
}

void HalftoneImageChooser::OnInsertModeDropDown() const
{
    DropDownMenu(m_addOptions, IDR_HALFTONE_INSERT_MENU,
                 {{ID_HALFTONE_ADD_BEFORE, Text::HalftoneAddBefore}, {ID_HALFTONE_ADD_AFTER, Text::HalftoneAddAfter}},
                 m_insertMode);
}

void HalftoneImageChooser::Insert(int position, int item)
{
    m_selected.insert(m_selected.begin() + position, item);
    ShowEntry(m_selectedList, position, item);
}

void HalftoneImageChooser::ShowEntry(const CListBox& list, int position, int item) const
{
    list.InsertString(position, m_items[item].description);
    list.WidenExtentTo(m_items[item].description);
}

// A list with entries always has one of them selected.
void HalftoneImageChooser::FinishEdit(int selection)
{
    m_selectedList.SetCurSel(std::max(selection, 0));
    // Comes last, so that an owner that asks for the selected count finds the edit complete.
    m_onChange();
}
