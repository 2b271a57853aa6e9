#include "automation/launch/dialog_entry.h"
#include "framework/controls/marker_slider_layout.h"
#include "framework/dialog_text.h"
#include "resources/dialogs/color_picker_ids.h"
#include "resources/dialogs/window_level_ids.h"
#include "resources/framework_ids.h"
#include "resources/value_controls.h"
#include "tests/support/driver.h"
#include "tests/support/held_preview.h"
#include "tests/support/host.h"
#include "toolkit/include/conversion_flags.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

constexpr ShowMethod kShow = &Api::ShowWindowLevelDlg;
constexpr long kEverything =
    WINDOWLEVEL_AUTOPROCESS | WINDOWLEVEL_SHOW_PREVIEW | WINDOWLEVEL_SHOW_TOOL_ZOOMLEVEL | WINDOWLEVEL_SHOW_RANGE;
constexpr DWORD kLinearInside = FILL_LUT_LINEAR | FILL_LUT_INSIDE;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A grey picture whose levels run as those of MakePicture do; signed levels are stored in two's complement.
BitmapRecord GrayPicture(int bitsPerPixel, bool isSigned, CSize size = kPictureSize)
{
    BitmapRecord image = MakePicture(bitsPerPixel, size, kOrderGray);
    if (!isSigned)
        return image;
    const unsigned signBit = 1u << (bitsPerPixel - 1);
    std::vector<std::uint16_t> row(image.bytesPerRow / 2);
    for (int y = 0; y < image.height; ++y)
    {
        GetBitmapRow(&image, y, row.data(), image.bytesPerRow);
        for (std::uint16_t& sample : row)
        {
            const unsigned flipped = sample ^ signBit;
            sample = static_cast<std::uint16_t>(flipped & signBit ? flipped | ~(signBit - 1) : flipped);
        }
        PutBitmapRow(&image, y, row.data(), image.bytesPerRow);
    }
    EXPECT_EQ(SetBitmapGrayLevels(&image, 0, bitsPerPixel - 1, TRUE), kSuccess);
    return image;
}

// An image that is freed with its owner.
struct Image : OwnedBitmap
{
    explicit Image(const BitmapRecord& image) { Reset(image); }
};

// The levels of an image of that many bits, and the table that reaches all of them.
struct Levels
{
    int bits;
    bool isSigned;

    int Entries() const { return 1 << bits; }
    int Lowest() const { return isSigned ? -Entries() / 2 : 0; }
    int Highest() const { return Lowest() + Entries() - 1; }
};

struct Kind
{
    const char* name;
    Levels levels;
};

std::wstring Number(int value)
{
    return std::to_wstring(value);
}

// The ends of the window as the dialog shows them.
std::pair<int, int> ShownEnds(const Driver& dialog)
{
    return {std::stoi(dialog.TextOf(IDC_LEVEL_LOW)), std::stoi(dialog.TextOf(IDC_LEVEL_HIGH))};
}

MarkerSliderLayout SliderLayout(const Driver& dialog, Levels levels)
{
    return {dialog.Item(IDC_LEVEL_SLIDER), {double(levels.Lowest()), double(levels.Highest())}, false};
}

// What the factor box shows in its edit box.
std::wstring FactorText(const Driver& dialog)
{
    return CWnd(FindWindowExW(dialog.Item(IDC_LEVEL_FACTOR), nullptr, WC_EDITW, nullptr)).GetText();
}

// Where the marker of the level slider for that value is grasped, on the screen.
CPoint MarkerPoint(const Driver& dialog, Levels levels, double value)
{
    return dialog.PointIn(IDC_LEVEL_SLIDER, SliderLayout(dialog, levels).CalcMarkerRects(value).box.Center());
}

class WindowLevelHost : public Host
{
public:
    explicit WindowLevelHost(Levels levels, CSize size = kPictureSize)
    {
        Share(GrayPicture(levels.bits, levels.isSigned, size));
        Object()->put_UIFlags(kEverything);
        Object()->put_LowBit(0);
        Object()->put_HighBit(static_cast<short>(levels.bits - 1));
        Object()->put_WindowLevelFlags(kLinearInside);
        Object()->put_StartColor(kBlack);
        Object()->put_EndColor(kWhite);
    }

    void PutEnds(int low, int high) const
    {
        Object()->put_WindowLevelLow(low);
        Object()->put_WindowLevelHigh(high);
    }

