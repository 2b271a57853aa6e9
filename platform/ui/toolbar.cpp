#include "platform/ui/toolbar.h"

#include "platform/ui/application.h"

#include <span>

namespace {

std::span<const WORD> LoadWords(UINT resourceId)
{
    const HINSTANCE module = AfxGetInstanceHandle();
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
    const void* data = resource ? LockResource(LoadResource(module, resource)) : nullptr;
    return {static_cast<const WORD*>(data), data ? SizeofResource(module, resource) / sizeof(WORD) : 0};
}

} // namespace

bool CToolBar::Create(HWND parent, int id)
{
    constexpr DWORD kPlacedByOwner = CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    if (!CreateEx(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | kPlacedByOwner, {}, parent,
                  id))
        return false;
    Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return true;
}

bool CToolBar::LoadToolBar(UINT resourceId)
{
    const std::span<const WORD> words = LoadWords(resourceId);
    if (words.size() < 2)
        return false;

    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (const WORD command : words.subspan(2))
    {
        TBBUTTON& button = buttons.emplace_back();
        button.iBitmap = command ? image++ : 0;
        button.idCommand = command;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = command ? BTNS_BUTTON : BTNS_SEP;
        button.iString = -1;
    }

    // The control makes its own image list, in the system's colours. One of ours could be of another version of the
    // common controls than the one that the host gave it.
    const TBADDBITMAP bitmap{AfxGetInstanceHandle(), resourceId};
    return Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(words[0], words[1])) && Send(TB_ADDBITMAP, image, &bitmap) >= 0 &&
           Send(TB_ADDBUTTONSW, buttons.size(), buttons.data()) != 0;
}

int CToolBar::GetBarHeight() const
{
    CRect frame(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const int outerHeight = frame.Height();
    Send(WM_NCCALCSIZE, FALSE, &frame);
    return HIWORD(Send(TB_GETBUTTONSIZE)) + outerHeight - frame.Height();
}

void CToolBar::SetButtonStyle(int command, BYTE style) const
{
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE;
    info.fsStyle = style;
    Send(TB_SETBUTTONINFOW, command, &info);
}

std::vector<int> CToolBar::GetCommands() const
{
    std::vector<int> commands;
    for (int index = 0; index < GetButtonCount(); ++index)
    {
        TBBUTTON button{};
        if (Send(TB_GETBUTTON, index, &button) && !(button.fsStyle & BTNS_SEP))
            commands.push_back(button.idCommand);
    }
    return commands;
}

std::optional<int> CToolBar::CommandAt(CPoint screenPoint) const
{
    ScreenToClient(m_hWnd, &screenPoint);
    for (const int command : GetCommands())
    {
        CRect rect;
        if (Send(TB_GETRECT, command, &rect) && rect.Contains(screenPoint))
            return command;
    }
    return std::nullopt;
}
