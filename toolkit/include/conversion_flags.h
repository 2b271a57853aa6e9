#pragma once

// The flags of ConvertColorResolution: one order, and for 8 bits or fewer one palette and one dithering.
enum ConversionFlags : unsigned
{
    kConvertOrderRgb = 0,
    kConvertOrderBgr = 0x4,
    // For 16 bits or fewer. With 8 or fewer and no palette flag, an even grey ramp.
    kConvertOrderGray = 0x80,
    // May accompany 12 bits, which are grey in any case.
    kConvertDeepGray = 0x200,

    kConvertFixedPalette = 0x1,
    // The image's own colours when they fit, else the ones that represent them best.
    kConvertOptimizedPalette = 0x2,
    // Optimised, between the twenty colours that Windows reserves. Below 8 bits, only optimised.
    kConvertIdentityPalette = 0x8,
    // The 216 web colours. Below 8 bits, the fixed palette.
    kConvertWebPalette = 0x40,
    kConvertSuppliedPalette = 0x100,

    kDitherNone = 0,
    kDitherFloydSteinberg = 0x10000,
    kDitherStucki = 0x20000,
    kDitherBurkes = 0x30000,
    kDitherSierra = 0x40000,
    kDitherStevensonArce = 0x50000,
    kDitherJarvis = 0x60000,
    kDitherOrdered = 0x70000,
    kDitherClustered = 0x80000,
    kDitherMask = 0xF0000,
};

// The flags of FillWindowLevelLut: one range, one curve, and whether the levels are signed.
enum LevelTableFlags : unsigned
{
    // The curve runs across the window; the levels below it get the start colour, those above it the end colour.
    kLevelsInside = 0x1,
    // The curve runs across the levels below and above the window, and stands still within it.
    kLevelsOutside = 0x2,
    kLevelsRangeMask = 0xF,

    kLevelsLinear = 0x10,
    kLevelsExponential = 0x20,
    kLevelsLogarithmic = 0x30,
    kLevelsSigmoid = 0x40,
    kLevelsCurveMask = 0xF0,

    kLevelsSigned = 0x100,
};
