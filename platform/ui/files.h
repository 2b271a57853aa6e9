#pragma once

// The small files that the user saves and opens from a dialog.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Thrown when Windows refuses; the text is its own description, for showing to the user.
struct CFileException
{
    std::wstring message;
};

// The file's first bytes, at most `limit` of them.
std::vector<std::uint8_t> ReadFileStart(const std::wstring& path, size_t limit);

// Writes the file beside its place and then moves it there, so that an existing one is replaced only by a complete
// new one.
void WriteWholeFile(const std::wstring& path, std::span<const std::uint8_t> bytes);
