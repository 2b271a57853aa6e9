#pragma once

// The texts and the font that the dialog kernel gives the dialogs.

#include "toolkit/include/dialog_texts.h"

#include <windows.h>

#include <initializer_list>
#include <string>

// The kernel text that a control of a template shows.
struct ControlText
{
    int id;
    Text text;
};

// Empty when the kernel has no such text.
std::wstring LoadDialogString(Text number);

// A text that is a printf format, filled in with up to four integers.
std::wstring FormatDialogString(Text format, int first, int second = 0, int third = 0, int fourth = 0);

// A message box under one of the kernel's captions. False when the user answers Cancel.
bool ShowDialogMessage(HWND owner, const std::wstring& message, Text caption, UINT style = MB_ICONEXCLAMATION);

// Sets a dialog's caption, the texts of OK, Cancel and Help, and those of the given controls.
void SetDialogTexts(HWND dialog, Text caption, std::initializer_list<ControlText> controls);

// Gives the font, unless it is null, to every window inside the given one, before that is shown: none is redrawn.
void ApplyDialogFont(HWND window, HFONT font);
