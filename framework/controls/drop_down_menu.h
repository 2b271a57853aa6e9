#pragma once

#include "framework/dialog_text.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

// Opens a menu resource, worded by the dialog kernel, at the bottom left corner of a drop-down button. `checked` is
// the command to mark, or 0. The choice reaches the button's parent as WM_COMMAND.
inline void DropDownMenu(const CWnd& button, UINT menuId, std::initializer_list<ControlText> items, int checked,
                         UINT alignment = TPM_CENTERALIGN)
{
    const CPopupMenu menu(menuId);
    for (const auto& [command, text] : items)
    {
        menu.SetText(command, LoadDialogString(text));
        menu.Check(command, command == checked);
    }
    const CRect rect = button.WindowRect();
    menu.Track(button.Parent(), {rect.left, rect.bottom}, alignment);
}
