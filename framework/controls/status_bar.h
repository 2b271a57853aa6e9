#pragma once

#include "platform/ui/status_bar.h"

// A status bar whose progress bar keeps clear of its pane's edge.
class CMVStatusBar : public COXStatusBar
{
public:
    bool GetPaneRect(int index, CRect& rect, bool whole) const override;
};
