#include "platform/ui/files.h"

#include "platform/scoped.h"
#include "platform/unique_handle.h"

#include <windows.h>

namespace {

using FileHandle = UniqueHandle<HANDLE, CloseHandle>;

[[noreturn]] void ThrowLastError()
{
    const DWORD error = GetLastError();
    wchar_t text[200];
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                       nullptr, error, 0, text, std::size(text), nullptr);
    throw CFileException{length ? std::wstring(text, length) : L"File error " + std::to_wstring(error)};
}

// Past MAX_PATH, Windows takes a full path only in its extended form.
std::wstring Openable(const std::wstring& path)
{
    if (path.size() < MAX_PATH || path.starts_with(LR"(\\?\)"))
        return path;
    return path.starts_with(LR"(\\)") ? LR"(\\?\UNC)" + path.substr(1) : LR"(\\?\)" + path;
}

FileHandle Open(const std::wstring& path, DWORD access, DWORD sharing, DWORD creation)
{
    const HANDLE file = CreateFileW(path.c_str(), access, sharing, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        ThrowLastError();
    return FileHandle(file);
}

} // namespace

std::vector<std::uint8_t> ReadFileStart(const std::wstring& path, size_t limit)
{
    const FileHandle file = Open(Openable(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    std::vector<std::uint8_t> bytes(limit);
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), limit, &read, nullptr))
        ThrowLastError();
    bytes.resize(read);
    return bytes;
}

void WriteWholeFile(const std::wstring& path, std::span<const std::uint8_t> bytes)
{
    // The draft's name is short, so that it fits wherever the file's own does.
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    const std::wstring draft =
        Openable(folder + L'~' + std::to_wstring(GetCurrentThreadId()) + L'-' + std::to_wstring(GetTickCount()));

    FileHandle file = Open(draft, GENERIC_WRITE, 0, CREATE_NEW);
    const ScopeExit discard([&] {
        file.Reset();
        DeleteFileW(draft.c_str());
    });
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), bytes.size(), &written, nullptr) || !FlushFileBuffers(file))
        ThrowLastError();
    file.Reset();
    if (!MoveFileExW(draft.c_str(), Openable(path).c_str(), MOVEFILE_REPLACE_EXISTING))
        ThrowLastError();
}
