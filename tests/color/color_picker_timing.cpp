// Not a test: the Windows rows of scripts/bench, printed as ratios to the time that Brightness takes to open with its
// preview, each failing when it misses its bar. It is disabled, and runs only when the bench asks for it:
//
//     color_tests.exe --gtest_also_run_disabled_tests --gtest_filter=ColorPickerTiming.*

#include "color/model/space_layout.h"
#include "resources/dialogs/color_picker_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using Api = IMERORasterDlgClr;

constexpr int kRounds = 7;
constexpr int kDragSteps = 40;
constexpr long kAllSpacesAndModels = 0x1FFFE;

double Now()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// From the call until the dialog is idle, with its first preview shown when it has one.
double OpenTime(Host& host, ShowMethod show, bool hasPreview)
{
    double seconds = 0;
    const double start = Now();
    Drive(host, show, [&](Driver& dialog) {
        if (hasPreview)
            dialog.WaitForPreview();
        else
            dialog.Settle();
        seconds = Now() - start;
        dialog.Cancel();
    });
    return seconds;
}

// One pointer move of a drag on the window's bar, from the message to the last pixel drawn, the boxes included.
double BarStepTime(Host& host, int window)
{
    std::vector<double> steps;
    Drive(host, &Api::ShowColorDlg, [&](Driver& dialog) {
        const CSize size = dialog.Item(window).WindowRect().Size();
        const SpaceLayout layout = ComputeSpaceLayout(size.cx, size.cy);
        const int x = layout.origin.x + layout.planeWidth + layout.gap + layout.barWidth / 2;
        const int top = layout.origin.y + layout.barHeight / 4;
        const int bottom = layout.origin.y + layout.barHeight * 3 / 4;
        dialog.MouseDown(dialog.PointIn(window, {x, top}));
        dialog.OnUiThread([&] {
            const HWND handle = dialog.Item(window);
            for (int step = 0; step < kDragSteps; ++step)
            {
                const int y = top + (bottom - top) * (step % 2 ? step : kDragSteps - step) / kDragSteps;
                const double start = Now();
                SendMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
                GdiFlush();
                steps.push_back(Now() - start);
            }
        });
        dialog.MouseUp();
        dialog.Cancel();
    });
    return Median(steps);
}

TEST(ColorPickerTiming, DISABLED_PrintsRatiosToBrightness)
{
    Host host;
    host.Share(MakePicture());
    host->put_ColorSpace(COLOR_COLORSPACE_SHOW_HUE);
    host->put_SelectedColor(RGB(160, 100, 60));

    std::vector<double> brightness, picker, hueStep, labStep;
    for (int round = 0; round < kRounds; ++round)
    {
        host->put_UIFlags(BRIGHTNESS_SHOW_PREVIEW);
        brightness.push_back(OpenTime(host, &Api::ShowBrightnessDlg, true));
        host->put_UIFlags(kAllSpacesAndModels);
        picker.push_back(OpenTime(host, &Api::ShowColorDlg, false));
        hueStep.push_back(BarStepTime(host, IDC_PICKER_HUE_WND));
        host->put_ColorSpace(COLOR_COLORSPACE_SHOW_LAB);
        labStep.push_back(BarStepTime(host, IDC_PICKER_LAB_WND));
        host->put_ColorSpace(COLOR_COLORSPACE_SHOW_HUE);
    }

    const double reference = Median(brightness);
    std::printf("Brightness with a preview opens in %.1f ms\n", 1000 * reference);
    std::printf("%-44s %8s %8s\n", "windows", "ratio", "limit");
    const struct
    {
        const char* name;
        double ratio;
        double limit;
    } rows[] = {
        {"Color Picker, all seven spaces: open", Median(picker) / reference, 5.0},
        {"Color Picker, hue bar: one drag step", Median(hueStep) / reference, 0.25},
        {"Color Picker, Lab bar: one drag step", Median(labStep) / reference, 0.25},
    };
    for (const auto& row : rows)
    {
        std::printf("%-44s %8.3f %8.2f\n", row.name, row.ratio, row.limit);
        EXPECT_LE(row.ratio, row.limit) << row.name;
    }
}

} // namespace
