#include "framework/controls/toolbar.h"

#include "platform/ui/gdi.h"

namespace {

constexpr int kGripperWidth = 3;
constexpr int kGripperRoom = kGripperWidth + 2;
constexpr int kTopBorder = 1;
constexpr int kBottomBorder = 3;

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
    return {frame.left + kGripperRoom, frame.top + kTopBorder, frame.right, frame.bottom - kBottomBorder};
}

void CMVToolBar::PaintBorders() const
{
    const CWindowDC dc(*this);
    CRect frame({}, WindowRect().Size());
    const CRect client = WithoutBorders(frame);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    dc.FillFace(frame);
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_BOTTOM);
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
    case TBN_BEGINDRAG:
    case TBN_ENDDRAG: return FALSE;
    default: return std::nullopt;
    }
}
