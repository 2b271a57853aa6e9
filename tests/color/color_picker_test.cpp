// The Color Picker as a host meets it through ShowColorDlg.

#include "color/model/space_layout.h"
#include "resources/dialogs/color_picker_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

constexpr long kSpaceFlags = 0x7F0;
constexpr long kModelFlags = 0x1F800;
constexpr long kEverything = COLOR_SHOW_OLDCOLOR | COLOR_SHOW_NEWCOLOR | COLOR_SHOW_NAME | kSpaceFlags | kModelFlags;
constexpr int kValueEditId = 1000; // inside a value box
constexpr int kBoxes[] = {IDC_PICKER_VALUE1, IDC_PICKER_VALUE2, IDC_PICKER_VALUE3};

struct Space
{
    const char* name;
    long flag;
    int window;
    UINT menuCommand;
    UINT contextCommand;
    bool isCube;
    COLORREF start; // a color whose markers all lie well inside
};

const Space kSpaces[] = {
    {"HsbHue", COLOR_COLORSPACE_SHOW_HUE, IDC_PICKER_HUE_WND, ID_PICKER_SPACE_HUE, ID_PICKER_CONTEXT_HUE, false,
     RGB(160, 100, 60)},
    {"HsbBrightness", COLOR_COLORSPACE_SHOW_BRIGHTNESS, IDC_PICKER_BRIGHTNESS_WND, ID_PICKER_SPACE_BRIGHTNESS,
     ID_PICKER_CONTEXT_BRIGHTNESS, false, RGB(160, 100, 60)},
    {"HsbWheel", COLOR_COLORSPACE_SHOW_WHEEL, IDC_PICKER_WHEEL_WND, ID_PICKER_SPACE_WHEEL, ID_PICKER_CONTEXT_WHEEL,
     false, RGB(160, 100, 60)},
    {"Rgb", COLOR_COLORSPACE_SHOW_RGB, IDC_PICKER_RGB_WND, ID_PICKER_SPACE_RGB, ID_PICKER_CONTEXT_RGB, true,
     RGB(160, 100, 60)},
    {"Cmy", COLOR_COLORSPACE_SHOW_CMY, IDC_PICKER_CMY_WND, ID_PICKER_SPACE_CMY, ID_PICKER_CONTEXT_CMY, true,
     RGB(100, 160, 200)},
    {"Cmyk", COLOR_COLORSPACE_SHOW_CMYK, IDC_PICKER_CMYK_WND, ID_PICKER_SPACE_CMYK, ID_PICKER_CONTEXT_CMYK, true,
     RGB(100, 160, 200)},
    {"Lab", COLOR_COLORSPACE_SHOW_LAB, IDC_PICKER_LAB_WND, ID_PICKER_SPACE_LAB, ID_PICKER_CONTEXT_LAB, false,
     RGB(160, 100, 60)},
};

// Where a window has its plane and bar, in its client coordinates.
struct WindowParts
{
    CRect plane;
    CRect bar;
};

WindowParts PartsOf(const Driver& dialog, const Space& space)
{
    const CSize size = dialog.Item(space.window).WindowRect().Size();
    const SpaceLayout layout =
        space.isCube ? ComputeCubeLayout(size.cx, size.cy) : ComputeSpaceLayout(size.cx, size.cy);
    const CRect plane({layout.origin.x, layout.origin.y}, CSize(layout.planeWidth, layout.planeHeight));
    return {plane, CRect({plane.right + layout.gap, plane.top}, CSize(layout.barWidth, layout.barHeight))};
}

std::vector<std::wstring> BoxTexts(const Driver& dialog)
{
    std::vector<std::wstring> texts;
    for (const int box : kBoxes)
        texts.push_back(dialog.Item(box).Item(kValueEditId).GetText());
    return texts;
}

COLORREF BoxColor(const Driver& dialog)
{
    const auto texts = BoxTexts(dialog);
    return RGB(std::stoi(texts[0]), std::stoi(texts[1]), std::stoi(texts[2]));
}

