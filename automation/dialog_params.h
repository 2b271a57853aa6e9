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
static_assert(offsetof(HalftoneItem, image) == 4 && offsetof(HalftoneItem, fileName) == 8 &&
              offsetof(HalftoneItem, description) == 12);

struct HalftoneItemHeader
{
    int size = sizeof(HalftoneItemHeader);
    HalftoneItem* items = nullptr;
    int count = 0;
};
static_assert(sizeof(HalftoneItemHeader) == 12);
static_assert(offsetof(HalftoneItemHeader, items) == 4 && offsetof(HalftoneItemHeader, count) == 8);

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
static_assert(offsetof(OneValueDlgParams, image) == 4 && offsetof(OneValueDlgParams, zoomToFit) == 8 &&
              offsetof(OneValueDlgParams, value) == 12 && offsetof(OneValueDlgParams, helpCallback) == 20 &&
              offsetof(OneValueDlgParams, helpUser) == 24);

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
static_assert(offsetof(BalanceColorsDlgParams, image) == 4 && offsetof(BalanceColorsDlgParams, zoomToFit) == 8 &&
              offsetof(BalanceColorsDlgParams, red) == 12 && offsetof(BalanceColorsDlgParams, green) == 40 &&
              offsetof(BalanceColorsDlgParams, blue) == 68 && offsetof(BalanceColorsDlgParams, helpCallback) == 100 &&
              offsetof(BalanceColorsDlgParams, helpUser) == 104);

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
static_assert(offsetof(ColoredGrayDlgParams, redFactor) == 12 && offsetof(ColoredGrayDlgParams, greenFactor) == 16 &&
              offsetof(ColoredGrayDlgParams, blueFactor) == 20 && offsetof(ColoredGrayDlgParams, redGrayFactor) == 24 &&
              offsetof(ColoredGrayDlgParams, greenGrayFactor) == 28 &&
              offsetof(ColoredGrayDlgParams, blueGrayFactor) == 32 &&
              offsetof(ColoredGrayDlgParams, helpCallback) == 40 && offsetof(ColoredGrayDlgParams, helpUser) == 44);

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
static_assert(offsetof(GrayScaleDlgParams, redFactor) == 12 && offsetof(GrayScaleDlgParams, greenFactor) == 16 &&
              offsetof(GrayScaleDlgParams, blueFactor) == 20 && offsetof(GrayScaleDlgParams, helpCallback) == 28 &&
              offsetof(GrayScaleDlgParams, helpUser) == 32);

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
static_assert(offsetof(RemapIntensityDlgParams, channel) == 12 && offsetof(RemapIntensityDlgParams, tables) == 16 &&
              offsetof(RemapIntensityDlgParams, tableSize) == 32 &&
              offsetof(RemapIntensityDlgParams, helpCallback) == 40 &&
              offsetof(RemapIntensityDlgParams, helpUser) == 44);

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
static_assert(offsetof(RemapHueDlgParams, maskTable) == 12 && offsetof(RemapHueDlgParams, hueTable) == 16 &&
              offsetof(RemapHueDlgParams, saturationTable) == 20 && offsetof(RemapHueDlgParams, valueTable) == 24 &&
              offsetof(RemapHueDlgParams, tableSize) == 28 && offsetof(RemapHueDlgParams, helpCallback) == 36 &&
              offsetof(RemapHueDlgParams, helpUser) == 40);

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
static_assert(offsetof(LocalHistoEqualizeDlgParams, width) == 12 &&
              offsetof(LocalHistoEqualizeDlgParams, height) == 16 &&
              offsetof(LocalHistoEqualizeDlgParams, xExtension) == 20 &&
              offsetof(LocalHistoEqualizeDlgParams, yExtension) == 24 &&
              offsetof(LocalHistoEqualizeDlgParams, colorSpace) == 28 &&
              offsetof(LocalHistoEqualizeDlgParams, smoothSize) == 32 &&
              offsetof(LocalHistoEqualizeDlgParams, helpCallback) == 40 &&
              offsetof(LocalHistoEqualizeDlgParams, helpUser) == 44);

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
static_assert(offsetof(IntensityDetectDlgParams, low) == 12 && offsetof(IntensityDetectDlgParams, high) == 16 &&
              offsetof(IntensityDetectDlgParams, channel) == 20 && offsetof(IntensityDetectDlgParams, inColor) == 24 &&
              offsetof(IntensityDetectDlgParams, outColor) == 28 &&
              offsetof(IntensityDetectDlgParams, helpCallback) == 36 &&
              offsetof(IntensityDetectDlgParams, helpUser) == 40);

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
static_assert(offsetof(GammaAdjustmentDlgParams, red) == 12 && offsetof(GammaAdjustmentDlgParams, green) == 16 &&
              offsetof(GammaAdjustmentDlgParams, blue) == 20 && offsetof(GammaAdjustmentDlgParams, allChannels) == 24 &&
              offsetof(GammaAdjustmentDlgParams, helpCallback) == 32 &&
              offsetof(GammaAdjustmentDlgParams, helpUser) == 36);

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
static_assert(offsetof(HalftoneDlgParams, dimension) == 12 && offsetof(HalftoneDlgParams, angle) == 16 &&
              offsetof(HalftoneDlgParams, type) == 20 && offsetof(HalftoneDlgParams, items) == 24 &&
              offsetof(HalftoneDlgParams, preselected) == 28 && offsetof(HalftoneDlgParams, preselectedCount) == 32 &&
              offsetof(HalftoneDlgParams, selectedImages) == 36 && offsetof(HalftoneDlgParams, helpCallback) == 44 &&
              offsetof(HalftoneDlgParams, helpUser) == 48);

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
static_assert(offsetof(ColorResDlgParams, bitsPerPixel) == 12 && offsetof(ColorResDlgParams, conversionFlags) == 16 &&
              offsetof(ColorResDlgParams, palette) == 20 && offsetof(ColorResDlgParams, shownChoices) == 28 &&
              offsetof(ColorResDlgParams, helpCallback) == 32 && offsetof(ColorResDlgParams, helpUser) == 36);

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
static_assert(offsetof(WindowLevelDlgParams, table) == 12 && offsetof(WindowLevelDlgParams, tableSize) == 16 &&
              offsetof(WindowLevelDlgParams, lowBit) == 20 && offsetof(WindowLevelDlgParams, highBit) == 24 &&
              offsetof(WindowLevelDlgParams, low) == 28 && offsetof(WindowLevelDlgParams, high) == 32 &&
              offsetof(WindowLevelDlgParams, startColor) == 36 && offsetof(WindowLevelDlgParams, endColor) == 40 &&
              offsetof(WindowLevelDlgParams, factor) == 44 && offsetof(WindowLevelDlgParams, levelFlags) == 48 &&
              offsetof(WindowLevelDlgParams, helpCallback) == 56 && offsetof(WindowLevelDlgParams, helpUser) == 60);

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
static_assert(offsetof(ColorDlgParams, color) == 4 && offsetof(ColorDlgParams, colorSpace) == 8 &&
              offsetof(ColorDlgParams, colorModel) == 12 && offsetof(ColorDlgParams, palette) == 16 &&
              offsetof(ColorDlgParams, helpCallback) == 24 && offsetof(ColorDlgParams, helpUser) == 28);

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
static_assert(offsetof(CustomizePaletteDlgParams, palette) == 4 &&
              offsetof(CustomizePaletteDlgParams, generatedPalette) == 8 &&
              offsetof(CustomizePaletteDlgParams, applyWhenExit) == 12 &&
              offsetof(CustomizePaletteDlgParams, helpCallback) == 20 &&
              offsetof(CustomizePaletteDlgParams, helpUser) == 24);