    std::pair<int, int> Ends() const { return {Get(&Api::get_WindowLevelLow), Get(&Api::get_WindowLevelHigh)}; }
};

// The image as the kernel maps it through a table filled for those settings.
Picture Leveled(Levels levels, std::pair<int, int> ends, COLORREF start, COLORREF end, DWORD flags, int factor = 0)
{
    std::vector<COLORREF> table(levels.Entries());
    EXPECT_EQ(FillWindowLevelLut(table.data(), levels.Entries(), start, end, ends.first, ends.second, 0,
                                 levels.bits - 1, levels.Lowest(), levels.Highest(), factor,
                                 flags | (levels.isSigned ? kLevelsSigned : 0u)),
              kSuccess);
    Image image(GrayPicture(levels.bits, levels.isSigned));
    EXPECT_EQ(ApplyWindowLevel(image.Get(), 0, levels.bits - 1, table.data(), levels.Entries(), 1), kSuccess);
    return Shown(*image.Get());
}

class WindowLevel : public testing::TestWithParam<Kind>
{
protected:
    const Levels levels = GetParam().levels;
    WindowLevelHost host{levels};
};

TEST_P(WindowLevel, OkAppliesWhatThePreviewShows)
{
    // A window over the middle half of the levels, typed as centre and width.
    const int width = levels.Entries() / 2;
    const int center = levels.Lowest() + levels.Entries() / 2;
    const std::pair expected(center - width / 2, center + width / 2);
    host.PutEnds(levels.Lowest(), levels.Highest());
    const Picture original = Shown(host.Image());
    Picture preview;

    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        dialog.WaitForPreview();
                        EXPECT_EQ(ShownEnds(dialog), std::pair(levels.Lowest(), levels.Highest()));
                        dialog.Enter(IDC_LEVEL_WIDTH, Number(width));
                        dialog.Enter(IDC_LEVEL_CENTER, Number(center));
                        dialog.WaitForPreview();
                        EXPECT_EQ(ShownEnds(dialog), expected);
                        preview = dialog.CaptureCenter(IDC_LEVEL_VIEWER);
                        dialog.Screenshot(std::string("window_level_") + GetParam().name);
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(host.Ends(), expected);
    EXPECT_NE(preview, original);
    EXPECT_EQ(Shown(host.Image()), preview);
    EXPECT_EQ(preview, Leveled(levels, expected, kBlack, kWhite, kLinearInside));
    EXPECT_EQ(host.ChangeCount(), 1);
}

TEST_P(WindowLevel, ARightDragWidensToTheLeftAndRaisesUpwards)
{
    // The levels are spread over the rest of the screen from where the drag began: 4096 levels over 780 pixels of a
    // screen 1280 wide make 5 levels a pixel, and half of them over 924 pixels of one 1024 high make 2.
    const CPoint start(500, 100);
    const int stepX = levels.Entries() / (GetSystemMetrics(SM_CXSCREEN) - start.x);
    const int stepY = levels.Entries() / 2 / (GetSystemMetrics(SM_CYSCREEN) - start.y);
    const int low = levels.Lowest() + levels.Entries() / 8;
    const int width = levels.Entries() / 4;
    host.PutEnds(low, low + width);
    const int center = low + width / 2;
    const int newWidth = width + 10 * stepX;
    const int newCenter = center + 7 * stepY;
    const std::pair expected(newCenter - newWidth / 2 - newWidth % 2, newCenter + newWidth / 2);

    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        dialog.WaitForPreview();
                        dialog.MouseDown(dialog.PointIn(IDC_LEVEL_VIEWER, start), MouseButton::Right);
                        dialog.MoveTo(dialog.PointIn(IDC_LEVEL_VIEWER, start + CPoint(-10, -7)));
                        dialog.MouseUp(MouseButton::Right);
                        EXPECT_EQ(ShownEnds(dialog), expected);
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_WIDTH), Number(newWidth));
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_CENTER), Number(newCenter));
                        dialog.WaitForPreview();
                        EXPECT_EQ(dialog.CaptureCenter(IDC_LEVEL_VIEWER),
                                  Leveled(levels, expected, kBlack, kWhite, kLinearInside));
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Ends(), expected);
}

const Kind kKinds[] = {
    {"Unsigned16", {16, false}},
    {"Signed16", {16, true}},
    {"Unsigned12", {12, false}},
    {"Signed12", {12, true}},
};

