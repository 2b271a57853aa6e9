#pragma once

// The entry functions. Each checks its record, runs one dialog modally over the owner (or over nothing, for null) and
// answers with a DlgResultCode or a negative ToolkitStatus. The errors come in this order: the dialog kernel is not
// initialized, the record is not writable, its size is wrong, its image or a color space is not fit, the dialog
// refuses its values, the dialog cannot be shown, the effect fails.

#include "automation/dialog_params.h"

int RunBalanceColorsDlg(HWND owner, BalanceColorsDlgParams* params);
int RunBrightnessDlg(HWND owner, BrightnessDlgParams* params);
int RunColoredGrayDlg(HWND owner, ColoredGrayDlgParams* params);
int RunColorResDlg(HWND owner, ColorResDlgParams* params);
int RunContrastDlg(HWND owner, ContrastDlgParams* params);
int RunGammaAdjustmentDlg(HWND owner, GammaAdjustmentDlgParams* params);
int RunGrayScaleDlg(HWND owner, GrayScaleDlgParams* params);
int RunHalftoneDlg(HWND owner, HalftoneDlgParams* params);
int RunHistoContrastDlg(HWND owner, HistoContrastDlgParams* params);
int RunHueDlg(HWND owner, HueDlgParams* params);
int RunIntensityDetectDlg(HWND owner, IntensityDetectDlgParams* params);
int RunLocalHistoEqualizeDlg(HWND owner, LocalHistoEqualizeDlgParams* params);
int RunPosterizeDlg(HWND owner, PosterizeDlgParams* params);
int RunRemapHueDlg(HWND owner, RemapHueDlgParams* params);
int RunRemapIntensityDlg(HWND owner, RemapIntensityDlgParams* params);
int RunSaturationDlg(HWND owner, SaturationDlgParams* params);
int RunSolarizeDlg(HWND owner, SolarizeDlgParams* params);
int RunWindowLevelDlg(HWND owner, WindowLevelDlgParams* params);
int RunColorDlg(HWND owner, ColorDlgParams* params);
int RunCustomizePaletteDlg(HWND owner, CustomizePaletteDlgParams* params);
