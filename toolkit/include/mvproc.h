#pragma once

// The image-processing library. Every effect works in place and returns a ToolkitStatus.

#include "toolkit/include/mvcore.h"

#pragma pack(push, 4)
// How much of one channel goes into each of the three, as fractions.
struct BalanceRow
{
    std::int32_t size;
    double toRed;
    double toGreen;
    double toBlue;
};
#pragma pack(pop)
static_assert(sizeof(BalanceRow) == 28);

// The planes of a colour image, in the order blue, green, red.
inline constexpr int kColorPlaneCount = 3;

extern "C" {

int WINAPI ChangeBrightness(BitmapRecord* record, int change);
int WINAPI ChangeContrast(BitmapRecord* record, int change);
int WINAPI ChangeHistoContrast(BitmapRecord* record, int change);
int WINAPI ChangeHue(BitmapRecord* record, int angle);
int WINAPI ChangeSaturation(BitmapRecord* record, int change);
int WINAPI Solarize(BitmapRecord* record, int threshold);
int WINAPI Posterize(BitmapRecord* record, int levels);

int WINAPI BalanceColors(BitmapRecord* record, const BalanceRow* red, const BalanceRow* green, const BalanceRow* blue);
int WINAPI ConvertToGrayScale(BitmapRecord* record, int red, int green, int blue);
int WINAPI ConvertToColoredGray(BitmapRecord* record, int red, int green, int blue, int redGray, int greenGray,
                                int blueGray);
int WINAPI DetectIntensity(BitmapRecord* record, int low, int high, COLORREF inColor, COLORREF outColor, int channel);
int WINAPI RemapIntensity(BitmapRecord* record, const int* table, int length, int channel);
int WINAPI RemapHue(BitmapRecord* record, const int* mask, const int* hue, const int* saturation, const int* value,
                    int length);
int WINAPI LocalHistoEqualize(BitmapRecord* record, int width, int height, int xExtension, int yExtension,
                              int colorSpace, int smooth);
int WINAPI Halftone(BitmapRecord* record, int type, int angle, int dimension, BitmapList userImages);

int WINAPI SplitColorPlanes(const BitmapRecord* record, BitmapRecord* planes, int recordSize, unsigned flags);
int WINAPI GammaCorrectPlane(BitmapRecord* plane, int gammaTimes100);
int WINAPI MergeColorPlanes(BitmapRecord* merged, const BitmapRecord* planes, int recordSize, unsigned flags);

int WINAPI FillLutFromPoints(int* table, int length, const POINT* points, int count, int* written);
int WINAPI FillLutFunction(int* table, int length, int first, int last, int factor, int kind);
}