INSTANTIATE_TEST_SUITE_P(, WindowLevel, testing::ValuesIn(kKinds), [](const auto& info) { return info.param.name; });

// The entry function, called as a host program would call it with a record of its own.
class WindowLevelEntry : public testing::Test
{
protected:
    static constexpr Levels kLevels{12, false};

    WindowLevelEntry() { params.image = image.Get(); }

    int Run(const Script& script)
    {
        int result = 0;
        Drive([&] { result = RunWindowLevelDlg(nullptr, &params); }, script);
        return result;
    }

    Host host;
    Image image{GrayPicture(kLevels.bits, kLevels.isSigned)};
    std::vector<COLORREF> table = std::vector<COLORREF>(kLevels.Entries(), 0x123456);
    WindowLevelDlgParams params{.table = table.data(),
                                .tableSize = kLevels.Entries(),
                                .highBit = kLevels.bits - 1,
                                .startColor = kBlack,
                                .endColor = kWhite,
                                .levelFlags = kLinearInside,
                                .flags = WINDOWLEVEL_SHOW_PREVIEW};
};

TEST_F(WindowLevelEntry, RefusesWhatItCannotWorkWith)
{
    Image colored(MakePicture(24));
    const std::pair<void (*)(WindowLevelDlgParams&), int> cases[] = {
        {[](auto& p) { p.levelFlags = 0x23; }, kErrorInvalidParameter},
        {[](auto& p) { p.levelFlags = 0x51; }, kErrorInvalidParameter},
        {[](auto& p) { p.levelFlags = FILL_LUT_INSIDE; }, kErrorInvalidParameter},
        {[](auto& p) { p.table = nullptr; }, kErrorInvalidParameter},
        {[](auto& p) { p.tableSize = 0; }, kErrorInvalidParameter},
        {[](auto& p) { p.tableSize = -4096; }, kErrorInvalidParameter},
        {[](auto& p) { p.highBit = 12; }, kErrorInvalidParameter},
        {[](auto& p) { p.highBit = -1; }, kErrorInvalidParameter},
        {[](auto& p) { p.lowBit = -1; }, kErrorInvalidParameter},
        {[](auto& p) { p.lowBit = 9, p.highBit = 8; }, kErrorInvalidParameter},
        {[](auto& p) { p.lowBit = 0, p.highBit = 40, p.flags = 0; }, kErrorInvalidParameter},
    };
    for (const auto& [change, code] : cases)
    {
        WindowLevelDlgParams changed = params;
        change(changed);
        EXPECT_EQ(RunWindowLevelDlg(nullptr, &changed), code) << &change - &cases[0].first;
    }
    params.image = colored.Get();
    EXPECT_EQ(RunWindowLevelDlg(nullptr, &params), kErrorBitsPerPixel);
    Image eightBits(MakePicture(8, kPictureSize, kOrderGray));
    params.image = eightBits.Get();
    EXPECT_EQ(RunWindowLevelDlg(nullptr, &params), kErrorBitsPerPixel);
    EXPECT_EQ(table, std::vector<COLORREF>(kLevels.Entries(), 0x123456));
}

TEST_F(WindowLevelEntry, CorrectsTheLevelsOfTheRecordAndFillsItsTable)
{
    params.low = 5000;
    params.high = 0;
    EXPECT_EQ(Run([&](Driver& dialog) {
                  EXPECT_EQ(ShownEnds(dialog), std::pair(0, 1));
                  dialog.Cancel();
              }),
              kDlgCancel);
    EXPECT_EQ(std::pair(params.low, params.high), std::pair(0, 1));
    // Inside the window the curve runs from the start to the end colour; below it stays at the one, above at the other.
    EXPECT_EQ(table[0], kBlack);
    EXPECT_EQ(table[1], kWhite);
    EXPECT_EQ(table[4095], kWhite);

    params.low = 100;
    params.high = 100;
    params.tableSize = 256;
    Run([&](Driver& dialog) {
        EXPECT_EQ(ShownEnds(dialog), std::pair(100, 100));
        dialog.Cancel();
    });
    EXPECT_EQ(std::pair(params.low, params.high), std::pair(100, 100));
    params.low = 1000;
    params.high = 3000;
    Run([&](Driver& dialog) {
        EXPECT_EQ(ShownEnds(dialog), std::pair(254, 255));
        dialog.Cancel();
    });
}

