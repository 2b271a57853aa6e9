#include "color/color_list_ctrl.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kList = 100;
constexpr int kPitch = 16 + 3; // a cell and the gap after it

COLORREF ColorOf(int index)
{
    return RGB(index, 255 - index, 100);
}

std::vector<COLORREF> Colors(int count)
{
    std::vector<COLORREF> colors;
    for (int index = 0; index < count; ++index)
        colors.push_back(ColorOf(index));
    return colors;
}

int CountPixels(const Picture& picture, COLORREF color)
{
    return static_cast<int>(std::ranges::count(picture.pixels, color));
}

class ColorList : public testing::Test
{
protected:
    // A list whose client area is `width` pixels wide and `height` high.
    void Run(int width, int height, int count, const Script& script)
    {
        bench.Run(
            [&] {
                ASSERT_TRUE(list.Create(L"Colors", {10, 10, 10 + width, 10 + height}, &bench, kList));
                const CSize client = list.ClientRect().Size();
                list.Move({10, 10, 10 + 2 * width - client.cx, 10 + 2 * height - client.cy});
                list.SetColors(Colors(count));
            },
            script);
    }

    // The middle of a cell, by the layout's definition: 16-pixel cells 3 apart, centred across, from y = 1.
    static CPoint CellCenter(int index, int columns, int margin)
    {
        return {margin + kPitch * (index % columns) + 8, 1 + kPitch * (index / columns) + 8};
    }
    static CPoint CellCenter(const Driver& dialog, int index, int columns, int margin)
    {
        return dialog.PointIn(kList, CellCenter(index, columns, margin));
    }

    ControlBench bench;
    CMVColorListCtrl list;
};

TEST_F(ColorList, LaysOutItsCellsInRowsAcross)
{
    // 190 pixels hold 10 columns, (190 - 9 x 3 - 160) / 2 = 1 pixel from the left.
    Run(190, 100, 25, [&](Driver& dialog) {
        const Picture shown = dialog.Capture(kList);
        for (const int index : {0, 9, 10, 24})
            EXPECT_EQ(shown.At(CellCenter(index, 10, 1)), ColorOf(index)) << index;
        EXPECT_EQ(shown.At({0, 5}), GetSysColor(COLOR_BTNFACE));

        dialog.Click(CellCenter(dialog, 12, 10, 1));
        EXPECT_EQ(dialog.OnUiThread([&] { return list.GetSelection(); }), std::vector{12});
    });
}

TEST_F(ColorList, ANarrowListHasOneColumn)
{
    Run(12, 200, 5, [&](Driver& dialog) {
        dialog.Click(CellCenter(dialog, 2, 1, 0) - CPoint(4, 0));
        EXPECT_EQ(dialog.OnUiThread([&] { return list.GetSelection(); }), std::vector{2});
    });
}

TEST_F(ColorList, SelectingScrollsTheCellIntoView)
{
    Run(190, 60, 200, [&](Driver& dialog) {
        EXPECT_EQ(CountPixels(dialog.Capture(kList), ColorOf(150)), 0);
        dialog.OnUiThread([&] { list.SetSelection(std::vector{3, 150}); });
        EXPECT_GE(CountPixels(dialog.Capture(kList), ColorOf(150)), 12 * 12);

        dialog.OnUiThread([&] { list.SelectColor(5); });
        EXPECT_GE(CountPixels(dialog.Capture(kList), ColorOf(5)), 12 * 12);
    });
}

TEST_F(ColorList, ADropReordersTheColors)
{
    const std::vector<COLORREF> a_b_c_d = Colors(4);
    const auto reordered = [](std::initializer_list<int> order) {
        std::vector<COLORREF> colors;
        for (const int index : order)
            colors.push_back(ColorOf(index));
        return colors;
    };
    Run(190, 100, 4, [&](Driver& dialog) {
        dialog.OnUiThread([&] { list.AllowReorder(true); });
        dialog.Drag(CellCenter(dialog, 0, 10, 1), CellCenter(dialog, 3, 10, 1));
        EXPECT_EQ(dialog.OnUiThread([&] { return list.GetColors(); }), reordered({1, 2, 3, 0}));
        EXPECT_EQ(dialog.OnUiThread([&] { return list.GetSelection(); }), std::vector{3});

        dialog.OnUiThread([&] { list.SetColors(a_b_c_d); });
        dialog.Drag(CellCenter(dialog, 3, 10, 1), CellCenter(dialog, 0, 10, 1));
        EXPECT_EQ(dialog.OnUiThread([&] { return list.GetColors(); }), reordered({3, 0, 1, 2}));

        // A press and release in place neither drags nor drops.
        dialog.Click(CellCenter(dialog, 1, 10, 1));
        EXPECT_EQ(dialog.OnUiThread([&] { return list.GetColors(); }), reordered({3, 0, 1, 2}));
    });
}

