#include "platform/ui/status_bar.h"

#include "platform/ui/application.h"

#include <utility>

bool COXStatusBar::Create(HWND parent, int id)
{
    // Created aligned to the parent, the control works out the height that its font needs.
    if (!CreateEx(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CCS_BOTTOM, {}, parent, id))
        return false;
    m_height = WindowRect().Height();
    ModifyStyle(0, CCS_NORESIZE | CCS_NOPARENTALIGN);
    return true;
}

bool COXStatusBar::SetIndicators(std::span<const UINT> ids)
{
    m_panes.clear();
    for (const UINT id : ids)
        m_panes.push_back({id});
    LayOutPanes();

    for (const UINT id : ids)
    {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(AfxGetInstanceHandle(), id, reinterpret_cast<wchar_t*>(&text), 0);
        if (length <= 0)
            return false;
        SetPaneText(CommandToIndex(id), std::wstring(text, length));
    }
    return true;
}

int COXStatusBar::CommandToIndex(UINT id) const
{
    const auto pane = std::ranges::find(m_panes, id, &Pane::id);
    return pane == m_panes.end() ? -1 : pane - m_panes.begin();
}

void COXStatusBar::SetPaneInfo(int index, int textWidth)
{
    m_panes.at(index).textWidth = textWidth;
    LayOutPanes();
}

void COXStatusBar::SetPaneText(int index, const std::wstring& text) const
{
    // Some versions of the control repaint themselves at once for each text, which costs more than a short preview.
    // With redrawing off it only keeps the text, and the bar is painted with the rest of the window: texts that follow
    // each other quickly cost one repaint. Turning redrawing off may forget what was to be painted, so all of it is.
    Send(WM_SETREDRAW, FALSE);
    Send(SB_SETTEXTW, index, text.c_str());
    Send(WM_SETREDRAW, TRUE);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool COXStatusBar::CreateProgressPane(int index, int controlId)
{
    if (!m_progress.CreateEx(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | PBS_SMOOTH, {}, m_hWnd, controlId))
        return false;
    m_progress.ModifyStyleEx(WS_EX_STATICEDGE, 0); // The pane has an edge already.
    m_progressPane = index;
    SetPaneText(index, {});
    LayOutPanes();
    return true;
}

void COXStatusBar::SetProgress(int total, int done) const
{
    if (m_progress.Send(PBM_GETRANGE, FALSE) != total)
        m_progress.Send(PBM_SETRANGE32, 0, total);
    m_progress.Send(PBM_SETPOS, done);
}

void COXStatusBar::ResetProgress() const
{
    m_progress.Send(PBM_SETPOS, 0);
}

bool COXStatusBar::GetPaneRect(int index, CRect& rect, bool) const
{
    return Send(SB_GETRECT, index, &rect) && !rect.IsEmpty();
}

void COXStatusBar::OnSize(CSize)
{
    Default();
    LayOutPanes();
}

void COXStatusBar::LayOutPanes() const
{
    if (m_panes.empty())
        return;
    const int padding = 4 * GetSystemMetrics(SM_CXEDGE);
    int spare = ClientRect().Width();
    for (const Pane& pane : m_panes)
        spare -= pane.textWidth + padding;

    std::vector<int> rightEdges;
    int edge = 0;
    for (const Pane& pane : m_panes)
    {
        edge += padding + (pane.textWidth == kStretch ? std::max(std::exchange(spare, 0), 0) : pane.textWidth);
        rightEdges.push_back(edge);
    }
    Send(SB_SETPARTS, rightEdges.size(), rightEdges.data());

    if (CRect rect; m_progress && GetPaneRect(m_progressPane, rect, false))
        m_progress.Move(rect);
}
