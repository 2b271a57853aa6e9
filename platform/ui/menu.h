#pragma once

#include "platform/ui/application.h"
#include "platform/ui/rect.h"
#include "platform/unique_handle.h"

#include <string>

// The first popup of a menu resource. Commands are found at any depth.
class CPopupMenu
{
public:
    explicit CPopupMenu(UINT id) : m_menu(LoadMenuW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(id))) {}

    operator HMENU() const { return GetSubMenu(m_menu, 0); }

    void SetText(UINT command, const std::wstring& text) const
    {
        ModifyMenuW(*this, command, MF_STRING, command, text.c_str());
    }
    void Check(UINT command, bool checked = true) const
    {
        CheckMenuItem(*this, command, checked ? MF_CHECKED : MF_UNCHECKED);
    }
    void Delete(UINT command) const { DeleteMenu(*this, command, MF_BYCOMMAND); }
    void DeleteAt(UINT position) const { DeleteMenu(*this, position, MF_BYPOSITION); }

    // Opens the menu at a point of the screen. The choice reaches the owner as WM_COMMAND.
    void Track(HWND owner, CPoint at, UINT alignment = TPM_LEFTALIGN) const
    {
        TrackPopupMenu(*this, alignment | TPM_LEFTBUTTON, at.x, at.y, 0, owner, nullptr);
    }

private:
    UniqueHandle<HMENU, DestroyMenu> m_menu;
};
