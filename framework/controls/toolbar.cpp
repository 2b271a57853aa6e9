#include "framework/controls/toolbar.h"

#include "platform/ui/application.h"
#include "platform/ui/gdi.h"

namespace {

constexpr int kGripperWidth = 3;
constexpr int kGripperRoom = kGripperWidth + 2;
constexpr int kTopBorder = 1;
constexpr int kBottomBorder = 3;

// A command's string resource is its description, a line feed and its name.
std::wstring CommandName(UINT command)
{
    const wchar_t* start = nullptr;
    const int length = LoadStringW(AfxGetInstanceHandle(), command, reinterpret_cast<wchar_t*>(&start), 0);
    const std::wstring_view text(start, std::max(length, 0));
    const size_t lineFeed = text.find(L'\n');
    return lineFeed == text.npos ? L"???" : std::wstring(text.substr(lineFeed + 1));
}

} // namespace

bool CMVToolBar::OnAttach()
{
    Send(TB_SETSTYLE, 0, GetStyle() | TBSTYLE_FLAT);
    return true;
}

LRESULT CMVToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCCALCSIZE:
    {
        // Both forms of the message begin with the rectangle.
        RECT& rect = *reinterpret_cast<RECT*>(lParam);
        rect = WithoutBorders(rect);
        return 0;
    }
    case WM_NCPAINT: PaintBorders(); return 0;
    default: return CToolBar::WindowProc(message, wParam, lParam);
    }
}

CRect CMVToolBar::WithoutBorders(const CRect& frame) const
{
    return {frame.left + (m_gripper ? kGripperRoom : 0), frame.top + kTopBorder, frame.right,
            frame.bottom - kBottomBorder};
}

void CMVToolBar::PaintBorders() const
{
    const CWindowDC dc(*this);
    CRect frame({}, WindowRect().Size());
    const CRect client = WithoutBorders(frame);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    dc.FillFace(frame);
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_BOTTOM);
    if (m_gripper)
        dc.Draw3dRect({1, 0, 1 + kGripperWidth, frame.bottom - 2}, GetSysColor(COLOR_BTNHIGHLIGHT),
                      GetSysColor(COLOR_BTNSHADOW));
}

void CMVToolBar::OnSetFocus()
{
    SetFocus(Parent());
}

std::optional<LRESULT> CMVToolBar::OnReflectedNotify(NMHDR& header)
{
    switch (header.code)
    {
    case TBN_GETBUTTONINFOW: return DescribeButton(reinterpret_cast<NMTOOLBARW&>(header));
    case TBN_QUERYINSERT:
    case TBN_QUERYDELETE: return TRUE;
    case TBN_BEGINDRAG:
    case TBN_ENDDRAG: return FALSE;
    case TBN_TOOLBARCHANGE: RedrawWindow(*this, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME); return 0;
    default: return std::nullopt;
    }
}

bool CMVToolBar::DescribeButton(NMTOOLBARW& request) const
{
    if (request.iItem < 0 || request.iItem >= std::ssize(m_commands))
        return false;
    const UINT command = m_commands[request.iItem];
    request.tbButton = {};
    request.tbButton.iBitmap = request.iItem;
    request.tbButton.idCommand = static_cast<int>(command);
    request.tbButton.fsState = TBSTATE_ENABLED;
    request.tbButton.fsStyle = BTNS_BUTTON;
    request.tbButton.iString = -1;
    if (request.pszText && request.cchText > 0)
        lstrcpynW(request.pszText, CommandName(command).c_str(), request.cchText);
    return true;
}
