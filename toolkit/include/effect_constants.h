#pragma once

// The choices that the image-processing library's effects take.

// A whole, for arguments in thousandths or in tenths of a percent.
inline constexpr int kPerMille = 1000;

// RemapIntensity and RemapHue
inline constexpr int kMaxTableLength = 65536;

// RemapIntensity
enum RemapChannel : int
{
    kRemapMaster = 0,
    kRemapRed = 1,
    kRemapGreen = 2,
    kRemapBlue = 3,
};

// DetectIntensity. The three colors may be combined.
enum DetectChannels : int
{
    kDetectMaster = 0,
    kDetectRed = 0x001,
    kDetectGreen = 0x010,
    kDetectBlue = 0x100,
};

// LocalHistoEqualize
enum EqualizeSpace : int
{
    kEqualizeRgb = 1,  // each channel on its own
    kEqualizeYuv = 2,  // the luma, keeping the color differences
    kEqualizeGray = 4, // the luma, dropping the color
};

enum HalftoneKind : int
{
    kHalftonePrint = 0,
    kHalftoneView = 1,
    kHalftoneRectangular = 2,
    kHalftoneCircular = 3,
    kHalftoneElliptical = 4,
    kHalftoneRandom = 5,
    kHalftoneLinear = 6,
    kHalftoneUserImages = 7,
};

inline constexpr int kMaxHalftoneDimension = 100;

// FillLutFunction. The two curves rise from (first, first) to (last, last) and are straight for the factor 0.
enum LutFunction : int
{
    kFunctionExponential = 0, // factor -100..100
    kFunctionLogarithmic = 1, // factor 0..100
    kFunctionLine = 2,        // joins the entries at first and last, which the caller has set; takes no factor
};

inline constexpr int kMaxLutFactor = 100;