TEST_F(WindowLevelEntry, WithoutAnImageItWorksOnStandByLevels)
{
    params.image = nullptr;
    params.flags = 0;
    params.tableSize = 4;
    params.lowBit = 0;
    params.highBit = 15;
    params.high = 9;
    EXPECT_EQ(Run([&](Driver& dialog) {
                  EXPECT_EQ(ShownEnds(dialog), std::pair(0, 3));
                  EXPECT_FALSE(dialog.Item(IDC_LEVEL_VIEWER).IsShown());
                  dialog.Ok();
              }),
              kDlgOk);
    EXPECT_EQ(std::pair(params.low, params.high), std::pair(0, 3));
    EXPECT_EQ(table[0], kBlack);
    EXPECT_EQ(table[3], kWhite);
    EXPECT_EQ(table[4], 0x123456u);
}

TEST_F(WindowLevelEntry, KeepsAFactorOnlyWhereItsCurveTakesIt)
{
    const struct
    {
        DWORD levelFlags;
        int factor;
        int kept;
    } cases[] = {
        {FILL_LUT_EXPONENTIAL | FILL_LUT_INSIDE, -500, -500}, {FILL_LUT_SIGMOID | FILL_LUT_OUTSIDE, 1000, 1000},
        {FILL_LUT_LOGARITHMIC | FILL_LUT_INSIDE, -500, 0},    {FILL_LUT_EXPONENTIAL | FILL_LUT_INSIDE, 1001, 0},
        {FILL_LUT_LINEAR | FILL_LUT_INSIDE, 300, 0},
    };
    for (const auto& test : cases)
    {
        params.levelFlags = test.levelFlags;
        params.factor = test.factor;
        EXPECT_EQ(Run([&](Driver& dialog) {
                      EXPECT_EQ(dialog.Item(IDC_LEVEL_FACTOR).IsEnabled(), test.levelFlags != kLinearInside);
                      EXPECT_EQ(dialog.Item(IDC_LEVEL_WIDTH).IsEnabled(), test.levelFlags == kLinearInside);
                      dialog.Ok();
                  }),
                  kDlgOk);
        EXPECT_EQ(params.factor, test.kept);
        EXPECT_EQ(params.levelFlags, test.levelFlags);
    }
}

TEST_F(WindowLevelEntry, OpensInTheFitModeOfTheRecordAndF6ChangesIt)
{
    params.zoomToFit = TRUE;
    params.flags = WINDOWLEVEL_SHOW_PREVIEW | WINDOWLEVEL_SHOW_TOOL_ZOOMLEVEL;
    EXPECT_EQ(Run([&](Driver& dialog) {
                  dialog.WaitForPreview();
                  const CWnd toolBar = dialog.Item(IDC_TOOL_BAR);
                  EXPECT_TRUE(toolBar.Send(TB_ISBUTTONCHECKED, ID_LEVEL_ZOOM_TO_FIT));
                  const Picture fitted = dialog.Capture(IDC_LEVEL_VIEWER);
                  dialog.Press(VK_F6);
                  EXPECT_TRUE(toolBar.Send(TB_ISBUTTONCHECKED, ID_LEVEL_ZOOM_NORMAL));
                  EXPECT_NE(dialog.Capture(IDC_LEVEL_VIEWER), fitted);
                  dialog.Ok();
              }),
              kDlgOk);
    EXPECT_FALSE(params.zoomToFit);
}

class WindowLevelDialog : public testing::Test
{
protected:
    static constexpr Levels kLevels{12, false};

    WindowLevelHost host{kLevels};
};

TEST_F(WindowLevelDialog, TypedCenterAndWidthKeepTheWindowInRange)
{
    host.PutEnds(90, 110);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_CENTER), L"100");
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_WIDTH), L"20");

                        // An odd width puts the extra level below; the centre then follows the ends.
                        dialog.Enter(IDC_LEVEL_WIDTH, L"5");
                        EXPECT_EQ(ShownEnds(dialog), std::pair(97, 102));
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_CENTER), L"99");

                        // Typed digit by digit: 500 sticks out below and moves the window up; 5000 is more
                        // levels than there are, and is put back.
                        dialog.Enter(IDC_LEVEL_WIDTH, L"5000");
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_WIDTH), L"500");
                        EXPECT_EQ(ShownEnds(dialog), std::pair(0, 500));
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_CENTER), L"250");

                        dialog.Enter(IDC_LEVEL_CENTER, L"3800");
                        EXPECT_EQ(ShownEnds(dialog), std::pair(3550, 4050));
                        dialog.Enter(IDC_LEVEL_WIDTH, L"1000");
                        EXPECT_EQ(ShownEnds(dialog), std::pair(3095, 4095));
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_CENTER), L"3595");

                        // A centre about which the window would stick out is not taken, and leaving puts it back.
                        dialog.Enter(IDC_LEVEL_CENTER, L"4000");
                        EXPECT_EQ(ShownEnds(dialog), std::pair(3095, 4095));
                        dialog.Press(VK_TAB);
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_CENTER), L"3595");
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Ends(), std::pair(3095, 4095));
}

