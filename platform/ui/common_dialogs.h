#pragma once

#include <windows.h>

#include <optional>
#include <string>

struct FileDialogOptions
{
    std::wstring filter; // Descriptions and patterns in turn, each ended by '|'.
    DWORD flags = 0;
    const wchar_t* defaultExtension = nullptr;
    const wchar_t* title = nullptr;
};

// The chosen path without blanks at its ends; nothing when the user cancelled or that leaves nothing.
std::optional<std::wstring> ChooseFileToOpen(HWND owner, const FileDialogOptions& options);
std::optional<std::wstring> ChooseFileToSave(HWND owner, const FileDialogOptions& options);

// Windows' own colour dialog, over the thread's active window.
std::optional<COLORREF> ChooseSystemColor(COLORREF initial);
