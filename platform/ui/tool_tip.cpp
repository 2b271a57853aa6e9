#include "platform/ui/tool_tip.h"

bool CToolTipCtrl::Create(HWND owner, UINT toolId, const CRect& rect, const std::wstring& text)
{
    if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, {}, owner, 0))
        return false;
    m_owner = owner;
    m_toolId = toolId;
    SendTool(TTM_ADDTOOLW, rect, text.c_str());
    return true;
}

void CToolTipCtrl::SetToolRect(const CRect& rect) const
{
    SendTool(TTM_NEWTOOLRECTW, rect, nullptr);
}

void CToolTipCtrl::SetToolText(const std::wstring& text) const
{
    SendTool(TTM_UPDATETIPTEXTW, {}, text.c_str());
}

void CToolTipCtrl::SendTool(UINT message, const CRect& rect, const wchar_t* text) const
{
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE; // Version 5 of the common controls refuses the whole record.
    tool.hwnd = m_owner;
    tool.uId = m_toolId;
    tool.rect = rect;
    tool.lpszText = const_cast<wchar_t*>(text);
    Send(message, 0, &tool);
}