class ColorPickerSpace : public testing::TestWithParam<Space>
{
protected:
    ColorPickerSpace()
    {
        host->put_UIFlags(kEverything);
        host->put_ColorSpace(space.flag);
        host->put_ColorModel(COLOR_COLORMODEL_SHOW_RGB);
        host->put_SelectedColor(space.start);
    }

    const Space& space = GetParam();
    Host host;
};

// Types the color into the R, G and B boxes.
void TypeColor(const Driver& dialog, COLORREF color)
{
    const int values[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    for (size_t i = 0; i < std::size(kBoxes); ++i)
        dialog.Enter(kBoxes[i], std::to_wstring(values[i]));
}

TEST_P(ColorPickerSpace, FollowsTheUserAndLeavesNoTrace)
{
    COLORREF chosen = 0;
    EXPECT_EQ(Drive(host, &Api::ShowColorDlg,
                    [&](Driver& dialog) {
                        for (const Space& other : kSpaces)
                            EXPECT_EQ(dialog.Item(other.window).IsShown(), other.window == space.window) << other.name;
                        EXPECT_EQ(BoxColor(dialog), space.start);
                        const Picture original = dialog.Capture(space.window);
                        dialog.Screenshot(std::string("color_picker_") + space.name);

                        // A typed value moves the markers, and typing the old one back restores the picture.
                        dialog.Enter(IDC_PICKER_VALUE2, L"20");
                        EXPECT_NE(dialog.Capture(space.window), original);
                        TypeColor(dialog, space.start);
                        EXPECT_EQ(dialog.Capture(space.window), original);

                        // A drag on the bar, and one on the plane, change the color.
                        const WindowParts parts = PartsOf(dialog, space);
                        const CPoint barX(parts.bar.Center().x, 0);
                        dialog.Drag(dialog.PointIn(space.window, barX + CPoint(0, parts.bar.top + 10)),
                                    dialog.PointIn(space.window, barX + CPoint(0, parts.bar.bottom - 30)));
                        const COLORREF afterBar = BoxColor(dialog);
                        EXPECT_NE(afterBar, space.start);
                        const CPoint planeFrom = parts.plane.Center() + CPoint(-parts.plane.Width() / 5, -10);
                        dialog.Drag(dialog.PointIn(space.window, planeFrom),
                                    dialog.PointIn(space.window, planeFrom + CPoint(parts.plane.Width() / 3, 25)));
                        EXPECT_NE(BoxColor(dialog), afterBar);
                        TypeColor(dialog, space.start);
                        EXPECT_EQ(dialog.Capture(space.window), original);

                        // Another space and back; the context menu covers the window meanwhile.
                        const Space& other = space.window == kSpaces[0].window ? kSpaces[1] : kSpaces[0];
                        dialog.Click(dialog.PointIn(space.window, parts.plane.TopLeft() + CPoint(2, 2)),
                                     MouseButton::Right);
                        dialog.ClickMenuItem(other.contextCommand);
                        EXPECT_TRUE(dialog.Item(other.window).IsShown());
                        EXPECT_FALSE(dialog.Item(space.window).IsShown());
                        dialog.Click(IDC_PICKER_SPACE_BUTTON);
                        dialog.ClickMenuItem(space.menuCommand);
                        EXPECT_TRUE(dialog.Item(space.window).IsShown());
                        EXPECT_EQ(dialog.Capture(space.window), original);
                        EXPECT_EQ(BoxColor(dialog), space.start);

                        dialog.Enter(IDC_PICKER_VALUE1, L"7");
                        chosen = BoxColor(dialog);
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(host.Get(&Api::get_SelectedColor), static_cast<OLE_COLOR>(chosen));
    EXPECT_EQ(host.Get(&Api::get_ColorSpace), space.flag);
    EXPECT_EQ(host.Get(&Api::get_ColorModel), COLOR_COLORMODEL_SHOW_RGB);
}

INSTANTIATE_TEST_SUITE_P(, ColorPickerSpace, testing::ValuesIn(kSpaces),
                         [](const auto& info) { return info.param.name; });

} // namespace
