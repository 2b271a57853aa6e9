/*
 * Drives a curve editor in a test window with mouse input and with direct calls on the UI thread,
 * then compares the points it ends up with. The fixture's handlers count change notifications and
 * keep the latest notification, so a test can check both the points and what the owner was told.
 * Run builds the window, binds the editor and zeroes the count before the script starts. Positions
 * are plot coordinates with the origin at the bottom left, equal to the editor's own units until a
 * test changes the range.
 */
#include "framework/controls/curve_ctrl.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<CurvePoint>;

constexpr int kCurve = 100;

// A square window of 166 pixels leaves a plot of 160 with room for the points on its edges. With a range of 161 the
// user's units are the plot's pixels.
constexpr int kSide = 166;
constexpr int kExtent = 160;
constexpr int kRange = kExtent + 1;
const Points kDiagonal{{0, 0}, {kExtent, kExtent}};

CPoint HotSpot(HCURSOR cursor)
{
    // GetIconInfo hands over copies of the cursor's bitmaps, which the caller must delete. A
    // monochrome cursor has no colour bitmap, hence the check before the second delete.
    ICONINFO info{};
    if (!cursor || !GetIconInfo(cursor, &info))
        return {-1, -1};
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

class CurveEditor : public testing::Test
{
protected:
    CurveEditor()
    {
        bench.MapNotify(kCurve, kCurveNotifyChanged, [this](NMHDR& header) {
            ++changes;
            // The notification is copied, so a test can still read it after the handler has
            // returned. The cast relies on the header being the first part of the larger
            // structure.
            last = reinterpret_cast<CurveCtrlNotify&>(header);
        });
        // Pointer moves refresh the copy but leave the change count alone.
        bench.MapNotify(kCurve, kCurveNotifyPointerMoved,
                        [this](NMHDR& header) { last = reinterpret_cast<CurveCtrlNotify&>(header); });
    }

    void Run(const Script& script)
    {
        bench.Run(
            [this] {
                // A static control passes mouse input through to its parent unless it has
                // SS_NOTIFY, so the style is needed for clicks to arrive here.
                placeholder.CreateEx(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                                     {10, 10, 10 + kSide, 10 + kSide}, bench, kCurve);
                editor.SetRange(kRange);
                bench.Bind(kCurve, editor);
                // Whatever was counted during set-up is dropped, so tests can compare with
                // absolute counts.
                changes = 0;
            },
            script);
    }

    // Where a point of the plot is on the screen.
    static CPoint At(const Driver& dialog, CurvePoint point)
    {
        // Rows grow downwards but levels grow upwards, so the level is subtracted: {0, 0} lies at
        // (3, 163) in the window and {160, 160} at (163, 3).
        return dialog.PointIn(kCurve, {3 + point.x, 3 + kExtent - point.y});
    }

    Points PointsNow(const Driver& dialog) const
    {
        return dialog.OnUiThread([&] { return editor.GetCurvePoints(); });
    }

    ControlBench bench;
    CWnd placeholder;
    CMVCurveCtrl editor;
    int changes = 0;
    CurveCtrlNotify last{};
};

TEST_F(CurveEditor, TheMouseAddsMovesAndRemovesPoints)
{
    Run([&](Driver& dialog) {
        EXPECT_EQ(PointsNow(dialog), kDiagonal);

        dialog.Click(At(dialog, {40, 100}));
        EXPECT_EQ(PointsNow(dialog), (Points{{0, 0}, {40, 100}, {kExtent, kExtent}}));
        EXPECT_EQ(changes, 1);

        // A column holds one point.
        dialog.Click(At(dialog, {40, 20}));
        EXPECT_EQ(PointsNow(dialog), (Points{{0, 0}, {40, 100}, {kExtent, kExtent}}));
        EXPECT_EQ(changes, 1);

        // The whole drag, from press to release, adds one to the count.
        dialog.Drag(At(dialog, {40, 100}), At(dialog, {80, 50}));
        EXPECT_EQ(PointsNow(dialog), (Points{{0, 0}, {80, 50}, {kExtent, kExtent}}));
        EXPECT_EQ(changes, 2);

        // An end point only goes up and down.
        dialog.Drag(At(dialog, {0, 0}), At(dialog, {30, 70}));
        dialog.Drag(At(dialog, {kExtent, kExtent}), At(dialog, {120, -40}));
        // The end points ignore the pointer's column, so the first lands on {0, 70} and not {30,
        // 70}. Heights are held to the plot, so the drop at -40 ends at 0.
        EXPECT_EQ(PointsNow(dialog), (Points{{0, 70}, {80, 50}, {kExtent, 0}}));

        // An inner point stays off the end points' columns, however far the pointer goes.
        dialog.Drag(At(dialog, {80, 50}), At(dialog, {-60, 50}));
        // The column is read back because the test only requires it to lie between 0 and 80. The
        // next drag also has to start exactly on the point to take hold of it.
        const int left = PointsNow(dialog)[1].x;
        EXPECT_GT(left, 0);
        EXPECT_LT(left, 80);
        dialog.Drag(At(dialog, {left, 50}), At(dialog, {kExtent + 60, 50}));
        EXPECT_LT(PointsNow(dialog)[1].x, kExtent);
        EXPECT_GT(PointsNow(dialog)[1].x, left);
        EXPECT_EQ(PointsNow(dialog).size(), 3u);

        // Only a plain right click on an inner point removes it.
        const CurvePoint inner = PointsNow(dialog)[1];
        changes = 0;
        // The pointer goes there first: Wine takes the modifier keys from the display's state when it moves.
        for (const WORD held : {VK_SHIFT, VK_CONTROL})
        {
            dialog.MoveTo(At(dialog, inner));
            dialog.KeyDown(held);
            dialog.Click(At(dialog, inner), MouseButton::Right);
            dialog.KeyUp(held);
        }
        // With the left button held down a right click must not remove the point either. The press
        // is at {1, 1}, outside the plot, so that it adds no point itself.
        dialog.MouseDown(dialog.PointIn(kCurve, {1, 1}));
        dialog.Click(At(dialog, inner), MouseButton::Right);
        dialog.MouseUp();
        dialog.Click(At(dialog, {0, 70}), MouseButton::Right);
        dialog.Click(At(dialog, {kExtent, 0}), MouseButton::Right);
        EXPECT_EQ(PointsNow(dialog).size(), 3u);
        EXPECT_EQ(changes, 0);
        // The same click without a key or a second button does remove the point, which shows that
        // the earlier clicks were refused and had not simply missed it.
        dialog.Click(At(dialog, inner), MouseButton::Right);
        EXPECT_EQ(PointsNow(dialog), (Points{{0, 70}, {kExtent, 0}}));
        EXPECT_EQ(changes, 1);
    });
}

TEST_F(CurveEditor, ThirtyTwoPointsFillIt)
{
    Run([&](Driver& dialog) {
        // The cursors are told apart by their hot spots.
        const CPoint addCursor(8, 8);
        const CPoint moveCursor(9, 9);
        // GetCursor answers for the calling thread, so it has to run on the thread that owns the
        // window.
        const auto cursor = [&] { return dialog.OnUiThread([] { return HotSpot(GetCursor()); }); };
        dialog.MoveTo(At(dialog, {kExtent, kExtent}));
        EXPECT_EQ(cursor(), moveCursor);

        // Columns 5 to 150 in steps of 5 give 30 points, which makes 32 with the two end points.
        for (int x = 5; x <= 150; x += 5)
        {
            dialog.MoveTo(At(dialog, {x, 80}));
            EXPECT_EQ(cursor(), addCursor) << x;
            dialog.Click(At(dialog, {x, 80}));
        }
        ASSERT_EQ(PointsNow(dialog).size(), 32u);

        // Column 153 is free, so only the full curve can explain the plain arrow and the click
        // that adds nothing.
        dialog.MoveTo(At(dialog, {153, 40}));
        EXPECT_EQ(cursor(), HotSpot(LoadCursorW(nullptr, IDC_ARROW)));
        dialog.Click(At(dialog, {153, 40}));
        EXPECT_EQ(PointsNow(dialog).size(), 32u);
    });
}

TEST_F(CurveEditor, PointsFromTheOwnerAreCheckedAndKeptToThePixels)
{
    Run([&](Driver& dialog) {
        Points tooMany{{0, 0}};
        // The loop adds one point less than the maximum; with the first and last points the list
        // is exactly one too long, while its columns still rise from 0 to the last one.
        for (int x = 1; x < kMaxCurvePoints; ++x)
            tooMany.push_back({x, x});
        tooMany.push_back({kExtent, 0});
        // Each list breaks one rule: a single point, too many points, a first point off column 0,
        // a last point off column 160, a level of 161, and two points in the last column.
        const Points refused[] = {
            {{0, 5}},
            tooMany,
            {{1, 5}, {kExtent, 5}},
            {{0, 5}, {kExtent - 1, 5}},
            {{0, 5}, {70, kExtent + 1}, {kExtent, 5}},
            // Moving the second apart would take it past the last column.
            {{0, 5}, {kExtent, 5}, {kExtent, 9}},
        };
        dialog.OnUiThread([&] {
            for (const Points& points : refused)
            {
                const int before = changes;
                // Bad points do not make the call fail. The mode is taken, the diagonal replaces
                // the points, and the owner is notified once.
                EXPECT_TRUE(editor.SetCurveMode({CurveMode::Segments, 1, points})) << &points - refused;
                EXPECT_EQ(editor.GetCurvePoints(), kDiagonal) << &points - refused;
                EXPECT_EQ(changes, before + 1);
            }

            EXPECT_TRUE(editor.SetCurveMode({CurveMode::Smooth, 1, {{0, 0}, {50, 10}, {50, 20}, {kExtent, 7}}}));
            // Two points may not share a column, so the second one at 50 moves to 51.
            EXPECT_EQ(editor.GetCurvePoints(), (Points{{0, 0}, {50, 10}, {51, 20}, {kExtent, 7}}));
            EXPECT_EQ(last.mode, CurveMode::Smooth);

            const int before = changes;
            // An unknown mode, unlike bad points, is refused outright: the call returns false, the
            // points stay and no notification is sent.
            for (const CurveMode unknown : {CurveMode{0}, CurveMode{5}})
                EXPECT_FALSE(editor.SetCurveMode({unknown, 1, kDiagonal}));
            EXPECT_EQ(editor.GetCurvePoints(), (Points{{0, 0}, {50, 10}, {51, 20}, {kExtent, 7}}));
            EXPECT_EQ(changes, before);

            EXPECT_TRUE(editor.SetCurveMode({CurveMode::Logarithmic, 40, {{0, 9}, {3, 3}, {kExtent, 9}}}));
            // The logarithmic mode works from its factor: the points passed with it are dropped
            // for the diagonal, and there is nothing to flip.
            EXPECT_EQ(editor.GetCurvePoints(), kDiagonal);
            EXPECT_EQ(editor.GetFactor(), 40);
            EXPECT_FALSE(editor.FlipCurve(CurveFlip::UpsideDown));

            // 256 levels over 160 pixels: to the nearest pixel, and back rounded down.
            editor.SetRange(256);
            EXPECT_TRUE(editor.SetCurveMode({CurveMode::Smooth, 1, {{0, 0}, {128, 64}, {255, 255}}}));
            // Level 128 becomes pixel 128 x 160 / 255 = 80.3, so 80, and comes back as 80 x 255 /
            // 160 = 127.5, so 127. In the same way 64 becomes pixel 40 and comes back as 63.
            EXPECT_EQ(editor.GetCurvePoints(), (Points{{0, 0}, {127, 63}, {255, 255}}));
            EXPECT_TRUE(editor.SetCurveMode({CurveMode::Exponential, -3, {}}));
            EXPECT_EQ(editor.GetCurvePoints(), (Points{{0, 0}, {255, 255}}));
        });
    });
}

TEST_F(CurveEditor, FlipsTurnThePoints)
{
    Run([&](Driver& dialog) {
        dialog.OnUiThread([&] {
            editor.SetCurveMode({CurveMode::Segments, 1, {{0, 0}, {40, 100}, {kExtent, kExtent}}});
            EXPECT_TRUE(editor.FlipCurve(CurveFlip::UpsideDown));
            // Each level y becomes 160 - y, so the inner point's 100 turns into 60.
            EXPECT_EQ(editor.GetCurvePoints(), (Points{{0, kExtent}, {40, 60}, {kExtent, 0}}));
            EXPECT_TRUE(editor.FlipCurve(CurveFlip::LeftToRight));
            // Each column x becomes 160 - x, and the order is reversed too, so that the columns
            // still rise.
            EXPECT_EQ(editor.GetCurvePoints(), (Points{{0, 0}, {120, 60}, {kExtent, kExtent}}));
            const int before = changes;
            EXPECT_TRUE(editor.FlipCurve(CurveFlip::Both));
            // Turning both ways undoes the two single flips, and it counts as one change, not two.
            EXPECT_EQ(editor.GetCurvePoints(), (Points{{0, 0}, {40, 100}, {kExtent, kExtent}}));
            EXPECT_EQ(changes, before + 1);
        });
    });
}

TEST_F(CurveEditor, ThePointerIsReportedOverThePlotInEveryMode)
{
    Run([&](Driver& dialog) {
        for (const CurveMode mode : {CurveMode::Smooth, CurveMode::Exponential})
        {
            dialog.OnUiThread([&] { editor.SetCurveMode({mode, 1, kDiagonal}); });
            dialog.MoveTo(At(dialog, {30, 70}));
            EXPECT_EQ(last.mode, mode);
            // The reported level is one below the one that At aims for: 69 for 70.
            EXPECT_EQ(last.pointer, CPoint(30, 69));
            EXPECT_EQ(dialog.OnUiThread([&] { return editor.GetPointerPosition(); }), CPoint(30, 69));
        }
        // Outside the plot it keeps the last position.
        dialog.MoveTo(dialog.PointIn(kCurve, {1, 1}));
        EXPECT_EQ(dialog.OnUiThread([&] { return editor.GetPointerPosition(); }), CPoint(30, 69));
    });
}

TEST_F(CurveEditor, ACurveAboveThePlotIsDrawnOnItsTopRow)
{
    Run([&](Driver& dialog) {
        constexpr COLORREF kRed = RGB(255, 0, 0);
        dialog.OnUiThread([&] {
            // The call returns the colour it replaces, so a new editor draws its curve in white.
            EXPECT_EQ(editor.SetCurveColor(kRed), RGB(255, 255, 255));
            // A smooth curve through these overshoots the top between the first two.
            editor.SetCurveMode({CurveMode::Smooth, 1, {{0, 0}, {20, kExtent}, {kExtent, 0}}});
        });
        const Picture picture = dialog.Capture(kCurve);
        const auto redIn = [&](int row) {
            int count = 0;
            for (int x = 0; x < kSide; ++x)
                count += picture.At({x, row}) == kRed;
            return count;
        };
        // The highest level that the curve is drawn at, one below the plot's height, is the window's fifth row.
        EXPECT_GT(redIn(4), 10);
        for (const int row : {0, 1, 2, 3})
            EXPECT_EQ(redIn(row), 0) << row;
    });
}

} // namespace
