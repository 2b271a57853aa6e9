#include "automation/launch/dialog_entry.h"

#include "automation/launch/module_start.h"
#include "color/color_picker_dlg.h"
#include "color/palette/customize_palette_dlg.h"
#include "effects/balance_colors_dlg.h"
#include "effects/brightness_dlg.h"
#include "effects/color_res_dlg.h"
#include "effects/colored_gray_dlg.h"
#include "effects/contrast_dlg.h"
#include "effects/gamma_adjustment_dlg.h"
#include "effects/gray_scale_dlg.h"
#include "effects/halftone_dlg.h"
#include "effects/histo_contrast_dlg.h"
#include "effects/hue_dlg.h"
#include "effects/intensity_detect_dlg.h"
#include "effects/local_histo_equalize_dlg.h"
#include "effects/posterize_dlg.h"
#include "effects/remap_hue_dlg.h"
#include "effects/remap_intensity_dlg.h"
#include "effects/saturation_dlg.h"
#include "effects/solarize_dlg.h"
#include "effects/window_level_dlg.h"
#include "platform/ui/application.h"
#include "platform/ui/window.h"
#include "toolkit/include/mvuikern.h"

#include <algorithm>

namespace {

// These two bits have the same values in every effect dialog's flag word.
constexpr DWORD kFlagsThatNeedAnImage = BRIGHTNESS_AUTOPROCESS | BRIGHTNESS_SHOW_PREVIEW;

template <class Params>
int CheckContents(const Params& params)
{
    if (!(params.flags & kFlagsThatNeedAnImage))
        return kSuccess;
    if (!params.image || !params.image->HoldsImage())
        return kErrorNoBitmap;
    return params.image->IsSigned() ? kErrorSignedData : kSuccess;
}

int CheckContents(const WindowLevelDlgParams& params)
{
    if (!(params.flags & kFlagsThatNeedAnImage))
        return kSuccess;
    if (!params.image || !params.image->HoldsImage())
        return kErrorNoBitmap;
    if (params.image->bitsPerPixel != 12 && params.image->bitsPerPixel != 16)
        return kErrorBitsPerPixel;
    return IsGrayscaleBitmap(params.image) ? kSuccess : kErrorInvalidParameter;
}

int CheckContents(const ColorDlgParams&)
{
    const std::array queries{&IsRgbColorSpaceInitialized,           &IsCmyColorSpaceInitialized,
                             &IsCmykColorSpaceInitialized,          &IsHsbWheelColorSpaceInitialized,
                             &IsHsbBrightnessColorSpaceInitialized, &IsHsbHueColorSpaceInitialized,
                             &IsHlsColorModelInitialized,           &IsLabColorSpaceInitialized};
    const bool available = std::ranges::all_of(queries, [](auto query) { return query() == kSuccess; });
    return available ? kSuccess : kErrorColorNotInitialized;
}

int CheckContents(const CustomizePaletteDlgParams&)
{
    return kSuccess;
}

template <class Dialog, class Params>
int Finish(Dialog& dialog, Params& params)
{
    const int result = dialog.GetParams(&params);
    return result == kSuccess ? kDlgOk : result;
}

// The palette that the dialog names goes with the dialog, so the caller gets a copy, and after an error none.
template <class Dialog>
int Finish(Dialog& dialog, ColorResDlgParams& params)
{
    const int result = dialog.GetParams(&params);
    params.palette = result == kSuccess && params.palette ? DuplicatePalette(params.palette) : nullptr;
    return result == kSuccess ? kDlgOk : result;
}

// The palette editor has written the record itself.
template <class Dialog>
int Finish(Dialog&, CustomizePaletteDlgParams& params)
{
    return params.flags & CUSTOMIZEPALETTE_GENERATE_PALETTE ? kDlgOk : kDlgClosedWithoutPalette;
}

// `construct` makes the dialog from its parent; it is called only once the record has passed its checks.
template <class Params, class Construct>
int RunDialog(HWND owner, Params* params, Construct construct)
{
    if (!EnsureModuleInitialised())
        return kErrorDialogFailed;
    if (IsDlgKernelInitialized() != kSuccess)
        return kErrorDialogsNotInitialized;
    if (!AfxIsValidAddress(params, sizeof(Params)))
        return kErrorInvalidParameter;
    if (params->size != sizeof(Params))
        return kErrorStructureSize;
    if (const int result = CheckContents(*params); result != kSuccess)
        return result;

    CWnd parent(owner);
    auto dialog = construct(&parent);
    dialog.SetHelpCallback(params->helpCallback);
    dialog.SetHelpUserData(params->helpUser);
    if (const int result = dialog.SetParams(params); result != kSuccess)
        return result;

    switch (dialog.DoModal())
    {
    case IDOK: return Finish(dialog, *params);
    case IDCANCEL: return kDlgCancel;
    default: return kErrorDialogFailed;
    }
}

template <class Dialog, class Params>
int RunEffectDialog(HWND owner, Params* params)
{
    return RunDialog(owner, params, [params](CWnd* parent) { return Dialog(params->image, parent); });
}

} // namespace

