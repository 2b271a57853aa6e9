#include "framework/controls/gradient_marker_slider.h"
#include "framework/controls/marker_slider.h"
#include "framework/controls/value_combo.h"
#include "resources/value_controls.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Values = std::vector<double>;

constexpr int kSlider = 200;
constexpr DWORD kAboveTheChannel = TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBands[] = {kRed, kGreen, kBlue};

constexpr int kWeights = kMarkerSegments | kMarkerValueLabels | kMarkerIntegerLabels | kMarkerStopAtNeighbors |
                         kMarkerEditValue | kMarkerTicks;
constexpr int kFree = kMarkerSegments | kMarkerValueLabels | kMarkerEditValue | kMarkerTicks;

class MarkerSlider : public testing::Test
{
protected:
    // A slider 0..1000, 340 pixels long, whose reports are counted.
    void Run(const Values& values, int style, const Script& script, DWORD trackbarStyle = kAboveTheChannel,
             const COLORREF* secondRow = nullptr)
    {
        bench.MapNotify(kSlider, kMarkersChanged, [this] { ++changes; });
        const auto create = [&] {
            const bool vertical = trackbarStyle & TBS_VERT;
            CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | trackbarStyle, 20, 20,
                            vertical ? 60 : 340, vertical ? 260 : 45, bench, reinterpret_cast<HMENU>(kSlider), nullptr,
                            nullptr);
            bench.Bind(kSlider, slider);
            slider.Init(0, 1000, 10, static_cast<int>(values.size()), values.data(), kBands, style, secondRow);
        };
        bench.Run(create, script);
    }

    Values Markers(const Driver& dialog) const
    {
        return dialog.OnUiThread([&] {
            Values values(slider.GetMarkerCount());
            slider.GetMarkerValues(values.data());
            return values;
        });
    }

    // The middle of the value's marker block, on the screen.
    CPoint MarkerAt(double value) const
    {
        CPoint point = slider.Layout()->CalcMarkerRects(value).box.Center();
        ClientToScreen(slider, &point);
        return point;
    }

    // The channel's length stands for the range, less two pixels at either end.
    int PixelsFor(double values) const
    {
        CRect channel;
        slider.Send(TBM_GETCHANNELRECT, 0, &channel);
        return static_cast<int>(values * (channel.Width() - 4) / 1000);
    }

    // A point of the channel, where a right click counts.
    CPoint ChannelAt(double value) const
    {
        const MarkerSliderLayout& layout = *slider.Layout();
        CPoint point{layout.axis.ToPixel(value), layout.mapping.Center().y};
        ClientToScreen(slider, &point);
        return point;
    }

    ControlBench bench;
    CMVGradientMarkerSlider slider;
    int changes = 0;
};

TEST_F(MarkerSlider, APileOpensTowardsTheDragAndMarkersNeverPass)
{
    Run({500, 500}, kWeights, [&](Driver& dialog) {
        const int step = PixelsFor(200);
        const CPoint pile = MarkerAt(500);
        dialog.Drag(pile, pile + CPoint(step, 0));
        const Values opened = Markers(dialog);
        EXPECT_EQ(opened[0], 500);
        EXPECT_NEAR(opened[1], 700, 5);
        EXPECT_GT(changes, 1);

        // Up to the other marker and no further; the drop keeps where it was held.
        dialog.Drag(MarkerAt(500), MarkerAt(500) + CPoint(2 * step, 0));
        EXPECT_EQ(Markers(dialog), (Values{opened[1], opened[1]}));

        // Piled up again, so the way down takes the first.
        dialog.Drag(MarkerAt(opened[1]), MarkerAt(opened[1]) - CPoint(step, 0));
        const Values separated = Markers(dialog);
        EXPECT_NEAR(separated[0], 500, 5);
        EXPECT_EQ(separated[1], opened[1]);

        // The last marker has no neighbor above it, only the end of the range.
        dialog.Drag(MarkerAt(separated[1]), MarkerAt(separated[1]) + CPoint(step * 3, 0));
        EXPECT_EQ(Markers(dialog).back(), 1000);
    });
}