// The list shows its own cursor or a copy of the parent's, and destroys neither the parent's nor a shared one.
TEST_F(ColorList, ADragLeavesOtherCursorsAlone)
{
    const UniqueHandle<HCURSOR, DestroyCursor> parentCursor(
        static_cast<HCURSOR>(CopyImage(LoadCursorW(nullptr, IDC_HAND), IMAGE_CURSOR, 0, 0, 0)));
    std::vector<HCURSOR> shown;
    int drags = 0;
    bench.MapNotify(kList, kColorListDragging, [&] {
        shown.push_back(GetCursor());
        if (drags == 1)
            list.SetDragCursor(parentCursor.Get());
    });
    bench.MapNotify(kList, kColorListDragEnded, [&] { ++drags; });

    Run(190, 100, 4, [&](Driver& dialog) {
        for (int drag = 0; drag < 2; ++drag)
            dialog.Drag(CellCenter(dialog, 0, 10, 1), CellCenter(dialog, 2, 10, 1));
        EXPECT_EQ(drags, 2);
        dialog.OnUiThread([&] {
            for (const HCURSOR cursor : {shown.front(), parentCursor.Get()})
            {
                ICONINFO info{};
                EXPECT_TRUE(GetIconInfo(cursor, &info));
                DeleteObject(info.hbmMask);
                DeleteObject(info.hbmColor);
            }
        });
        EXPECT_EQ(dialog.OnUiThread([] { return GetCursor(); }), LoadCursorW(nullptr, IDC_ARROW));
    });
}

struct ToolTipSearch
{
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK FindToolTip(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<ToolTipSearch*>(parameter);
    wchar_t name[64];
    GetClassNameW(window, name, std::size(name));
    if (GetWindow(window, GW_OWNER) == search.owner && std::wstring_view(name) == TOOLTIPS_CLASSW)
        search.found = window;
    return TRUE;
}

// The tool tip that belongs to the list.
HWND ToolTipOf(const CWnd& list)
{
    ToolTipSearch search{GetAncestor(list, GA_ROOT)}; // a popup's owner is a top-level window
    EnumThreadWindows(GetWindowThreadProcessId(list, nullptr), FindToolTip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text that the list's tool tip has now.
std::wstring ToolTipText(const CWnd& list)
{
    wchar_t text[80]{};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = list;
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageW(ToolTipOf(list), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return text;
}

TEST_F(ColorList, TellsOfTheCellUnderThePointer)
{
    int hovers = 0;
    bench.MapNotify(kList, kColorListHover, [&] { ++hovers; });
    Run(190, 100, 25, [&](Driver& dialog) {
        dialog.MoveTo(CellCenter(dialog, 2, 10, 1));
        dialog.MoveTo(CellCenter(dialog, 2, 10, 1) + CPoint(2, 2));
        EXPECT_EQ(hovers, 1);
        EXPECT_EQ(dialog.OnUiThread([&] { return ToolTipText(list); }), L"RGB: 2, 253, 100");
        dialog.MoveTo(CellCenter(dialog, 8, 10, 1));
        EXPECT_EQ(hovers, 2);
        EXPECT_EQ(dialog.OnUiThread([&] { return ToolTipText(list); }), L"RGB: 8, 247, 100");
    });
}

TEST_F(ColorList, ShowsNoTipWhereThereIsNoCell)
{
    Run(190, 100, 25, [&](Driver& dialog) {
        const auto tipShown = [&] { return dialog.OnUiThread([&] { return IsWindowVisible(ToolTipOf(list)) != 0; }); };
        const CPoint noCell = CellCenter(dialog, 28, 10, 1); // the third row holds five colours
        // The tip's delay is as short as the timer that Settle waits for and began first, so it would be up by then.
        for (const CPoint from : {dialog.PointIn(kList, {-5, -5}), CellCenter(dialog, 2, 10, 1)})
        {
            dialog.MoveTo(from);
            dialog.MoveTo(noCell);
            dialog.Settle();
            EXPECT_FALSE(tipShown());
        }
        dialog.MoveTo(CellCenter(dialog, 3, 10, 1));
        dialog.WaitUntil("the tip shows", tipShown);
        EXPECT_EQ(dialog.OnUiThread([&] { return ToolTipText(list); }), L"RGB: 3, 252, 100");
        dialog.MoveTo(noCell);
        dialog.WaitUntil("the tip goes", [&] { return !tipShown(); });
    });
}

TEST_F(ColorList, SelectsSeveralCellsWithCtrlAndShift)
{
    int reports = 0;
    bench.MapNotify(kList, kColorListSelChanged, [&] { ++reports; });
    Run(190, 100, 25, [&](Driver& dialog) {
        const auto selection = [&] { return dialog.OnUiThread([&] { return list.GetSelection(); }); };
        // The pointer is there first: under Wine, moving it lets go of the keys held.
        const auto press = [&](int index, WORD key) {
            const CPoint cell = CellCenter(dialog, index, 10, 1);
            dialog.MoveTo(cell);
            if (key)
                dialog.KeyDown(key);
            dialog.Click(cell);
            if (key)
                dialog.KeyUp(key);
        };
        press(7, 0);
        press(4, VK_SHIFT);
        EXPECT_EQ(selection(), (std::vector{7, 6, 5, 4}));
        press(12, VK_SHIFT); // more than one is selected: nothing changes
        EXPECT_EQ(selection(), (std::vector{7, 6, 5, 4}));
        press(20, VK_CONTROL);
        press(5, VK_CONTROL);
        EXPECT_EQ(selection(), (std::vector{7, 6, 5, 4, 20}));

        // A first plain press on a selected cell keeps the selection, so that all of it can be dragged; a second one
        // selects that cell alone.
        press(6, 0);
        EXPECT_EQ(selection(), (std::vector{7, 6, 5, 4, 20}));
        press(6, 0);
        EXPECT_EQ(selection(), std::vector{6});
        EXPECT_EQ(reports, 7);

        dialog.OnUiThread([&] { list.EnableMultiSelect(false); });
        press(9, VK_CONTROL);
        EXPECT_EQ(selection(), std::vector{9});
    });
}

} // namespace
