#pragma once

// The numbers of the dialog kernel's texts. Each is worded in toolkit/mvuikern/texts.cpp, which does not compile while
// one is missing or two share a number.
enum class Text : int
{
    // Every dialog
    Ok = 0,
    Cancel = 1,
    Help = 2,

    // Preview
    Before = 3,
    After = 4,
    ZoomNormalTip = 5,
    ZoomToFitTip = 6,
    OnScreenTip = 7,
    ShowEffectTip = 8,
    ResetTip = 9,
    NoImage = 11,
    StatusCopying = 12,
    StatusProcessing = 13,
    StatusReady = 14,

    // One-value dialogs
    SolarizeCaption = 1217,
    SolarizeGroup = 1218,
    PosterizeCaption = 1219,
    PosterizeGroup = 1220,
    BrightnessCaption = 1221,
    BrightnessGroup = 1222,
    ContrastCaption = 1223,
    ContrastGroup = 1224,
    HueCaption = 1225,
    HueGroup = 1226,
    SaturationCaption = 1227,
    SaturationGroup = 1228,
    HistoContrastCaption = 1298,
    HistoContrastGroup = 1299,

    // Balance Colors

    // Gray Scale and Colored Gray

    // Local Histo Equalize

    // Gamma Adjustment

    // Color Picker

    // Intensity Detect

    // Window Level

    // Remap dialogs

    // Customize Palette

    // Color Resolution

    // Halftone
};
