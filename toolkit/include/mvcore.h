#pragma once

// The raster kernel. An `int` result is a ToolkitStatus unless said; on an error the image is as it was.

#include "toolkit/include/bitmap_record.h"
#include "toolkit/include/status.h"

#include <windows.h>

// Told the percentage done; answers kSuccess to go on or kErrorUserAbort to stop the operation.
using StatusCallback = int(CALLBACK*)(int percent, void* user);

using BitmapList = struct BitmapListData*;

// Maps a region between the caller's coordinates and the image's. The defaults are the identity.
struct RegionTransform
{
    int viewPerspective = kViewTopLeft;
    int xNumerator = 1;
    int xDenominator = 1;
    int yNumerator = 1;
    int yDenominator = 1;
    int xOffset = 0;
    int yOffset = 0;
};
static_assert(sizeof(RegionTransform) == 28);

enum RegionMode : int
{
    kRegionSet = 1,
    kRegionSetNot = 6,
};

inline constexpr int kAllocateInMemory = 1;
inline constexpr unsigned kPaintSmoothScaling = 0x210;

extern "C" {

// Images
int WINAPI AllocateBitmap(BitmapRecord* record, int recordSize, int memory, int width, int height, int bitsPerPixel,
                          int order, const RGBQUAD* palette, int viewPerspective, const void* data, int dataSize);
int WINAPI FreeBitmap(BitmapRecord* record);
int WINAPI CopyBitmap(BitmapRecord* destination, const BitmapRecord* source, int recordSize);
int WINAPI CopyBitmapRect(BitmapRecord* destination, const BitmapRecord* source, int recordSize, int left, int top,
                          int width, int height);
int WINAPI CopyBitmapRecord(BitmapRecord* destination, const BitmapRecord* source, int recordSize);
int WINAPI ConvertFromDib(BitmapRecord* record, int recordSize, const BITMAPINFO* info, const void* bits);
int WINAPI GetDefaultLoadOption(int* option);
int WINAPI SetDefaultLoadOption(int option);
BOOL WINAPI IsGrayscaleBitmap(const BitmapRecord* record);

// Pixels. Rows and columns are the stored ones.
int WINAPI FillBitmap(BitmapRecord* record, COLORREF color);
int WINAPI SetPixelColor(BitmapRecord* record, int row, int column, COLORREF color);
COLORREF WINAPI GetPixelColor(const BitmapRecord* record, int row, int column);
int WINAPI ConvertPointToBitmap(const BitmapRecord* record, int viewPerspective, int* row, int* column);
int WINAPI ConvertRectToBitmap(const BitmapRecord* record, int viewPerspective, RECT* rect);

// Palettes and painting. The caller owns a returned palette.
HPALETTE WINAPI CreatePaintPalette(HDC dc, const BitmapRecord* record);
HPALETTE WINAPI CreateBitmapPalette(const BitmapRecord* record);
HPALETTE WINAPI DuplicatePalette(HPALETTE palette);
int WINAPI PaintBitmap(HDC dc, const BitmapRecord* record, const RECT* source, const RECT* sourceClip,
                       const RECT* destination, const RECT* destinationClip, DWORD rasterOperation);
int WINAPI PaintBitmapRegion(HDC dc, const BitmapRecord* record, const RECT* source, const RECT* sourceClip,
                             const RECT* destination, const RECT* destinationClip, DWORD rasterOperation);
int WINAPI SetPaintFlags(unsigned mask, unsigned value);

// Regions. The caller owns the HRGN that it passes or receives.
int WINAPI SetBitmapRegionFromColor(BitmapRecord* record, COLORREF color, int mode);
BOOL WINAPI HasBitmapRegion(const BitmapRecord* record);
int WINAPI GetBitmapRegionBounds(const BitmapRecord* record, const RegionTransform* transform, RECT* bounds);
int WINAPI GetBitmapRegionHandle(const BitmapRecord* record, const RegionTransform* transform, HRGN* region);
int WINAPI SetBitmapRegionHandle(BitmapRecord* record, const RegionTransform* transform, HRGN region, int mode);

// Colour
int WINAPI ConvertColorResolution(BitmapRecord* destination, BitmapRecord* source, int recordSize, int bitsPerPixel,
                                  unsigned flags, const RGBQUAD* colors, HPALETTE palette, int entries, void* reserved1,
                                  void* reserved2);
int WINAPI ChangeIntensity(BitmapRecord* record, int tenthsOfPercent);
int WINAPI GammaCorrect(BitmapRecord* record, int gammaTimes100);
int WINAPI FillWindowLevelLut(COLORREF* table, int entries, COLORREF start, COLORREF end, int low, int high, int lowBit,
                              int highBit, int lowest, int highest, int factor, unsigned flags);
int WINAPI ApplyWindowLevel(BitmapRecord* record, int lowBit, int highBit, const COLORREF* table, int entries,
                            int permanent);

// Lists. An entry shares its pixels with the record it was inserted from.
int WINAPI CreateBitmapList(BitmapList* list);
int WINAPI DestroyBitmapList(BitmapList list);
int WINAPI InsertBitmapListItem(BitmapList list, int index, const BitmapRecord* record);
int WINAPI DeleteBitmapListItem(BitmapList list, int index, BitmapRecord* removed);
int WINAPI GetBitmapListCount(BitmapList list, int* count);

// Progress, kept per thread. The out-pointers may be null.
int WINAPI SetStatusCallback(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser);
int WINAPI SetCopyStatusCallback(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser);
StatusCallback WINAPI GetCopyStatusCallback(void** user);

// Zero-filled blocks of size x count bytes.
void* WINAPI AllocMemory(std::size_t size, std::size_t count);
void WINAPI FreeMemory(void* block);
}
