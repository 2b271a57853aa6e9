/*
 * Drives a scrolling window and a bitmap viewer, children of a modal dialog, with simulated input.
 * Each fixture's Run gives the bench a function that builds the control on the dialog's thread,
 * and a script that runs on a second thread. Scripts enter the dialog's thread through OnUiThread.
 * The mouse and key calls used here wait until that thread is idle, so what is read after them has
 * settled.
 */
#include "framework/viewers/window_level_viewer.h"
#include "platform/ui/application.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kView = 100;

class ScrollWindow : public testing::Test
{
protected:
    void Run(CSize window, CSize content, const Script& script)
    {
        // Captures the sizes by reference, which holds because bench.Run returns only after the
        // dialog has closed.
        const auto create = [&] {
            AfxRegisterClass(L"ScrollTest", 0, nullptr);
            view.CreateEx(0, L"ScrollTest", nullptr, WS_CHILD | WS_VISIBLE, {{}, window}, bench, kView);
            view.SetScrollSizes(MM_TEXT, content, {100, 100}, {7, 7});
        };
        bench.Run(create, script);
    }

    ControlBench bench;
    CMVScrollWnd view;
};

TEST_F(ScrollWindow, ZoomIsLimitedAndFitsTheTighterAxis)
{
    Run({400, 300}, {100, 100}, [&](Driver& dialog) {
        dialog.OnUiThread([&] {
            view.SetZoom(0, ZoomAnchor::Stored, true);
            // Returns the zoom it replaces, which shows that the 0 before was raised to 1; 5000 is
            // cut to 1000.
            EXPECT_EQ(view.SetZoom(5000, ZoomAnchor::Stored, true), 1);
            EXPECT_EQ(view.GetZoom(), 1000);
            EXPECT_TRUE(view.GetStyle() & WS_VSCROLL);

            // 400 / 100 allows 400 and 300 / 100 allows 300, so the height decides. The bars left
            // by the zoom of 1000 take no room, and centring leaves (400 - 300) / 2 = 50 at the
            // left.
            view.ZoomToFit(true);
            EXPECT_EQ(view.GetZoom(), 300);
            EXPECT_FALSE(view.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
            view.SetAlignment(ScrollWndAlignment::Center);
            EXPECT_EQ(view.GetImageOrigin(), CPoint(50, 0));

            view.SetFitMode(true);
            // In fit mode the resize alone brings the zoom to 50; the image, now 50 high, starts
            // at 200 - 50 = 150.
            view.Move({0, 0, 50, 200});
            view.SetAlignment(ScrollWndAlignment::BottomRight);
            EXPECT_EQ(view.GetZoom(), 50);
            EXPECT_EQ(view.GetImageOrigin(), CPoint(0, 150));
        });
    });
}

TEST_F(ScrollWindow, ZoomKeepsTheAnchoredPoint)
{
    Run({200, 200}, {1000, 1000}, [&](Driver& dialog) {
        dialog.OnUiThread([&] {
            view.ScrollToAnchoredPosition({700, 400}, ZoomAnchor::Center);
            view.SetZoom(300, ZoomAnchor::Center, true);
            EXPECT_EQ(view.GetAnchorPoint(ZoomAnchor::Center), CPoint(700, 400));
            // Three times (700, 400), less the client's centre, where the point is held. Scroll
            // bars shrink the client, so its centre is not simply (100, 100).
            EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(2100, 1200) - view.ClientRect().Center());
        });
    });
}

TEST_F(ScrollWindow, ScrollsByKeysAndWheelWithinTheContent)
{
    view.EnableSmoothScrolling(true);
    Run({200, 200}, {1000, 1000}, [&](Driver& dialog) {
        dialog.OnUiThread([&] { SetFocus(view); });
        // Page Down adds 100 to y and Down adds 7. End goes to the right edge, where Right can add
        // nothing.
        for (const WORD key : {VK_NEXT, VK_DOWN, VK_END, VK_RIGHT})
            dialog.Press(key);
        EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(1000 - view.ClientRect().Width(), 107));

        view.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
        view.Send(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA));
        view.EnableKeyboardScrolling(false);
        dialog.Press(VK_NEXT);
        // One notch up takes off three lines of 7, leaving 86; the notch with Ctrl and the
        // disabled Page Down change nothing.
        EXPECT_EQ(view.GetDeviceScrollPosition().y, 107 - 3 * 7);
    });
}

