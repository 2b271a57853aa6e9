#include "automation/launch/dialog_entry.h"

#include "tests/automation/automation_support.h"
#include "tests/support/driver.h"

TEST(DialogEntry, ChecksKernelThenRecordThenImage)
{
    EXPECT_EQ(RunBrightnessDlg(nullptr, nullptr), -152);

    Host host;
    static const BrightnessDlgParams readOnly;
    EXPECT_EQ(RunBrightnessDlg(nullptr, nullptr), -13);
    EXPECT_EQ(RunBrightnessDlg(nullptr, const_cast<BrightnessDlgParams*>(&readOnly)), -13);

    BitmapRecord empty{.flags = kBitmapSigned};
    BitmapRecord signedData{.flags = kBitmapAllocated | kBitmapSigned};
    const std::pair<BrightnessDlgParams, int> cases[] = {
        {{.size = 27, .flags = BRIGHTNESS_AUTOPROCESS}, -789},
        {{.flags = BRIGHTNESS_AUTOPROCESS}, -2},
        {{.image = &empty, .flags = BRIGHTNESS_SHOW_PREVIEW}, -2},
        {{.image = &signedData, .flags = BRIGHTNESS_SHOW_PREVIEW}, -1360},
    };
    for (auto [params, code] : cases)
        EXPECT_EQ(RunBrightnessDlg(nullptr, &params), code);
}

TEST(DialogEntry, WindowLevelWantsDeepGrayAndTheColorPickerEverySpace)
{
    Host host(kInitAllColorSpaces & ~kInitLab);
    for (const auto& [bitsPerPixel, code] : {std::pair{24, -27}, {16, -13}})
    {
        ImageOwner owner(FlatImage(RGB(200, 0, 0), bitsPerPixel));
        WindowLevelDlgParams params{.image = owner.Image().Get(), .flags = WINDOWLEVEL_SHOW_PREVIEW};
        EXPECT_EQ(RunWindowLevelDlg(nullptr, &params), code);
    }
    EXPECT_EQ(host.Show(&Api::ShowColorDlg), 20153);
}

namespace {

// Opens the dialog on a record that names no image and asks for nothing that needs one, and presses OK.
template <class Params>
int AcceptWithoutImage(int (*entry)(HWND, Params*))
{
    Params params;
    int result = 0;
    Drive([&] { result = entry(nullptr, &params); }, [](Driver& dialog) { dialog.Ok(); });
    return result;
}

} // namespace

TEST(DialogEntry, EffectDialogsRunWithoutAnImageWhenNoFlagNeedsOne)
{
    Host host;
    const int results[] = {
        AcceptWithoutImage(&RunBalanceColorsDlg),   AcceptWithoutImage(&RunBrightnessDlg),
        AcceptWithoutImage(&RunColoredGrayDlg),     AcceptWithoutImage(&RunColorResDlg),
        AcceptWithoutImage(&RunContrastDlg),        AcceptWithoutImage(&RunGammaAdjustmentDlg),
        AcceptWithoutImage(&RunGrayScaleDlg),       AcceptWithoutImage(&RunHalftoneDlg),
        AcceptWithoutImage(&RunHistoContrastDlg),   AcceptWithoutImage(&RunHueDlg),
        AcceptWithoutImage(&RunIntensityDetectDlg), AcceptWithoutImage(&RunLocalHistoEqualizeDlg),
        AcceptWithoutImage(&RunPosterizeDlg),       AcceptWithoutImage(&RunRemapHueDlg),
        AcceptWithoutImage(&RunRemapIntensityDlg),  AcceptWithoutImage(&RunSaturationDlg),
        AcceptWithoutImage(&RunSolarizeDlg),
    };
    for (std::size_t i = 0; i < std::size(results); ++i)
        EXPECT_EQ(results[i], 100) << "entry function " << i;
}
