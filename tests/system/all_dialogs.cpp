/*
 * Holds the table of dialogs that the system tests run over, fills a host with property values
 * that suit one row, and shows a dialog that closes itself. The `EveryDialog` fixture calls
 * `Prepare` when it is built, and a test then calls `ShowAndClose`, which blocks in the host while
 * a timer looks for an idle dialog and posts it a button. The button travels from one to the other
 * through a thread-local variable.
 */
#include "tests/system/all_dialogs.h"

#include "framework/dialog_text.h"
#include "resources/framework_ids.h"

namespace {

using Api = IMERORasterDlgClr;

constexpr long kPreviewFlags = 0x7F;
constexpr short kHalftoneItems = 5;
// Without a palette to edit, the editor's OK stays disabled while it generates one. As a plain editor it closes.
constexpr long kPaletteFlags = 0x3FFFF & ~CUSTOMIZEPALETTE_GENERATE_PALETTE;

// `PressIfIdle` reads it on the thread that set it. Two apartments can show dialogs at the same
// time, so each thread needs its own.
thread_local int g_buttonToPress;

bool IsComputing(const CWnd& dialog)
{
    // Without a status bar a dialog counts as idle. With one, any text but the ready text counts
    // as busy, even an empty one.
    const CWnd statusBar = dialog.Item(IDC_STATUS_BAR);
    wchar_t state[80]{};
    statusBar.Send(SB_GETTEXTW, 0, state);
    return statusBar && state != LoadDialogString(Text::StatusReady);
}

BOOL CALLBACK PressIfIdle(HWND window, LPARAM)
{
    const CWnd dialog(window);
    // A window that is hidden, disabled or without an OK button is passed over, as is a dialog
    // still computing; the next tick tries again.
    if (dialog.IsShown() && dialog.IsEnabled() && dialog.Item(IDOK) && !IsComputing(dialog))
        dialog.Post(WM_COMMAND, dialog.Item(g_buttonToPress).IsEnabled() ? g_buttonToPress : IDCANCEL);
    return TRUE;
}

void AddHalftoneItems(Host& host)
{
    host->put_ItemsCount(kHalftoneItems);
    for (short index = 0; index < kHalftoneItems; ++index)
    {
        const ImageOwner image(MakePicture(24, {8 + index, 8}));
        const BSTR description = SysAllocString((L"Pattern " + std::to_wstring(index + 1)).c_str());
        host->put_ItemBitmap(index, image.Handle());
        host->put_ItemDescription(index, description);
        // The caller of a property put keeps ownership of its BSTR, so it is freed here on each
        // turn.
        SysFreeString(description);
    }
}

} // namespace

void PrintTo(const DialogCase& dialog, std::ostream* out)
{
    *out << dialog.name;
}

const std::vector<DialogCase>& AllDialogCases()
{
    static const std::vector<DialogCase> cases = {
        {"BalanceColors", &Api::ShowBalanceColorsDlg, kPreviewFlags},
        {"Brightness", &Api::ShowBrightnessDlg, kPreviewFlags},
        {"Color", &Api::ShowColorDlg, 0x1FFFF, ImageNeed::None},
        {"ColorRes", &Api::ShowColorResDlg, 0x1FF},
        {"ColoredGray", &Api::ShowColoredGrayDlg, kPreviewFlags},
        {"Contrast", &Api::ShowContrastDlg, kPreviewFlags},
        {"CustomizePalette", &Api::ShowCustomizePaletteDlg, kPaletteFlags, ImageNeed::None, kDlgClosedWithoutPalette},
        {"GammaAdjustment", &Api::ShowGammaAdjustmentDlg, 0xFF & ~GAMMAADJUSTMENT_FORCELINKCHANNELS},
        {"GrayScale", &Api::ShowGrayScaleDlg, kPreviewFlags},
        {"Halftone", &Api::ShowHalftoneDlg, kPreviewFlags},
        {"HistoContrast", &Api::ShowHistoContrastDlg, kPreviewFlags},
        {"Hue", &Api::ShowHueDlg, kPreviewFlags},
        {"IntensityDetect", &Api::ShowIntensityDetectDlg, kPreviewFlags},
        {"LocalHistoEqualize", &Api::ShowLocalHistoEqualizeDlg, kPreviewFlags},
        {"Posterize", &Api::ShowPosterizeDlg, kPreviewFlags},
        {"RemapHue", &Api::ShowRemapHueDlg, kPreviewFlags},
        {"RemapIntensity", &Api::ShowRemapIntensityDlg, kPreviewFlags},
        {"Saturation", &Api::ShowSaturationDlg, kPreviewFlags},
        {"Solarize", &Api::ShowSolarizeDlg, kPreviewFlags},
        {"WindowLevel", &Api::ShowWindowLevelDlg, 0x1F, ImageNeed::DeepGray},
    };
    return cases;
}

void Prepare(Host& host, const DialogCase& dialog)
{
    // Tests call this again on a used host, as a dialog closed with OK may have changed the
    // picture.
    host.Share(MakePicture(dialog.image == ImageNeed::DeepGray ? 12 : 24));
    host->put_UIFlags(dialog.allFlags);
    host->put_ShowHelpButton(VARIANT_TRUE);
    host->put_EnableZoomToFit(VARIANT_TRUE);

    host->put_Change(300);
    host->put_Angle(90);
    host->put_Threshold(128);
    host->put_Levels(3);
    host->put_RedToGreen(1.0);
    host->put_GreenToRed(1.0);
    host->put_RedGrayFactor(300);
    host->put_RectangleWidth(16);
    host->put_RectangleHeight(16);
    host->put_Low(60);
    host->put_High(120);
    host->put_InColor(RGB(255, 200, 0));
    host->put_GammaRedValue(180);
    host->put_BitsPerPixel(4);
    host->put_SelectedColor(RGB(70, 130, 180));
    host->put_LowBit(0);
    // 1000 to 3000 lies inside the 0 to 4095 of a 12-bit picture, with room on both sides.
    host->put_WindowLevelLow(1000);
    host->put_WindowLevelHigh(3000);
    host->put_WindowLevelFlags(FILL_LUT_LINEAR + FILL_LUT_INSIDE);
    host->put_UserPaletteCount(3);
    host->put_UserPalette(1, RGB(200, 30, 30));
    AddHalftoneItems(host);
}

short ShowAndClose(const Host& host, ShowMethod show, int button)
{
    g_buttonToPress = button;
    // With no window given, the tick is dispatched by whatever message loop this thread runs, here
    // the dialog's own while `Show` blocks. `KillTimer` therefore needs the id returned here.
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR, DWORD) CALLBACK {
        EnumThreadWindows(GetCurrentThreadId(), PressIfIdle, 0);
    });
    const short result = host.Show(show);
    KillTimer(nullptr, timer);
    return result;
}

INSTANTIATE_TEST_SUITE_P(, EveryDialog, testing::ValuesIn(AllDialogCases()), testing::PrintToStringParamName());
