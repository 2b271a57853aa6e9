#pragma once

// The texts and the font that the dialog kernel gives the dialogs.

#include "toolkit/include/dialog_texts.h"

#include <windows.h>

#include <initializer_list>
#include <string>

struct ControlText
{
    int id;
    Text text;
};

// Empty when the kernel has no such text.
std::wstring LoadDialogString(Text number);

// Sets a dialog's caption, the texts of OK, Cancel and Help, and those of the given controls.
void SetDialogTexts(HWND dialog, Text caption, std::initializer_list<ControlText> controls);

// Gives the font, unless it is null, to every window inside the given one.
void ApplyDialogFont(HWND window, HFONT font);
