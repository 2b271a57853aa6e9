#include "framework/dialog_text.h"

#include "platform/ui/text.h"
#include "toolkit/include/mvuikern.h"

namespace {

BOOL CALLBACK ApplyDialogFontProc(HWND child, LPARAM font)
{
    SendMessageW(child, WM_SETFONT, font, FALSE);
    return TRUE;
}

void SetControlTexts(HWND dialog, std::initializer_list<ControlText> controls)
{
    for (const auto& [id, text] : controls)
        SetDlgItemTextW(dialog, id, LoadDialogString(text).c_str());
}

} // namespace

std::wstring LoadDialogString(Text number)
{
    int length = 0;
    if (GetDialogStringLength(number, &length) != kSuccess || length <= 0)
        return {};
    std::string text(length, '\0');
    return GetDialogString(number, text.data()) == kSuccess ? FromAnsi(text) : std::wstring();
}

std::wstring FormatDialogString(Text format, int first, int second, int third, int fourth)
{
    wchar_t text[1025]; // wsprintf never writes more
    wsprintfW(text, LoadDialogString(format).c_str(), first, second, third, fourth);
    return text;
}

bool ShowDialogMessage(HWND owner, const std::wstring& message, Text caption, UINT style)
{
    return MessageBoxW(owner, message.c_str(), LoadDialogString(caption).c_str(), style) == IDOK;
}

void SetDialogTexts(HWND dialog, Text caption, std::initializer_list<ControlText> controls)
{
    SetWindowTextW(dialog, LoadDialogString(caption).c_str());
    SetControlTexts(dialog, {{IDOK, Text::Ok}, {IDCANCEL, Text::Cancel}, {IDHELP, Text::Help}});
    SetControlTexts(dialog, controls);
}

void ApplyDialogFont(HWND window, HFONT font)
{
    if (font)
        EnumChildWindows(window, ApplyDialogFontProc, reinterpret_cast<LPARAM>(font));
}