TEST_F(WindowLevelDialog, MarkersBroughtTogetherOpenAWindowOfOneLevel)
{
    host.PutEnds(1000, 3000);
    Drive(host, kShow, [&](Driver& dialog) {
        // The low marker stops at the high one, and the two then stand one level apart.
        const CPoint beyondTheEnd = MarkerPoint(dialog, kLevels, kLevels.Highest()) + CPoint(40, 0);
        dialog.Drag(MarkerPoint(dialog, kLevels, 1000), beyondTheEnd);
        // The moves beyond the high marker that follow leave the window where the low one stopped.
        EXPECT_EQ(ShownEnds(dialog), std::pair(3000, 3001));
        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_CENTER), L"3000");
        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_WIDTH), L"1");
        dialog.Cancel();
    });

    // At the top there is no room above, so the window opens downwards.
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        const CPoint beyondTheEnd = MarkerPoint(dialog, kLevels, kLevels.Highest()) + CPoint(40, 0);
                        dialog.Drag(MarkerPoint(dialog, kLevels, 3000), beyondTheEnd);
                        EXPECT_EQ(ShownEnds(dialog), std::pair(1000, kLevels.Highest()));
                        dialog.Drag(MarkerPoint(dialog, kLevels, 1000), beyondTheEnd);
                        EXPECT_EQ(ShownEnds(dialog), std::pair(kLevels.Highest() - 1, kLevels.Highest()));
                        dialog.WaitForPreview();
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Ends(), std::pair(kLevels.Highest() - 1, kLevels.Highest()));
}

TEST_F(WindowLevelDialog, TheRampShowsTheColorsOfThePreview)
{
    host->put_StartColor(kRed);
    host->put_EndColor(kBlue);
    host.PutEnds(1000, 3000);
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        const MarkerSliderLayout layout = SliderLayout(dialog, kLevels);
        const Picture slider = dialog.Capture(IDC_LEVEL_SLIDER);
        const int across = layout.channel.Center().y;
        EXPECT_EQ(slider.At({layout.CalcMarkerRects(500).box.Center().x, across}), kRed);
        EXPECT_EQ(slider.At({layout.CalcMarkerRects(3500).box.Center().x, across}), kBlue);

        const Picture preview = dialog.CaptureCenter(IDC_LEVEL_VIEWER);
        EXPECT_EQ(preview, Leveled(kLevels, {1000, 3000}, kRed, kBlue, kLinearInside));
        EXPECT_NE(std::ranges::count(preview.pixels, kRed), 0);
        dialog.Cancel();
    });
}

TEST_F(WindowLevelDialog, AMarkerAndAColorAreChosenInTheirOwnDialogs)
{
    host.PutEnds(1000, 3000);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        dialog.Click(MarkerPoint(dialog, kLevels, 1000), MouseButton::Right);
                        const Driver number = dialog.WaitForPopup();
                        number.Enter(IDC_NUMBER_BOX, L"1500");
                        number.Ok();
                        EXPECT_EQ(ShownEnds(dialog), std::pair(1500, 3000));
                        EXPECT_EQ(dialog.TextOf(IDC_LEVEL_CENTER), L"2250");

                        dialog.Click(IDC_LEVEL_START_COLOR);
                        const Driver picker = dialog.WaitForPopup();
                        picker.Enter(IDC_PICKER_VALUE1, L"255");
                        picker.Ok();
                        dialog.WaitForPreview();
                        EXPECT_EQ(dialog.CaptureCenter(IDC_LEVEL_VIEWER),
                                  Leveled(kLevels, {1500, 3000}, kRed, kWhite, kLinearInside));
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Ends(), std::pair(1500, 3000));
    EXPECT_EQ(host.Get(&Api::get_StartColor), kRed);
}