TEST_F(MarkerSlider, WithoutNeighborStopsAMarkerPassesAndIsRefiled)
{
    Run({200, 600}, kFree, [&](Driver& dialog) {
        const int before = changes;
        dialog.Drag(MarkerAt(200), MarkerAt(200) + CPoint(PixelsFor(600), 0));
        const Values values = Markers(dialog);
        EXPECT_EQ(values[0], 600);
        EXPECT_NEAR(values[1], 800, 5);
        EXPECT_GT(changes, before);
    });
}

struct CtrlDragCase
{
    const char* name;
    int style;
    double firstAfterPassing; // where the first marker of {400, 430} goes when it is dragged 300 in two moves
};

class MarkerSliderCtrlDrag : public MarkerSlider, public testing::WithParamInterface<CtrlDragCase>
{
};

// A narrow group, so that each move of the pointer runs past the next marker: where markers stop at their neighbours,
// each move takes the group on by the gap.
TEST_P(MarkerSliderCtrlDrag, MovesAllWithoutPushingAnyOutOfTheRange)
{
    // Wine takes the keys' state from the display when the pointer moves, so Ctrl is held down for the press only,
    // which is when the slider looks at it.
    const auto ctrlDrag = [](const Driver& dialog, CPoint from, CPoint to) {
        dialog.MoveTo(from);
        dialog.KeyDown(VK_CONTROL);
        dialog.MouseDown(from);
        dialog.KeyUp(VK_CONTROL);
        dialog.MoveTo(from + CPoint((to.x - from.x) / 2, 0));
        dialog.MoveTo(to);
        dialog.MouseUp();
    };
    Run({200, 230}, GetParam().style, [&](Driver& dialog) {
        // The last marker, which has no neighbour ahead of it.
        ctrlDrag(dialog, MarkerAt(230), MarkerAt(230) + CPoint(PixelsFor(200), 0));
        Values values = Markers(dialog);
        EXPECT_NEAR(values[1] - values[0], 30, 0.5);
        EXPECT_NEAR(values[0], 400, 5);

        // The first, towards the last.
        ctrlDrag(dialog, MarkerAt(values[0]), MarkerAt(values[0]) + CPoint(PixelsFor(300), 0));
        values = Markers(dialog);
        EXPECT_NEAR(values[1] - values[0], 30, 0.5);
        EXPECT_NEAR(values[0], GetParam().firstAfterPassing, 5);

        // The last far beyond the end, outside the channel: the group stops where it reaches the maximum.
        ctrlDrag(dialog, MarkerAt(values[1]), MarkerAt(values[1]) + CPoint(PixelsFor(900), 0));
        values = Markers(dialog);
        EXPECT_NEAR(values[1] - values[0], 30, 0.5);
        EXPECT_EQ(values[1], 1000);
    });
}

