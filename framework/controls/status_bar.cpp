#include "framework/controls/status_bar.h"

bool CMVStatusBar::GetPaneRect(int index, CRect& rect, bool whole) const
{
    if (!COXStatusBar::GetPaneRect(index, rect, whole))
        return false;
    if (!whole)
    {
        struct
        {
            int horizontal, vertical, betweenPanes;
        } borders{};
        Send(SB_GETBORDERS, 0, &borders);
        rect = rect.Inflated(-borders.betweenPanes, -borders.horizontal - 1);
    }
    return true;
}
