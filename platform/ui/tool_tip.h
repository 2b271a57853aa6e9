#pragma once

#include "platform/ui/window.h"

// The tool tip of one window, over one rectangle of it. It sees the mouse only through RelayEvent.
// Until it is created, and after it is destroyed, its operations do nothing.
class CToolTipCtrl : public CWnd
{
public:
    bool Create(HWND owner, UINT toolId, const CRect& rect, const std::wstring& text);

    void SetToolRect(const CRect& rect) const;
    void SetToolText(const std::wstring& text) const;

    // `which` is one of the TTDT_ times.
    void SetDelayTime(UINT which, int milliseconds) const { Send(TTM_SETDELAYTIME, which, milliseconds); }
    void Activate(bool active) const { Send(TTM_ACTIVATE, active); }
    void RelayEvent(MSG& message) const { Send(TTM_RELAYEVENT, 0, &message); }

private:
    void SendTool(UINT message, const CRect& rect, const wchar_t* text) const;

    HWND m_owner = nullptr;
    UINT m_toolId = 0;
};
