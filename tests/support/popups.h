#pragma once

// The message boxes and file dialogs that open over a dialog, and files to give them.

#include "tests/support/driver.h"

// Waits for a message box, presses one of its buttons and gives its text.
std::wstring AnswerMessage(const Driver& dialog, int button = IDOK);

// Waits for an open or save dialog and accepts a path in it. With `replace`, agrees to overwrite the file.
void PickFile(const Driver& dialog, const std::wstring& path, bool replace = false);

// A name in the temporary folder. No file has it at first, or afterwards.
class TempFile
{
public:
    explicit TempFile(const std::wstring& name);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { DeleteFileW(m_path.c_str()); }

    const std::wstring& Path() const { return m_path; }
    std::vector<BYTE> Read() const;
    void Write(const std::vector<BYTE>& bytes) const;

private:
    std::wstring m_path;
};