int RunBalanceColorsDlg(HWND owner, BalanceColorsDlgParams* params)
{
    return RunEffectDialog<CMVBalanceColorsDlg>(owner, params);
}

int RunBrightnessDlg(HWND owner, BrightnessDlgParams* params)
{
    return RunEffectDialog<CMVBrightnessDlg>(owner, params);
}

int RunColoredGrayDlg(HWND owner, ColoredGrayDlgParams* params)
{
    return RunEffectDialog<CMVColoredGrayDlg>(owner, params);
}

int RunContrastDlg(HWND owner, ContrastDlgParams* params)
{
    return RunEffectDialog<CMVContrastDlg>(owner, params);
}

int RunGammaAdjustmentDlg(HWND owner, GammaAdjustmentDlgParams* params)
{
    return RunEffectDialog<CMVGammaAdjustmentDlg>(owner, params);
}

int RunGrayScaleDlg(HWND owner, GrayScaleDlgParams* params)
{
    return RunEffectDialog<CMVGrayScaleDlg>(owner, params);
}

int RunHalftoneDlg(HWND owner, HalftoneDlgParams* params)
{
    return RunEffectDialog<CMVHalftoneDlg>(owner, params);
}

int RunHistoContrastDlg(HWND owner, HistoContrastDlgParams* params)
{
    return RunEffectDialog<CMVHistoContrastDlg>(owner, params);
}

int RunHueDlg(HWND owner, HueDlgParams* params)
{
    return RunEffectDialog<CMVHueDlg>(owner, params);
}

int RunIntensityDetectDlg(HWND owner, IntensityDetectDlgParams* params)
{
    return RunEffectDialog<CMVIntensityDetectDlg>(owner, params);
}

int RunLocalHistoEqualizeDlg(HWND owner, LocalHistoEqualizeDlgParams* params)
{
    return RunEffectDialog<CMVLocalHistoEqualizeDlg>(owner, params);
}

int RunPosterizeDlg(HWND owner, PosterizeDlgParams* params)
{
    return RunEffectDialog<CMVPosterizeDlg>(owner, params);
}

int RunRemapHueDlg(HWND owner, RemapHueDlgParams* params)
{
    return RunEffectDialog<CMVRemapHueDlg>(owner, params);
}

int RunRemapIntensityDlg(HWND owner, RemapIntensityDlgParams* params)
{
    return RunEffectDialog<CMVRemapIntensityDlg>(owner, params);
}

int RunSaturationDlg(HWND owner, SaturationDlgParams* params)
{
    return RunEffectDialog<CMVSaturationDlg>(owner, params);
}

int RunSolarizeDlg(HWND owner, SolarizeDlgParams* params)
{
    return RunEffectDialog<CMVSolarizeDlg>(owner, params);
}

int RunColorResDlg(HWND owner, ColorResDlgParams* params)
{
    return RunEffectDialog<CMVColorResDlg>(owner, params);
}

int RunWindowLevelDlg(HWND owner, WindowLevelDlgParams* params)
{
    return RunDialog(owner, params, [](CWnd* parent) { return CMVWindowLevelDlg(parent); });
}

int RunColorDlg(HWND owner, ColorDlgParams* params)
{
    return RunDialog(owner, params, [](CWnd* parent) { return CMVColorPickerDlg(parent); });
}

int RunCustomizePaletteDlg(HWND owner, CustomizePaletteDlgParams* params)
{
    return RunDialog(owner, params, [params](CWnd* parent) { return CMVCustomizePaletteDlg(parent, params->flags); });
}
