#pragma once

#include "automation/dialog_params.h"

#include <vector>

// The automation object's properties, with their defaults. A short property is held sign-extended, as the dialogs'
// records want it, and reads back as its low 16 bits.
struct PropertyValues
{
    struct HueTables
    {
        std::vector<int> mask, hue, saturation, value;
    };

    BOOL enableMethodErrors = VARIANT_TRUE;
    BOOL enableZoomToFit = FALSE;
    BOOL showHelpButton = FALSE;
    DWORD uiFlags = 0;
    int dialogStatus = kDlgOk;

    int change = 0, threshold = 0, levels = 0, angle = 0;

    BalanceRow redRow{}, greenRow{}, blueRow{};

    int redFactor = 0, greenFactor = 0, blueFactor = 0;
    int redGrayFactor = 0, greenGrayFactor = 0, blueGrayFactor = 0;

    int rectangleWidth = 0, rectangleHeight = 0, xExtension = 0, yExtension = 0, smoothSize = 0;

    int low = 0, high = 1;
    int intensityChannel = IDB_CHANNEL_MASTER;
    COLORREF inColor = 0, outColor = 0;

    int gammaRedValue = 0, gammaGreenValue = 0, gammaBlueValue = 0;
    BOOL enableGammaAllChannels = VARIANT_TRUE;

    int channel = 0;
    std::vector<int> remapTable;
    HueTables hueTables;

    int halftoneType = HT_PRINT;
    int dimension = 0;

    int bitsPerPixel = 0;
    DWORD clrResFlags = COLORRES_ORDER_HIDEGRAYSCALE - 1; // every bit below that one shows a choice
    DWORD paletteFlags = 0, ditherFlags = 0;

    int lowBit = 1, highBit = 11;
    int windowLevelLow = 0, windowLevelHigh = 0, windowLevelFactor = 0;
    DWORD windowLevelFlags = FILL_LUT_INSIDE;
    DWORD startColor = RGB(255, 0, 0), endColor = RGB(0, 0, 255); // OLE colors, translated when the dialog starts

    int colorSpace = 0; // of both the Color Picker and Local Histo Equalize
    int colorModel = 0;
    COLORREF selectedColor = RGB(255, 255, 255);

    int userPaletteCount = 0; // as it was put; the palette is empty when that many entries cannot be had
    std::vector<COLORREF> userPalette, generatedPalette;
    BOOL applyPaletteWhenExit = FALSE;
};
