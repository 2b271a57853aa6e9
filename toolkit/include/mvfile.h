#pragma once

// The raster file library. Results are ToolkitStatus codes.

#include "toolkit/include/mvcore.h"

struct FileInfoRecord
{
    std::int32_t size = 1140;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    std::byte reserved[1124]{};
};
static_assert(sizeof(FileInfoRecord) == 1140);

// Asks LoadFile for blue-green-red, or grey where the file is grey.
inline constexpr int kOrderBgrOrGray = 4;

extern "C" {

int WINAPI GetFileInfo(const wchar_t* name, FileInfoRecord* info, int infoSize, unsigned flags, void* reserved);
int WINAPI LoadFile(const wchar_t* name, BitmapRecord* record, int recordSize, int bitsPerPixel, int order, int option,
                    void* reserved);

// The name's extension chooses the format. An existing file is replaced only by a complete new one.
int WINAPI SaveFile(const wchar_t* name, const BitmapRecord* record);
}
