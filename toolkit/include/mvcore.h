#pragma once

// The raster kernel. An `int` result is a ToolkitStatus.
//
// On an error the image, and every record, is as it was. So it is after a stop request, except for an operation that
// works in place (a fill, a tone change, a grey window level): it keeps no second image, so the rows that it had
// finished stay changed. Give a copy to work that may be stopped.
//
// Different images may be used on different threads at once.

#include "toolkit/include/bitmap_record.h"
#include "toolkit/include/conversion_flags.h"
#include "toolkit/include/status.h"

#include <windows.h>

// Told the percentage done; answers kSuccess to go on or kErrorUserAbort to stop the operation. 100 comes once, when
// the result is in place, and its answer is ignored. The callback may call the toolkit, even to free the image that is
// being worked on; it is not told about the operations that it starts itself.
using StatusCallback = int(CALLBACK*)(int percent, void* user);

using BitmapList = struct BitmapListData*;

// Maps a region between the caller's coordinates and the image's: image = caller * numerator / denominator + offset,
// in the picture as that view perspective would store it. The defaults, and a null pointer, mean the picture as shown.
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
// Averages pixels when an image is painted smaller than it is.
inline constexpr unsigned kPaintSmoothScaling = 0x210;

extern "C" {

// Images. A record that receives a new image is overwritten: what it named before is not freed.

// 1 to 8 bits have a palette: the 1 << bits colours given, else a grey ramp for kOrderGray, else the fixed palette.
// 12 bits are grey, 16 grey or colour by the order, and 24, 32, 48 and 64 colour. The data, if any, holds every row.
int WINAPI AllocateBitmap(BitmapRecord* record, int recordSize, int memory, int width, int height, int bitsPerPixel,
                          int order, const RGBQUAD* palette, int viewPerspective, const void* data, int dataSize);
// Frees the image for every record that names it, and empties this one.
int WINAPI FreeBitmap(BitmapRecord* record);
// New pixels, with the palette and the region. The rectangle is a stored one and is cut to the image.
int WINAPI CopyBitmap(BitmapRecord* destination, const BitmapRecord* source, int recordSize);
int WINAPI CopyBitmapRect(BitmapRecord* destination, const BitmapRecord* source, int recordSize, int left, int top,
                          int width, int height);
// Copies the record alone, with or without an image.
int WINAPI CopyBitmapRecord(BitmapRecord* destination, const BitmapRecord* source, int recordSize);
// From a BI_RGB bitmap of any depth.
int WINAPI ConvertFromDib(BitmapRecord* record, int recordSize, const BITMAPINFO* info, const void* bits);
// A process-wide value for those who load images. No reader has options at present.
int WINAPI GetDefaultLoadOption(int* option);
int WINAPI SetDefaultLoadOption(int option);
// Deep grey, or a palette of greys only.
BOOL WINAPI IsGrayscaleBitmap(const BitmapRecord* record);
// Says which bits of a 12- or 16-bit grey image count, and whether they are two's complement. No sample changes.
int WINAPI SetBitmapGrayLevels(BitmapRecord* record, int lowBit, int highBit, BOOL isSigned);

// Pixels. Rows and columns are the stored ones.

// Both store an opaque colour. A palette that lacks it takes it in if there is room, else its nearest entry is used.
// The fill keeps to the region.
int WINAPI FillBitmap(BitmapRecord* record, COLORREF color);
int WINAPI SetPixelColor(BitmapRecord* record, int row, int column, COLORREF color);
// The colour as it is painted, or CLR_INVALID.
COLORREF WINAPI GetPixelColor(const BitmapRecord* record, int row, int column);
// The samples of a row, `bytesPerRow` of them; the size is the buffer's. A pixel of 1 to 8 bits is one byte, its
// index. One of 12 or 16 bits is a WORD, with 5 bits a channel for colour and the order's first channel lowest. Deeper
// ones are three or four bytes or WORDs in the image's order.
int WINAPI GetBitmapRow(const BitmapRecord* record, int row, void* buffer, int size);
int WINAPI PutBitmapRow(BitmapRecord* record, int row, const void* buffer, int size);
// From the coordinates of a view perspective to the stored ones. A rectangle comes back normalised.
int WINAPI ConvertPointToBitmap(const BitmapRecord* record, int viewPerspective, int* row, int* column);
int WINAPI ConvertRectToBitmap(const BitmapRecord* record, int viewPerspective, RECT* rect);

// Palettes. The caller owns a returned HPALETTE.

// The count goes in as the buffer's and comes back as the palette's.
int WINAPI GetBitmapColors(const BitmapRecord* record, RGBQUAD* colors, int* count);
// Replaces the palette by 1 to 1 << bits colours.
int WINAPI SetBitmapColors(BitmapRecord* record, const RGBQUAD* colors, int count);
// What to select before painting. Null on a device of more than 8 bits, except for a 1-bit image.
HPALETTE WINAPI CreatePaintPalette(HDC dc, const BitmapRecord* record);
// Null for an image of more than 8 bits.
HPALETTE WINAPI CreateBitmapPalette(const BitmapRecord* record);
HPALETTE WINAPI DuplicatePalette(HPALETTE palette);

// Painting. Stretches the source, a stored rectangle, over the destination, the right way up. All but the destination
// may be null. The cost follows the visible part of the destination, whatever the size of the image.
int WINAPI PaintBitmap(HDC dc, const BitmapRecord* record, const RECT* source, const RECT* sourceClip,
                       const RECT* destination, const RECT* destinationClip, DWORD rasterOperation);
// The same, inside the image's region only.
int WINAPI PaintBitmapRegion(HDC dc, const BitmapRecord* record, const RECT* source, const RECT* sourceClip,
                             const RECT* destination, const RECT* destinationClip, DWORD rasterOperation);
// Sets the process-wide flags that the mask selects.
int WINAPI SetPaintFlags(unsigned mask, unsigned value);

// Regions. A region may be empty; an image without one behaves as if it covered everything. The caller owns the HRGN
// that it passes or receives.

// The pixels that are shown in the colour, or all the others.
int WINAPI SetBitmapRegionFromColor(BitmapRecord* record, COLORREF color, int mode);
BOOL WINAPI HasBitmapRegion(const BitmapRecord* record);
// Without a region, the bounds are empty and the handle is null.
int WINAPI GetBitmapRegionBounds(const BitmapRecord* record, const RegionTransform* transform, RECT* bounds);
int WINAPI GetBitmapRegionHandle(const BitmapRecord* record, const RegionTransform* transform, HRGN* region);
// A null handle removes the region.
int WINAPI SetBitmapRegionHandle(BitmapRecord* record, const RegionTransform* transform, HRGN region, int mode);

// Colour. The formulas are in docs/effects.md.

// Converts the whole image by ConversionFlags and keeps its region: in place when the two records are one, else into a
// new image. A supplied palette is `entries` colours, or the first `entries` of the handle's (0 for all); at most
// 1 << bits are used.
int WINAPI ConvertColorResolution(BitmapRecord* destination, BitmapRecord* source, int recordSize, int bitsPerPixel,
                                  unsigned flags, const RGBQUAD* colors, HPALETTE palette, int entries, void* reserved1,
                                  void* reserved2);
int WINAPI ChangeIntensity(BitmapRecord* record, int tenthsOfPercent);
int WINAPI GammaCorrect(BitmapRecord* record, int gammaTimes100);
// Fills every entry by LevelTableFlags, for the window low..high within the levels lowest..highest. Negative levels
// count from the table's end. The factor bends the curve: -1000 to 1000, logarithmic from 0, and 0 is straight.
// The levels are those of the bits lowBit..highBit, so the table does not depend on which bits these are.
int WINAPI FillWindowLevelLut(COLORREF* table, int entries, COLORREF start, COLORREF end, int low, int high, int lowBit,
                              int highBit, int lowest, int highest, int factor, unsigned flags);
// Gives each pixel in the region of a deep grey image the colour that the table, as it is now, has for its level; a
// level beyond the table counts as the nearest one in it. The image keeps its format when that can show the colours,
// and otherwise becomes 24-bit. A preview (`permanent` 0) is computed the same way, so give it a copy.
int WINAPI ApplyWindowLevel(BitmapRecord* record, int lowBit, int highBit, const COLORREF* table, int entries,
                            int permanent);

// Lists. An entry shares its pixels with the record it was inserted from, and a list never frees them.
int WINAPI CreateBitmapList(BitmapList* list);
int WINAPI DestroyBitmapList(BitmapList list);
// The index runs from 0 to the count.
int WINAPI InsertBitmapListItem(BitmapList list, int index, const BitmapRecord* record);
// `removed` may be null.
int WINAPI DeleteBitmapListItem(BitmapList list, int index, BitmapRecord* removed);
int WINAPI GetBitmapListItem(BitmapList list, int index, BitmapRecord* record);
int WINAPI GetBitmapListCount(BitmapList list, int* count);

// Progress, kept per thread: one callback for the two copy operations and one for all the rest. The out-pointers may
// be null.
int WINAPI SetStatusCallback(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser);
StatusCallback WINAPI GetStatusCallback(void** user);
int WINAPI SetCopyStatusCallback(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser);
StatusCallback WINAPI GetCopyStatusCallback(void** user);

// Zero-filled blocks of size x count bytes; null when there is no room.
void* WINAPI AllocMemory(std::size_t size, std::size_t count);
void WINAPI FreeMemory(void* block);
}