TEST_F(ScrollWindow, RubberBandZoomsToWhatItEncloses)
{
    view.EnableRubberBandZoom(true);
    // Room for the scroll bars is added so that the client is 200 by 200.
    Run({200 + GetSystemMetrics(SM_CXVSCROLL), 200 + GetSystemMetrics(SM_CYHSCROLL)}, {1000, 1000},
        [&](Driver& dialog) {
            dialog.Drag(dialog.PointIn(kView, {20, 30}), dialog.PointIn(kView, {27, 70}));
            EXPECT_EQ(view.GetZoom(), 100);
            // Dragged backwards, the band is 50 by 25: 200 / 50 = 4 is less than 200 / 25 = 8, so
            // the zoom is 400 and the corner (20, 30) goes to (80, 120).
            dialog.Drag(dialog.PointIn(kView, {70, 55}), dialog.PointIn(kView, {20, 30}));
            EXPECT_EQ(view.GetZoom(), 400);
            EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(80, 120));
        });
}

class Viewer : public testing::Test
{
protected:
    struct Report
    {
        UINT code;
        LPARAM value1;

        bool operator==(const Report&) const = default;
    };

    void Run(const BitmapRecord& image, const Script& script)
    {
        // Mapped before the dialog opens, so that reports sent during creation are kept too.
        for (UINT code = kViewerPanStart; code <= kViewerPointerLeft; ++code)
            bench.MapNotify(kView, code, [this](NMHDR& header) {
                reports.push_back({header.code, ImageViewerNotify::From(header).value1});
            });
        const auto create = [&] {
            viewer.CreatePane(bench, {0, 0, 102, 102}, kView);
            viewer.AttachBitmap(&image, nullptr, true);
        };
        bench.Run(create, script);
    }

    ControlBench bench;
    CMVWindowLevelDlgViewerCtrl viewer;
    std::vector<Report> reports;
};

TEST_F(Viewer, ShowsTheBoundsOfARegionOrTheWholeImage)
{
    BitmapRecord image = MakePicture();
    const CRect bounds(10, 4, 30, 20);
    SetBitmapRegionHandle(&image, nullptr, CRgn(CreateRectRgnIndirect(&bounds)), kRegionSet);
    Run(image, [&](Driver& dialog) {
        EXPECT_EQ(viewer.GetTotalSize(), bounds.Size());
        EXPECT_EQ(dialog.CaptureCenter(kView, bounds.Size()), Shown(image).Part(bounds));
        dialog.OnUiThread([&] { viewer.SetPaintOptions(kShowWholeImage); });
        EXPECT_EQ(dialog.CaptureCenter(kView), Shown(image));
    });
}

TEST_F(Viewer, ReportsThePointerUntilItLeaves)
{
    Run(MakePicture(), [&](Driver& dialog) {
        dialog.MoveTo(dialog.CenterOf(kView));
        EXPECT_EQ(reports.back(), (Report{kViewerPointer, kPointerHovers}));

        // Straight out of the window: only the timer can notice.
        dialog.MoveTo(dialog.PointIn(kView, {300, 200}));
        // The handlers fill reports on the dialog's thread and may do so during the poll, so it is
        // read there.
        dialog.WaitUntil("the leave is reported",
                         [&] { return dialog.OnUiThread([&] { return reports.back().code == kViewerPointerLeft; }); });

        dialog.MouseDown(dialog.CenterOf(kView), MouseButton::Right);
        EXPECT_EQ(std::ranges::count(reports, Report{kViewerPanned, 0}), 1);
        // With the right button held, the same point outside still counts as a pointer move.
        dialog.MoveTo(dialog.PointIn(kView, {300, 200}));
        EXPECT_EQ(reports.back(), (Report{kViewerPointer, kPointerRightHeld}));
        dialog.MouseUp(MouseButton::Right);
    });
}

} // namespace