TEST_F(WindowLevelDialog, CurvesAreChosenWithTheirFactor)
{
    host.PutEnds(1000, 3000);
    EXPECT_EQ(
        Drive(host, kShow,
              [&](Driver& dialog) {
                  dialog.Choose(IDC_LEVEL_CURVE_KIND, 3);
                  EXPECT_FALSE(dialog.Item(IDC_LEVEL_CENTER).IsEnabled());
                  EXPECT_TRUE(dialog.Item(IDC_LEVEL_FACTOR).IsEnabled());
                  dialog.Enter(IDC_LEVEL_FACTOR, L"-400");
                  dialog.WaitForPreview();
                  EXPECT_EQ(dialog.CaptureCenter(IDC_LEVEL_VIEWER),
                            Leveled(kLevels, {1000, 3000}, kBlack, kWhite, FILL_LUT_SIGMOID | FILL_LUT_INSIDE, -400));

                  // A logarithmic curve bends one way only.
                  dialog.Choose(IDC_LEVEL_CURVE_KIND, 2);
                  EXPECT_EQ(FactorText(dialog), L"0");
                  dialog.Choose(IDC_LEVEL_RANGE, 1);
                  dialog.Enter(IDC_LEVEL_FACTOR, L"250");
                  dialog.WaitForPreview();
                  EXPECT_EQ(
                      dialog.CaptureCenter(IDC_LEVEL_VIEWER),
                      Leveled(kLevels, {1000, 3000}, kBlack, kWhite, FILL_LUT_LOGARITHMIC | FILL_LUT_OUTSIDE, 250));
                  dialog.Ok();
              }),
        0);
    EXPECT_EQ(host.Get(&Api::get_WindowLevelFlags), FILL_LUT_LOGARITHMIC | FILL_LUT_OUTSIDE);
    EXPECT_EQ(host.Get(&Api::get_WindowLevelFactor), 250);
}

TEST_F(WindowLevelDialog, ChangesDuringAPreviewAbortItAndOkAppliesTheLast)
{
    host.PutEnds(1000, 3000);
    HeldPreview previews;
    previews.Hold();
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        previews.WaitUntilHeld(dialog);
                        dialog.WaitUntil("progress shows", [&] {
                            return dialog.Item(IDC_STATUS_BAR).Item(IDC_PROGRESS_BAR).Send(PBM_GETPOS) > 0;
                        });
                        EXPECT_FALSE(dialog.Item(IDC_TOOL_BAR).Send(TB_ISBUTTONENABLED, ID_LEVEL_ZOOM_TO_FIT));
                        dialog.Enter(IDC_LEVEL_WIDTH, L"100");
                        previews.WaitUntilHeld(dialog);
                        EXPECT_GT(previews.Aborted(), 0);
                        EXPECT_EQ(previews.Started(), previews.Aborted() + 1);
                        dialog.CloseWith(IDOK);
                    }),
              0);
    EXPECT_EQ(previews.Started(), previews.Aborted());
    // A width of 1 on the way moved the centre from 2000 to 1999.
    EXPECT_EQ(host.Ends(), std::pair(1949, 2049));
    EXPECT_EQ(Shown(host.Image()), Leveled(kLevels, {1949, 2049}, kBlack, kWhite, kLinearInside));
}

TEST_F(WindowLevelDialog, CancelDuringAPreviewWaitsForItAndChangesNothing)
{
    const auto before = Bytes(host.Image());
    HeldPreview previews;
    previews.Hold();
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        previews.WaitUntilHeld(dialog);
                        dialog.CloseWith(IDCANCEL);
                    }),
              0);
    EXPECT_EQ(host.Status(), kDlgCancel);
    EXPECT_EQ(previews.Aborted(), 1);
    EXPECT_EQ(Bytes(host.Image()), before);
    EXPECT_EQ(host.ChangeCount(), 0);
}

TEST_F(WindowLevelDialog, AQuitDuringAPreviewStillReachesTheHost)
{
    ExpectAQuitDuringAPreviewReachesTheHost(host, kShow);
}

