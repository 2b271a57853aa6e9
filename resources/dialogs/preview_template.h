#pragma once

// The pieces that the dialog templates have in common.

#include "resources/framework_ids.h"

// clang-format off

#define MODAL_DIALOG_STYLE DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU

// The places of the two panes and their labels, across the top 134 units of a template that is 304 wide.
#define PREVIEW_PANES(BEFORE_LABEL, AFTER_LABEL)                         \
    LTEXT "", IDC_SOURCE_PLACEHOLDER, 0, 5, 150, 120, NOT WS_VISIBLE     \
    LTEXT "", IDC_PREVIEW_PLACEHOLDER, 153, 5, 150, 120, NOT WS_VISIBLE  \
    CTEXT "Before", BEFORE_LABEL, 0, 126, 150, 8, NOT WS_VISIBLE         \
    CTEXT "After", AFTER_LABEL, 153, 126, 150, 8, NOT WS_VISIBLE

// OK, Cancel and Help, stacked: 50 wide and 48 high.
#define BUTTON_COLUMN(X, Y)                                  \
    DEFPUSHBUTTON "OK", IDOK, X, Y, 50, 14, WS_GROUP         \
    PUSHBUTTON "Cancel", IDCANCEL, X, (Y + 17), 50, 14       \
    PUSHBUTTON "&Help", IDHELP, X, (Y + 34), 50, 14

// The place of a value box, which shows itself once it is bound.
#define VALUE_BOX(ID, X, Y, WIDTH) LTEXT "", ID, X, Y, WIDTH, 14, NOT WS_VISIBLE | NOT WS_GROUP | WS_TABSTOP

// The trackbar under a marker slider with its markers above the channel.
#define MARKER_SLIDER(ID, X, Y, WIDTH, HEIGHT) \
    CONTROL "", ID, "msctls_trackbar32", TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE, X, Y, WIDTH, HEIGHT

// clang-format on
