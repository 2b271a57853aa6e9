#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Text in the ANSI code page, as the toolkit's records and libraries hold it.
inline std::wstring FromAnsi(std::string_view text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    return wide;
}
