// The Color Picker's two menus. The one on its button offers the spaces that the caller shows; the context menu offers
// every model and space there is.

#include "color/color_picker_dlg.h"
#include "platform/ui/menu.h"

namespace {

// A position for DeleteAt, not a command. Positions count from 0, so this is the second item.
constexpr UINT kSpacesSubmenu = 1;

// The default space stands above the others, with a line between.
void DropLoneSeparator(const CPopupMenu& menu)
{
    // The separator comes first when the default space was removed and last when all the others
    // were. The loop must stop after one deletion, because the last position was computed from the
    // old count.
    for (const UINT position : {0, GetMenuItemCount(menu) - 1})
    {
        if (GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR)
            return menu.DeleteAt(position);
    }
}

} // namespace

void CMVColorPickerDlg::MapMenus()
{
    for (const PickerSpace& info : kPickerSpaces)
    {
        // Both commands of a space lead to the same SetSpace call. The handlers keep references to
        // the table entries, so the tables must outlive them.
        for (const UINT command : {info.menuCommand, info.contextCommand})
            MapCommand(command, [this, &info] { SetSpace(info.space); });
        MapNotify(info.controlId, kColorWndRButtonUp, [this] { ShowContextMenu(); });
    }
    for (const ColorModelInfo& info : ColorModels())
        MapCommand(info.command, [this, &info] { OnContextModelCommand(info.model); });
    MapNotify(IDC_PICKER_SPACE_BUTTON, kButtonNotifyDropDown, [this] { OnSpaceButtonDropDown(); });
    MapNotify(IDC_PICKER_COLOR_LIST, kColorListRButtonUp, [this] { ShowContextMenu(); });
}

void CMVColorPickerDlg::OnSpaceButtonDropDown() const
{
    // Loaded anew for each drop-down, so the deletions below do not carry over to the next one.
    const CPopupMenu menu(IDR_PICKER_SPACE_MENU);
    for (const PickerSpace& info : kPickerSpaces)
    {
        menu.SetText(info.menuCommand, LoadDialogString(info.menuText));
        menu.Check(info.menuCommand, info.space == m_space);
        if (!HasFlag(info.flag) || !m_windows.contains(info.space))
            menu.Delete(info.menuCommand);
    }
    DropLoneSeparator(menu);
    const CRect button = m_spaceButton.WindowRect();
    menu.Track(*this, {button.right, button.top});
}

void CMVColorPickerDlg::ShowContextMenu() const
{
    const CPopupMenu menu(IDR_PICKER_CONTEXT_MENU);
    for (const ColorModelInfo& info : ColorModels())
    {
        menu.Check(info.command, info.model == m_model);
        if (!IsColorModelAvailable(info.model))
            menu.Delete(info.command);
    }
    for (const PickerSpace& info : kPickerSpaces)
    {
        menu.Check(info.contextCommand, info.space == m_space);
        if (!m_windows.contains(info.space))
            menu.Delete(info.contextCommand);
    }
    // With no windows the loop above has deleted every space entry, so the submenu that held them
    // goes too.
    if (m_windows.empty())
        menu.DeleteAt(kSpacesSubmenu);

    CPoint cursor;
    GetCursorPos(&cursor);
    menu.Track(*this, cursor);
}

void CMVColorPickerDlg::OnContextModelCommand(ColorModel model)
{
    // Setting the selection from code sends no change notification, so SetModel must be called as
    // well. A model that the list lacks is still set.
    if (const int index = m_modelList.FindData(static_cast<int>(model)); index != CB_ERR)
        m_modelList.SetCurSel(index);
    SetModel(model);
}

void CMVColorPickerDlg::OnRButtonUp(UINT, CPoint)
{
    ShowContextMenu();
    Default();
}