INSTANTIATE_TEST_SUITE_P(, MarkerSliderCtrlDrag,
                         testing::Values(CtrlDragCase{"Free", kFree, 700},
                                         CtrlDragCase{"StoppedByNeighbors", kWeights, 460}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MarkerSlider, ARightClickTypesAValueBetweenTheNeighbors)
{
    Run({200, 500, 800}, kWeights, [&](Driver& dialog) {
        dialog.Click(ChannelAt(500), MouseButton::Right);
        const Driver number = dialog.WaitForPopup();
        EXPECT_EQ(number.Window().GetText(), L"Enter a number");
        const CWnd edit(GetDlgItem(number.Item(IDC_VALUE_BOX), CMVValueCombo::kEditId));
        EXPECT_EQ(edit.GetText(), L"500");
        number.Enter(IDC_VALUE_BOX, L"950");
        const int before = changes;
        number.Ok();
        EXPECT_EQ(Markers(dialog), (Values{200, 800, 800}));
        EXPECT_EQ(changes, before + 1);

        // Beside every marker, and on a marker but beside the channel, a right click does nothing.
        dialog.Click(ChannelAt(350), MouseButton::Right);
        CPoint tip = slider.Layout()->CalcMarkerRects(200).tip1.Center();
        ClientToScreen(slider, &tip);
        dialog.Click(tip, MouseButton::Right);
        dialog.Settle();
        EXPECT_EQ(GetAncestor(dialog.Focus(), GA_ROOT), dialog.Window().Handle());
        EXPECT_EQ(Markers(dialog), (Values{200, 800, 800}));
    });
}

struct AxisCase
{
    const char* name;
    DWORD trackbar;
    int style;
    CPoint towardsMaximum;
};

class MarkerSliderAxis : public MarkerSlider, public testing::WithParamInterface<AxisCase>
{
};

TEST_P(MarkerSliderAxis, RunsTheWayItsStylesSay)
{
    const AxisCase& c = GetParam();
    Run(
        {0, 1000}, c.style,
        [&](Driver& dialog) {
            const CPoint way = MarkerAt(1000) - MarkerAt(0);
            EXPECT_GT(way.x * c.towardsMaximum.x + way.y * c.towardsMaximum.y, 100);
            dialog.Drag(MarkerAt(0), MarkerAt(0) + CPoint(60 * c.towardsMaximum.x, 60 * c.towardsMaximum.y));
            EXPECT_GT(Markers(dialog)[0], 100);
        },
        c.trackbar);
}

INSTANTIATE_TEST_SUITE_P(
    , MarkerSliderAxis,
    testing::Values(AxisCase{"Upwards", TBS_VERT | TBS_AUTOTICKS | TBS_ENABLESELRANGE, kWeights, {0, -1}},
                    AxisCase{"DownwardsOnTheLeft",
                             TBS_VERT | TBS_LEFT | TBS_AUTOTICKS | TBS_ENABLESELRANGE,
                             kWeights | kMarkerReversed,
                             {0, 1}},
                    AxisCase{"ToTheLeft", kAboveTheChannel, kWeights | kMarkerReversed, {-1, 0}},
                    AxisCase{"BothSides", TBS_AUTOTICKS | TBS_BOTH | TBS_ENABLESELRANGE, kWeights, {1, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MarkerSlider, ARightClickOnASegmentChoosesItsColor)
{
    Run({300, 700}, kWeights | kMarkerEditSegmentColor | kMarkerFocusRect, [&](Driver& dialog) {
        const int before = changes;
        dialog.Click(ChannelAt(500), MouseButton::Right);
        const Driver colors = dialog.WaitForPopup();

        // The system's color dialog shows its red, green and blue boxes once its custom half is open.
        const auto isDefineButton = [](HWND child, LPARAM found) WINAPI -> BOOL {
            if (CWnd(child).GetText().find(L"Define") == std::wstring::npos)
                return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        };
        HWND define = nullptr;
        EnumChildWindows(colors.Window(), isDefineButton, reinterpret_cast<LPARAM>(&define));
        ASSERT_TRUE(define);
        colors.Click(CWnd(define).WindowRect().Center());
        const int edits[] = {706, 707, 708};
        const wchar_t* typed[] = {L"10", L"200", L"30"};
        for (int i = 0; i < 3; ++i)
            colors.Enter(edits[i], typed[i]);
        colors.Ok();

        CPoint middle = ChannelAt(500);
        ScreenToClient(slider, &middle);
        EXPECT_EQ(dialog.Capture(kSlider).At(middle), RGB(10, 200, 30));
        EXPECT_EQ(changes, before);
        EXPECT_EQ(Markers(dialog), (Values{300, 700}));

        // The focus rectangle runs round the client area while the slider has the focus.
        dialog.Click(ChannelAt(100));
        EXPECT_EQ(dialog.Focus(), slider.Handle());
        const Picture focused = dialog.Capture(kSlider);
        int dots = 0;
        for (int x = 0; x < focused.size.cx; ++x)
            dots += focused.At({x, 0}) != GetSysColor(COLOR_3DFACE);
        EXPECT_GT(dots, focused.size.cx / 3);
    });
}

TEST_F(MarkerSlider, WithASecondRowEachSegmentFades)
{
    const COLORREF second[] = {kBlue, kRed};
    Run(
        {500}, kFree,
        [&](Driver& dialog) {
            const CRect segment = slider.Layout()->Segments({500})[0];
            const Picture picture = dialog.Capture(kSlider);
            const int y = segment.Center().y;

            // Band k of 256 covers the pixels from k x width / 256 to the next band's start, so a narrow segment skips
            // some; its color lies k / 255 of the way from red to blue.
            const int width = segment.Width();
            for (const int x : {0, width / 2, width - 8})
            {
                int band = 0;
                while (band < 255 && (band + 1) * width / 256 <= x)
                    ++band;
                while (band < 255 && (band + 1) * width / 256 == band * width / 256)
                    ++band;
                const COLORREF shown = picture.At({segment.left + x, y});
                EXPECT_EQ(shown, RGB(255 - band, 0, band)) << x;
            }
        },
        kAboveTheChannel, second);
}

// Each side, with every drawing style; looked at in build/screenshots.
TEST(MarkerSliderSides, DrawEverySide)
{
    ControlBench bench;
    std::array<CMVGradientMarkerSlider, 5> sliders;
    CMVMarkerSlider ramp;
    std::array<RGBQUAD, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = {static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0, 0};

    const struct
    {
        DWORD style;
        CRect rect;
    } places[] = {
        {TBS_AUTOTICKS | TBS_ENABLESELRANGE, {10, 10, 190, 55}},
        {TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE, {200, 10, 390, 55}},
        {TBS_AUTOTICKS | TBS_BOTH | TBS_ENABLESELRANGE, {10, 70, 190, 130}},
        {TBS_VERT | TBS_AUTOTICKS | TBS_ENABLESELRANGE, {200, 70, 260, 290}},
        {TBS_VERT | TBS_LEFT | TBS_AUTOTICKS | TBS_ENABLESELRANGE, {270, 70, 330, 290}},
    };
    const double values[] = {-400, 300};
    const auto create = [&] {
        for (size_t i = 0; i < sliders.size(); ++i)
        {
            const CRect& rect = places[i].rect;
            CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | places[i].style, rect.left, rect.top,
                            rect.Width(), rect.Height(), bench, reinterpret_cast<HMENU>(300 + i), nullptr, nullptr);
            bench.Bind(static_cast<int>(300 + i), sliders[i]);
            sliders[i].Init(-1000, 1000, 10, 2, values, kBands,
                            kMarkerSegments | kMarkerValueLabels | kMarkerTicks | kMarkerTickLabels);
        }
        CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | kAboveTheChannel, 10, 150, 180, 45, bench,
                        reinterpret_cast<HMENU>(310), nullptr, nullptr);
        bench.Bind(310, ramp);
        const double window[] = {-200, 100};
        ramp.Init(-255, 255, 10, 2, window, kWeights | kMarkerRampFromMinimum, table.data(), 256);
    };
    bench.Run(create, [&](Driver& dialog) {
        dialog.Screenshot("marker_slider_sides");

        // The ramp shows the table's entries, those of the negative values counted from its end.
        const Picture ramped = dialog.Capture(310);
        const CRect segment = ramp.Layout()->Segments({-200, 100})[0].Normalized();
        const COLORREF first = ramped.At({segment.left + 1, segment.Center().y});
        const RGBQUAD& expected = table[256 - 255 + 1 * ((-200 + 255) / segment.Width())];
        EXPECT_EQ(first, RGB(expected.rgbRed, expected.rgbGreen, expected.rgbBlue));
    });
}

} // namespace