TEST_F(WindowLevelDialog, FlagsChooseWhatIsShown)
{
    const HeldPreview previews;
    const long noPreview = WINDOWLEVEL_AUTOPROCESS;
    host->put_UIFlags(noPreview);
    Drive(host, kShow, [&](Driver& dialog) {
        EXPECT_FALSE(dialog.Item(IDC_LEVEL_VIEWER).IsShown());
        EXPECT_FALSE(dialog.Item(IDC_TOOL_BAR).IsShown());
        EXPECT_FALSE(dialog.Item(IDC_LEVEL_RANGE).IsShown());
        EXPECT_FALSE(dialog.Item(IDHELP).IsShown());
        EXPECT_LT(dialog.Window().WindowRect().Height(), 400);
        dialog.Enter(IDC_LEVEL_WIDTH, L"100");
        dialog.Settle();
        dialog.Screenshot("window_level_without_preview");
        dialog.Cancel();
    });
    EXPECT_EQ(previews.Started(), 0);

    // Without the zoom tools the toolbar still works; only F6 does nothing.
    host->put_UIFlags(WINDOWLEVEL_SHOW_PREVIEW | WINDOWLEVEL_SHOW_CONTEXTHELP);
    host.ListenForHelp();
    host.Share(GrayPicture(kLevels.bits, false, {1200, 900}));
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        EXPECT_TRUE(dialog.Item(IDHELP).IsShown());
        EXPECT_TRUE(dialog.Window().GetExStyle() & WS_EX_CONTEXTHELP);
        const CWnd toolBar = dialog.Item(IDC_TOOL_BAR);
        EXPECT_TRUE(toolBar.IsShown());
        const Picture normal = dialog.Capture(IDC_LEVEL_VIEWER);
        dialog.Press(VK_F6);
        EXPECT_EQ(dialog.Capture(IDC_LEVEL_VIEWER), normal);
        dialog.Click(dialog.ToolButton(ID_LEVEL_ZOOM_TO_FIT));
        EXPECT_TRUE(toolBar.Send(TB_ISBUTTONCHECKED, ID_LEVEL_ZOOM_TO_FIT));
        EXPECT_NE(dialog.Capture(IDC_LEVEL_VIEWER), normal);
        dialog.Screenshot("window_level_fitted_with_help");
        dialog.Click(dialog.ToolButton(ID_LEVEL_ZOOM_NORMAL));
        EXPECT_EQ(dialog.Capture(IDC_LEVEL_VIEWER), normal);
        dialog.Cancel();
    });
}

TEST_F(WindowLevelDialog, HelpNamesTheControlItIsAbout)
{
    host.ListenForHelp();
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        dialog.Click(dialog.Item(IDC_LEVEL_WIDTH).WindowRect().Center());
        dialog.Press(VK_F1);
        dialog.Click(IDHELP);
        dialog.Cancel();
    });
    EXPECT_EQ(host.HelpRequests(),
              (std::vector<HelpRequest>{{DlgFromId::WindowLevel, IDC_LEVEL_WIDTH}, {DlgFromId::WindowLevel, -1}}));
}

TEST_F(WindowLevelDialog, ZoomToolsHaveTips)
{
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        const CWnd toolBar = dialog.Item(IDC_TOOL_BAR);
        const CWnd tip(reinterpret_cast<HWND>(toolBar.Send(TB_GETTOOLTIPS)));
        for (const auto& [command, text] :
             {std::pair{ID_LEVEL_ZOOM_NORMAL, Text::ZoomNormalTip}, {ID_LEVEL_ZOOM_TO_FIT, Text::ZoomToFitTip}})
        {
            wchar_t shown[80]{};
            TTTOOLINFOW tool{};
            tool.cbSize = TTTOOLINFOW_V2_SIZE;
            tool.hwnd = toolBar;
            tool.uId = static_cast<UINT_PTR>(command);
            tool.lpszText = shown;
            tip.Send(TTM_GETTEXTW, std::size(shown), &tool);
            EXPECT_EQ(shown, LoadDialogString(text));
        }
        dialog.Cancel();
    });
}

TEST(WindowLevelShow, RefusesImagesThatAreNotDeepGray)
{
    for (const int bitsPerPixel : {8, 24})
    {
        Host host;
        host.Share(MakePicture(bitsPerPixel));
        host->put_UIFlags(kEverything);
        host->put_WindowLevelFlags(kLinearInside);
        EXPECT_EQ(host.Show(kShow), 20000 - kErrorBitsPerPixel);
        EXPECT_EQ(host.Status(), kDlgOk);
    }
}

} // namespace
