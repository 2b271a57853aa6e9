#pragma once

// What passes between the automation object and the dialogs: one parameter record a dialog, and the result codes.
// A record starts with its own size, which the entry function checks; every other field starts as 0.

#include "resources/dialog_constants.h"
#include "toolkit/include/mvproc.h"

#include <cstddef>

// How a dialog closed. Errors are the negative ToolkitStatus codes.
enum DlgResultCode : int
{
    kDlgOk = 100,
    kDlgCancel = 101,
    kDlgClosedWithoutPalette = 102,
    kDlgLastStatus = 104,
};

// The number by which a dialog names itself to the help callback.
enum class DlgFromId : UINT
{
    ColorRes = 3,
    IntensityDetect = 5,
    GammaAdjustment = 6,
    Halftone = 15,
    Solarize = 18,
    Brightness = 19,
    Contrast = 20,
    Hue = 21,
    Saturation = 22,
    Posterize = 24,
    HistoContrast = 25,
    ColorPicker = 54,
    CustomizePalette = 64,
    GrayScale = 74,
    ColoredGray = 75,
    LocalHistoEqualize = 79,
    BalanceColors = 80,
    RemapIntensity = 83,
    RemapHue = 84,
    WindowLevel = 121,
};

// The control id of a request that came from the Help button.
inline constexpr int kHelpButtonRequest = -1;

// Without one, a dialog shows no Help button and answers no help request.
using DlgHelpCallback = void(CALLBACK*)(DlgFromId from, int controlId, void* user);

// One of the user's own halftone images. The automation object owns all that it points to; the texts are ANSI.
struct HalftoneItem
{
    int size = sizeof(HalftoneItem);
    BitmapRecord* image = nullptr;
    char* fileName = nullptr;
    char* description = nullptr;
};
static_assert(sizeof(HalftoneItem) == 16);

struct HalftoneItemHeader
{
    int size = sizeof(HalftoneItemHeader);
    HalftoneItem* items = nullptr;
    int count = 0;
};
static_assert(sizeof(HalftoneItemHeader) == 12);

