#pragma once

#include "platform/ui/application.h"
#include "platform/unique_handle.h"

using CCursor = UniqueHandle<HCURSOR, DestroyCursor>;

// A cursor of this module. It is not shared, so its owner may destroy it.
inline CCursor LoadModuleCursor(UINT id)
{
    return CCursor(static_cast<HCURSOR>(
        LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
}

// Shows one of the IDC_ cursors and returns the one it replaces.
inline HCURSOR SetSystemCursorShape(const wchar_t* id)
{
    return SetCursor(LoadCursorW(nullptr, id));
}

// Shows the hourglass until the scope ends.
class [[nodiscard]] CWaitCursor
{
public:
    CWaitCursor() = default;
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { SetCursor(m_previous); }

private:
    HCURSOR m_previous = SetSystemCursorShape(IDC_WAIT);
};
