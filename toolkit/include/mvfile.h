#pragma once

// The raster file library: BMP, PNG, JPEG and TIFF, through the Windows Imaging Component. Results are ToolkitStatus
// codes: kErrorFileNotFound, kErrorFileOpen for a file that is there but cannot be opened or for a place where none
// can be made, kErrorFileFormat for one that is no picture of these kinds, kErrorFileRead for a damaged one, and
// kErrorFileWrite. Loading and saving report to the thread's status callback.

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

// Describes the image that LoadFile gives for 0 bits per pixel. No flags are defined.
int WINAPI GetFileInfo(const wchar_t* name, FileInfoRecord* info, int infoSize, unsigned flags, void* reserved);

// Loads the file's first picture, whatever the name's extension. 0 bits per pixel keep the file's depth, palette,
// 16-bit samples and fourth channel. The order is a ColorOrder or kOrderBgrOrGray. No options are defined. The record
// is overwritten on success only, and what it named before is not freed.
int WINAPI LoadFile(const wchar_t* name, BitmapRecord* record, int recordSize, int bitsPerPixel, int order, int option,
                    void* reserved);

// Saves the picture as it is shown, at the depth of the format that loses least. The name's extension chooses the
// format. An existing file is replaced only by a complete new one.
int WINAPI SaveFile(const wchar_t* name, const BitmapRecord* record);
}