struct OneValueDlgParams
{
    int size = sizeof(OneValueDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int value = 0;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(OneValueDlgParams) == 28 && offsetof(OneValueDlgParams, flags) == 16);

using BrightnessDlgParams = OneValueDlgParams;
using ContrastDlgParams = OneValueDlgParams;
using HistoContrastDlgParams = OneValueDlgParams;
using HueDlgParams = OneValueDlgParams;
using PosterizeDlgParams = OneValueDlgParams;
using SaturationDlgParams = OneValueDlgParams;
using SolarizeDlgParams = OneValueDlgParams;

struct BalanceColorsDlgParams
{
    int size = sizeof(BalanceColorsDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    BalanceRow red{};
    BalanceRow green{};
    BalanceRow blue{};
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(BalanceColorsDlgParams) == 108 && offsetof(BalanceColorsDlgParams, flags) == 96);

struct ColoredGrayDlgParams
{
    int size = sizeof(ColoredGrayDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int redFactor = 0;
    int greenFactor = 0;
    int blueFactor = 0;
    int redGrayFactor = 0;
    int greenGrayFactor = 0;
    int blueGrayFactor = 0;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(ColoredGrayDlgParams) == 48 && offsetof(ColoredGrayDlgParams, flags) == 36);

struct GrayScaleDlgParams
{
    int size = sizeof(GrayScaleDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int redFactor = 0;
    int greenFactor = 0;
    int blueFactor = 0;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(GrayScaleDlgParams) == 36 && offsetof(GrayScaleDlgParams, flags) == 24);

// The tables are fixed global blocks that the dialog allocates and the caller frees, whatever the result.
struct RemapIntensityDlgParams
{
    int size = sizeof(RemapIntensityDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int channel = 0;
    int* tables[4]{}; // by channel: master, red, green, blue
    int tableSize = 0;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(RemapIntensityDlgParams) == 48 && offsetof(RemapIntensityDlgParams, flags) == 36);

// The tables are owned as those of RemapIntensityDlgParams are.
struct RemapHueDlgParams
{
    int size = sizeof(RemapHueDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int* maskTable = nullptr;
    int* hueTable = nullptr;
    int* saturationTable = nullptr;
    int* valueTable = nullptr;
    int tableSize = 0;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(RemapHueDlgParams) == 44 && offsetof(RemapHueDlgParams, flags) == 32);

struct LocalHistoEqualizeDlgParams
{
    int size = sizeof(LocalHistoEqualizeDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int width = 0;
    int height = 0;
    int xExtension = 0;
    int yExtension = 0;
    int colorSpace = 0;
    int smoothSize = 0;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(LocalHistoEqualizeDlgParams) == 48 && offsetof(LocalHistoEqualizeDlgParams, flags) == 36);

struct IntensityDetectDlgParams
{
    int size = sizeof(IntensityDetectDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int low = 0;
    int high = 0;
    int channel = 0;
    COLORREF inColor = 0;
    COLORREF outColor = 0;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(IntensityDetectDlgParams) == 44 && offsetof(IntensityDetectDlgParams, flags) == 32);

struct GammaAdjustmentDlgParams
{
    int size = sizeof(GammaAdjustmentDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int red = 0; // gamma x 100
    int green = 0;
    int blue = 0;
    BOOL allChannels = FALSE;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(GammaAdjustmentDlgParams) == 40 && offsetof(GammaAdjustmentDlgParams, flags) == 28);

struct HalftoneDlgParams
{
    int size = sizeof(HalftoneDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int dimension = 0;
    int angle = 0; // hundredths of a degree
    int type = 0;
    const HalftoneItemHeader* items = nullptr;
    const int* preselected = nullptr; // indices of the items that are selected at the start
    int preselectedCount = 0;
    BitmapList selectedImages = nullptr; // receives the images of the items that the user selected
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(HalftoneDlgParams) == 52 && offsetof(HalftoneDlgParams, flags) == 40);

struct ColorResDlgParams
{
    int size = sizeof(ColorResDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    int bitsPerPixel = 0;
    DWORD conversionFlags = 0;
    HPALETTE palette = nullptr; // out: the entry function hands the caller a copy to delete
    DWORD flags = 0;
    DWORD shownChoices = 0; // ColorResChoiceConstants
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(ColorResDlgParams) == 40 && offsetof(ColorResDlgParams, flags) == 24);

struct WindowLevelDlgParams
{
    int size = sizeof(WindowLevelDlgParams);
    BitmapRecord* image = nullptr;
    BOOL zoomToFit = FALSE;
    COLORREF* table = nullptr; // the caller's, filled by the dialog
    int tableSize = 0;
    int lowBit = 0;
    int highBit = 0;
    int low = 0;
    int high = 0;
    COLORREF startColor = 0;
    COLORREF endColor = 0;
    int factor = 0;
    DWORD levelFlags = 0; // FillLutConstants
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(WindowLevelDlgParams) == 64 && offsetof(WindowLevelDlgParams, flags) == 52);

struct ColorDlgParams
{
    int size = sizeof(ColorDlgParams);
    COLORREF color = 0;
    int colorSpace = 0; // one COLOR_COLORSPACE_SHOW_ value, or -1 for none
    int colorModel = 0; // one COLOR_COLORMODEL_SHOW_ value
    HPALETTE palette = nullptr;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(ColorDlgParams) == 32 && offsetof(ColorDlgParams, flags) == 20);

struct CustomizePaletteDlgParams
{
    int size = sizeof(CustomizePaletteDlgParams);
    HPALETTE palette = nullptr;
    HPALETTE generatedPalette = nullptr; // out: the caller deletes it
    BOOL applyWhenExit = FALSE;
    DWORD flags = 0;
    DlgHelpCallback helpCallback = nullptr;
    void* helpUser = nullptr;
};
static_assert(sizeof(CustomizePaletteDlgParams) == 28 && offsetof(CustomizePaletteDlgParams, flags) == 16);
