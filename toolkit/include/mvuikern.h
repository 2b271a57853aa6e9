#pragma once

// The dialog kernel: whether the dialogs may run, their texts and font, and the color spaces.
// Its state belongs to the process, and any thread may call it. An `int` result is a ToolkitStatus unless said.

#include "toolkit/include/color_records.h"
#include "toolkit/include/dialog_texts.h"
#include "toolkit/include/mvcore.h"

struct HostPreviewImage
{
    std::int32_t size = 8;
    BitmapRecord* image = nullptr;
};

// What the host's dialog callback is handed in on-screen preview. The image stays the dialog's.
struct HostPreviewRecord
{
    std::int32_t size = 12;
    std::int32_t reserved = 0;
    HostPreviewImage* preview = nullptr;
};
static_assert(sizeof(HostPreviewImage) == 8 && sizeof(HostPreviewRecord) == 12);

// Answers kSuccess to go on; anything else cancels the dialog.
using DialogCallback = int(CALLBACK*)(HostPreviewRecord* record, void* user);

enum ColorSpaceSet : unsigned
{
    kInitRgb = 0x01,
    kInitCmy = 0x02,
    kInitCmyk = 0x04,
    kInitHsbHue = 0x08,
    kInitHsbWheel = 0x10,
    kInitHsbBrightness = 0x20,
    kInitHls = 0x40,
    kInitLab = 0x80,
    kInitAllColorSpaces = 0xFF,
};

// What GetColorChannelLimit is asked. HLS shares its hue and saturation with HSB; a minimum not named here is 0.
enum ColorChannelLimitIndex : int
{
    kLimitHueMax = 6,
    kLimitSaturationMax = 8,
    kLimitBrightnessMax = 10,
    kLimitLightnessMax = 12,
    kLimitCyanMax = 14,
    kLimitMagentaMax = 16,
    kLimitYellowMax = 18,
    kLimitBlackMax = 20,
    kLimitLabLMax = 22,
    kLimitLabLMin = 23,
    kLimitLabAMax = 24,
    kLimitLabAMin = 25,
    kLimitLabBMax = 26,
    kLimitLabBMin = 27,
};

enum SpaceImageIndex : int
{
    kSpaceImageCmy = 0,
    kSpaceImageCmyk = 1,
    kSpaceImageHsbBrightness = 2,
    kSpaceImageHsbWheel = 3,
    kSpaceImageRgb = 4,
};

extern "C" {

// Lets the dialogs run, offering the given ColorSpaceSet (which may be empty). A further call replaces the set.
int WINAPI InitDlgKernel(unsigned colorSpaces);
// Undoes InitDlgKernel, however often it was called, and forgets the dialog callback.
int WINAPI FreeDlgKernel();
// 1 between InitDlgKernel and FreeDlgKernel, otherwise 0.
int WINAPI IsDlgKernelInitialized();

// The callback is null when there is none. GetDialogCallback's out-pointer may be null.
int WINAPI SetDialogCallback(DialogCallback callback, void* user);
DialogCallback WINAPI GetDialogCallback(void** user);

// 1 when the host asked for the space, otherwise 0. Everything further down works whatever these answer.
int WINAPI IsRgbColorSpaceInitialized();
int WINAPI IsCmyColorSpaceInitialized();
int WINAPI IsCmykColorSpaceInitialized();
int WINAPI IsHsbHueColorSpaceInitialized();
int WINAPI IsHsbWheelColorSpaceInitialized();
int WINAPI IsHsbBrightnessColorSpaceInitialized();
int WINAPI IsHlsColorModelInitialized();
int WINAPI IsLabColorSpaceInitialized();

// Conversions round to the nearest value. A hue wraps around; any other channel outside its range is clamped, and so
// is a Lab color that sRGB cannot show. They fail only for a null record.
int WINAPI ConvertRgbToHsb(const RgbColorRecord* rgb, HsbColorRecord* hsb);
int WINAPI ConvertRgbToHls(const RgbColorRecord* rgb, HlsColorRecord* hls);
int WINAPI ConvertRgbToCmy(const RgbColorRecord* rgb, CmyColorRecord* cmy);
int WINAPI ConvertRgbToCmyk(const RgbColorRecord* rgb, CmykColorRecord* cmyk);
int WINAPI ConvertRgbToLab(const RgbColorRecord* rgb, LabColorRecord* lab);
int WINAPI ConvertHsbToRgb(const HsbColorRecord* hsb, RgbColorRecord* rgb);
int WINAPI ConvertHlsToRgb(const HlsColorRecord* hls, RgbColorRecord* rgb);
int WINAPI ConvertCmyToRgb(const CmyColorRecord* cmy, RgbColorRecord* rgb);
int WINAPI ConvertCmykToRgb(const CmykColorRecord* cmyk, RgbColorRecord* rgb);
int WINAPI ConvertLabToRgb(const LabColorRecord* lab, RgbColorRecord* rgb);

// The limit itself; 0 for an unknown index.
int WINAPI GetColorChannelLimit(ColorChannelLimitIndex index);

// The length of the color's CSS name, 0 when it has none. The buffer holds that length + 1 characters.
int WINAPI GetColorNameLength(COLORREF color);
int WINAPI GetColorName(COLORREF color, char* buffer);

// A prerendered picture of a color space. This kernel has none, since a picture would fit one screen resolution only:
// it answers kErrorFeatureNotAvailable and leaves the record alone, and the windows draw their own.
int WINAPI GetColorPickerSpaceImage(BitmapRecord* record, SpaceImageIndex index);
int WINAPI GetPaletteEditorSpaceImage(BitmapRecord* record, SpaceImageIndex index);

// The font stays the kernel's.
HFONT WINAPI GetDialogFont();

// An unknown number is an error. The buffer holds the text's length + 1 characters.
int WINAPI GetDialogStringLength(Text number, int* length);
int WINAPI GetDialogString(Text number, char* buffer);
}
