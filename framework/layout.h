#pragma once

#include "platform/ui/rect.h"

#include <vector>

// Converts by the font of our templates, whatever font the calling dialog has.
CSize DlgUnitsToPixels(CSize units);

// The room around the controls, in pixels. An arranged row is spaced by it too when the margin given is below 1.
inline constexpr int kFitMargin = 5;

struct FitOptions
{
    CSize margin{kFitMargin, kFitMargin};
    // Controls that do not count. Those with the id -1 never do.
    std::vector<int> ignored{};
    // Controls that stand in a row under the others: the row is centred there, or becomes a column at their right
    // when it is too wide.
    std::vector<int> row{};
    // Adds OK, Cancel and Help to that row.
    bool arrangeButtons = false;
};

// Shrinks or grows a dialog to its visible controls and a margin around them.
void FitDialogToControls(HWND dialog, const FitOptions& options = {});

enum class ButtonLayout
{
    Column,
    Row,
};

// Closes the gap that a hidden Help button leaves: a column moves down into it, a row is centred.
void ArrangeOkCancel(HWND dialog, ButtonLayout layout);

void MoveChildren(HWND parent, CPoint offset);
