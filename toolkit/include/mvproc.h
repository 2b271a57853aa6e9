#pragma once

// The image-processing library. Every function returns a ToolkitStatus; docs/effects.md has the formulas.
//
// An effect changes the record's image inside its region, whatever its depth, and keeps that depth and a fourth
// channel. It reports to the thread's status callback, after it has read all that it is passed: the callback may change
// or free tables, rows and lists. An argument outside its range is kErrorInvalidParameter unless said. After an error
// the image is as it was; only kErrorUserAbort may leave it partly done.

#include "toolkit/include/effect_constants.h"
#include "toolkit/include/mvcore.h"

#include <cstddef>

#pragma pack(push, 4)
// How much of one channel goes into each of the three, as fractions of 0 to 1.
struct BalanceRow
{
    std::int32_t size = 28;
    double toRed = 0;
    double toGreen = 0;
    double toBlue = 0;
};
#pragma pack(pop)
static_assert(sizeof(BalanceRow) == 28 && offsetof(BalanceRow, toRed) == 4 && offsetof(BalanceRow, toGreen) == 12 &&
              offsetof(BalanceRow, toBlue) == 20);

// The planes of a color image, in the order blue, green, red.
inline constexpr int kColorPlaneCount = 3;

extern "C" {

// A change is -1000..1000 tenths of a percent. Histo contrast turns about the image's mean, not the middle gray.
int WINAPI ChangeBrightness(BitmapRecord* record, int change);
int WINAPI ChangeContrast(BitmapRecord* record, int change);
int WINAPI ChangeHistoContrast(BitmapRecord* record, int change);
// Any number of degrees; a positive angle turns red toward green.
int WINAPI ChangeHue(BitmapRecord* record, int angle);
// -1000 (gray) to 1000 (doubled).
int WINAPI ChangeSaturation(BitmapRecord* record, int change);
// Inverts the levels above the threshold, 0..255.
int WINAPI Solarize(BitmapRecord* record, int threshold);
// 2..256 levels for each channel.
int WINAPI Posterize(BitmapRecord* record, int levels);

int WINAPI BalanceColors(BitmapRecord* record, const BalanceRow* red, const BalanceRow* green, const BalanceRow* blue);
// The weights are thousandths and add up to 1000. One may be negative: the result is clamped.
int WINAPI ConvertToGrayScale(BitmapRecord* record, int red, int green, int blue);
// The same gray, with each channel then changed by -1000..1000 thousandths.
int WINAPI ConvertToColoredGray(BitmapRecord* record, int red, int green, int blue, int redGray, int greenGray,
                                int blueGray);
// Marks what lies between two levels of 0..255, given in either order. The channel is a set of DetectChannels;
// kDetectMaster looks at the luma and marks in white and black instead of the colors.
int WINAPI DetectIntensity(BitmapRecord* record, int low, int high, COLORREF inColor, COLORREF outColor, int channel);
// The channel is a RemapChannel. A table has 2..65536 entries and values of 0..length - 1 (others are clamped); both
// span the range of a channel, whatever the depth.
int WINAPI RemapIntensity(BitmapRecord* record, const int* table, int length, int channel);
// Tables as above. Changes the pixels at whose hue the mask is not 0; hues span 0 to 360 degrees.
int WINAPI RemapHue(BitmapRecord* record, const int* mask, const int* hue, const int* saturation, const int* value,
                    int length);
// The color space is an EqualizeSpace. Sizes are in stored pixels and are clamped, never refused.
int WINAPI LocalHistoEqualize(BitmapRecord* record, int width, int height, int xExtension, int yExtension,
                              int colorSpace, int smooth);
// The same from one image into another of its size, format and view, which takes its palette and region. Its memory
// is used again, which spares a host that equalizes over and over the cost of fresh pages; a stop leaves it half done.
int WINAPI LocalHistoEqualizeInto(const BitmapRecord* source, BitmapRecord* result, int width, int height,
                                  int xExtension, int yExtension, int colorSpace, int smooth);
// The type is a HalftoneKind, the angle in hundredths of a degree, the dimension a cell's side of 1..100 pixels.
// kHalftoneUserImages needs dimension * dimension + 1 images, from black to white; the others ignore the list.
int WINAPI Halftone(BitmapRecord* record, int type, int angle, int dimension, BitmapList userImages);

// Fills kColorPlaneCount records with new gray images, which the caller frees. Between them they keep the image's
// precision, view perspective, region and fourth channel. Flags must be 0.
int WINAPI SplitColorPlanes(const BitmapRecord* record, BitmapRecord* planes, int recordSize, unsigned flags);
// From 1 on; above 100 brightens.
int WINAPI GammaCorrectPlane(BitmapRecord* plane, int gammaTimes100);
// Fills the record with a new image of 24, 32, 48 or 64 bits, as deep as the planes need and without a region.
int WINAPI MergeColorPlanes(BitmapRecord* merged, const BitmapRecord* planes, int recordSize, unsigned flags);
// What GammaCorrectPlane does to each of the three planes, done in place: a palette image keeps its indices outside
// the region and shares its entries out between them and the new colours inside.
int WINAPI GammaCorrectChannels(BitmapRecord* record, int red, int green, int blue);

// A smooth curve through two or more points, clamped to 0..length - 1. It writes only from the first point's x to the
// last's, and says how many entries that was (`written` may be null). Inner points may come in any order.
int WINAPI FillLutFromPoints(int* table, int length, const POINT* points, int count, int* written);
// The kind is a LutFunction. It writes only first..last.
int WINAPI FillLutFunction(int* table, int length, int first, int last, int factor, int kind);
}
