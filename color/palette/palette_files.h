#pragma once

// Palette files as the dialogs meet them: picked in a file dialog, with a message box for every failure.

#include "color/model/palette_colors.h"
#include "toolkit/include/dialog_texts.h"

#include <windows.h>

#include <optional>
#include <string>

// What tells one dialog's reader from the other's.
struct PaletteReaderTraits
{
    Text badFile;
    Text badFileCaption;
    Text errorCaption;
    UINT icon;
    bool needsColors;
};

std::optional<std::wstring> ChoosePaletteFileToOpen(HWND owner, Text filter);
std::optional<std::wstring> ChoosePaletteFileToSave(HWND owner);

// Nothing, or false, once the user has been told why.
std::optional<PaletteColors> ReadPaletteFile(HWND owner, const std::wstring& path, const PaletteReaderTraits& reader);
bool WritePaletteFile(HWND owner, const std::wstring& path, const PaletteColors& colors);
