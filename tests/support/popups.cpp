/*
 * Answers the windows that open over a dialog, each reached as a Driver of its own through
 * WaitForPopup, and manages the temporary files given to them.
 */
#include "tests/support/popups.h"

#include "platform/ui/files.h"

namespace {

constexpr size_t kLargestTestFile = 1 << 20;

// Neither the text's id nor that of a lone OK button is the same in every Windows.
std::wstring MessageText(HWND box)
{
    std::wstring text;
    // Takes the first static control that has text, passing over empty ones such as an icon's may
    // be.
    for (HWND child = nullptr; text.empty() && (child = FindWindowExW(box, child, WC_STATICW, nullptr));)
        text = CWnd(child).GetText();
    return text;
}

} // namespace

std::wstring AnswerMessage(const Driver& dialog, int button)
{
    const Driver box = dialog.WaitForPopup();
    const std::wstring text = MessageText(box.Window());
    box.CloseWith(button == IDOK && !box.Window().Item(IDOK) ? IDCANCEL : button);
    return text;
}

void PickFile(const Driver& dialog, const std::wstring& path, bool replace)
{
    const Driver chooser = dialog.WaitForPopup();
    CWnd(chooser.Focus()).SetText(path); // It opens in its name box.
    // Click does not wait for the chooser to close, as CloseWith would: it may stay open behind
    // the overwrite question.
    chooser.Click(IDOK);
    if (replace)
        AnswerMessage(chooser, IDYES);
    chooser.WaitUntilClosed();
}

TempFile::TempFile(const std::wstring& name)
{
    wchar_t folder[MAX_PATH + 1];
    // GetTempPathW returns the length, and its path ends in a backslash, so the name can follow
    // directly.
    m_path = std::wstring(folder, GetTempPathW(std::size(folder), folder)) + name;
    DeleteFileW(m_path.c_str());
}

std::vector<BYTE> TempFile::Read() const
{
    return ReadFileStart(m_path, kLargestTestFile);
}

void TempFile::Write(const std::vector<BYTE>& bytes) const
{
    WriteWholeFile(m_path, bytes);
}
