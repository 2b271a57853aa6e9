#pragma once

#include "platform/ui/window.h"

// Lets the user drag a rectangle open from a pressed point. Nothing when it was cancelled or never moved, or when
// some window holds the capture already.
std::optional<CRect> TrackRubberBand(const CWnd& window, CPoint start);

// The lines that one notch of the wheel scrolls, or WHEEL_PAGESCROLL. Asked once.
int GetWheelScrollLines();
