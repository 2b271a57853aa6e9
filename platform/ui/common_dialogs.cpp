/*
 * Wraps the Windows dialogs for files and colours so that a choice comes back as a value and a
 * cancelled or failed dialog as nothing. Opening and saving share ChooseFile and differ only in
 * the function they pass it.
 */
#include "platform/ui/common_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <array>

namespace {

constexpr size_t kLongestPath = 32767;

std::optional<std::wstring> ChooseFile(decltype(&GetOpenFileNameW) show, HWND owner, const FileDialogOptions& options)
{
    // The extra bar becomes the second null that ends the list: "Text|*.txt|" turns into Text,
    // null, *.txt, null, null.
    std::wstring filter = options.filter + L'|';
    std::ranges::replace(filter, L'|', L'\0');
    std::wstring path(kLongestPath, L'\0');

    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpstrFilter = options.filter.empty() ? nullptr : filter.c_str();
    request.lpstrFile = path.data();
    request.nMaxFile = path.size();
    request.lpstrTitle = options.title;
    request.lpstrDefExt = options.defaultExtension;
    request.Flags = options.flags | OFN_EXPLORER | OFN_NOCHANGEDIR; // The current folder is the host's.
    if (!show(&request))
        return std::nullopt;

    constexpr wchar_t kBlanks[] = L" \t\r\n";
    path.resize(path.find(L'\0'));
    // For a path of blanks alone, npos + 1 wraps to 0 and everything is erased.
    path.erase(path.find_last_not_of(kBlanks) + 1);
    path.erase(0, path.find_first_not_of(kBlanks));
    return path.empty() ? std::nullopt : std::optional(path);
}

} // namespace

std::optional<std::wstring> ChooseFileToOpen(HWND owner, const FileDialogOptions& options)
{
    return ChooseFile(GetOpenFileNameW, owner, options);
}

std::optional<std::wstring> ChooseFileToSave(HWND owner, const FileDialogOptions& options)
{
    return ChooseFile(GetSaveFileNameW, owner, options);
}

std::optional<COLORREF> ChooseSystemColor(COLORREF initial)
{
    // Filled with white on each call, so custom colours do not carry over to the next.
    std::array<COLORREF, 16> customColors;
    customColors.fill(RGB(255, 255, 255));

    CHOOSECOLORW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = GetActiveWindow();
    request.rgbResult = initial;
    request.lpCustColors = customColors.data();
    request.Flags = CC_RGBINIT;
    return ChooseColorW(&request) ? std::optional(request.rgbResult) : std::nullopt;
}
