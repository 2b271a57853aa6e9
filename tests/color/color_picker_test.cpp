// The Color Picker as a host meets it through ShowColorDlg.

#include "color/model/space_layout.h"
#include "framework/dialog_text.h"
#include "resources/dialogs/color_picker_ids.h"
#include "resources/dialogs/intensity_detect_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

// Seven adjacent bits, 4 to 10: as many as kSpaces has rows.
constexpr long kSpaceFlags = 0x7F0;
// Six adjacent bits, 11 to 16, just above the space bits: as many as the models that the test of
// the model list walks through.
constexpr long kModelFlags = 0x1F800;
constexpr long kEverything = COLOR_SHOW_OLDCOLOR | COLOR_SHOW_NEWCOLOR | COLOR_SHOW_NAME | kSpaceFlags | kModelFlags;
// A value box is a window around an edit control, so reading its text takes two steps: Item for
// the box, then Item with this id.
constexpr int kValueEditId = 1000; // inside a value box
// The fourth box is left out, since it is enabled only in the CMYK model, which the helpers below
// do not serve.
constexpr int kBoxes[] = {IDC_PICKER_VALUE1, IDC_PICKER_VALUE2, IDC_PICKER_VALUE3};

// One row ties a space's host flag to its window and to its two menu commands, one for the space
// button's menu and one for the context menu. isCube selects the layout formula in PartsOf.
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

// Tests pick rows by position: 0 is hue, 1 brightness, 2 the wheel, 3 RGB and 6 Lab, so a new row
// belongs at the end. The CMY and CMYK rows start from (100, 160, 200), whose distances from 255
// are 155, 95 and 55, close to the 160, 100 and 60 of the other rows.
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

// Recomputes the layout from the window's present size, so that the points follow the window
// instead of being fixed. The window size stands for the client size, which holds only for a
// window without a frame.
WindowParts PartsOf(const Driver& dialog, const Space& space)
{
    const CSize size = dialog.Item(space.window).WindowRect().Size();
    const SpaceLayout layout =
        space.isCube ? ComputeCubeLayout(size.cx, size.cy) : ComputeSpaceLayout(size.cx, size.cy);
    // The right and bottom of the rectangle lie just past the area: with a left of 5 and a width
    // of 200, right is 205 and the last column 204. The edge tests below rely on it.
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

// Means a color only while the boxes show the RGB model; in another model the same texts would be
// percents or degrees. std::stoi throws on an empty text rather than giving 0.
COLORREF BoxColor(const Driver& dialog)
{
    const auto texts = BoxTexts(dialog);
    return RGB(std::stoi(texts[0]), std::stoi(texts[1]), std::stoi(texts[2]));
}

// Runs its test once for each row of kSpaces. The constructor sets up the host, so the test body
// can open the dialog at once with the row's space, the RGB model and the row's start color.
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

    // Its initializer binds it before the constructor's body runs, which already reads the row.
    const Space& space = GetParam();
    Host host;
};

// Types the color into the R, G and B boxes.
void TypeColor(const Driver& dialog, COLORREF color)
{
    // The RGB model must be chosen. The boxes are entered one after another, so the dialog passes
    // through mixed colors on the way: from (160, 20, 60) to (255, 127, 80) it goes by (255, 20,
    // 60) and (255, 127, 60).
    const int values[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    for (size_t i = 0; i < std::size(kBoxes); ++i)
        dialog.Enter(kBoxes[i], std::to_wstring(values[i]));
}

// The picture taken at the start is the reference: after each detour the start color is typed
// back, or the space chosen again, and the window must match it pixel for pixel. A marker drawn in
// a wrong place, or a remnant of an old one, would show as a difference.
TEST_P(ColorPickerSpace, FollowsTheUserAndLeavesNoTrace)
{
    // Filled inside the script, because the boxes are gone once Drive returns and the host's
    // result is checked after that.
    COLORREF chosen = 0;
    EXPECT_EQ(Drive(host, &Api::ShowColorDlg,
                    [&](Driver& dialog) {
                        // Exactly one of the seven windows may show, the row's own.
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
                        // Holds only the bar's middle column. The heights are added below, from 10
                        // pixels under the top to 30 above the bottom, so both ends stay clear of
                        // the limits.
                        const CPoint barX(parts.bar.Center().x, 0);
                        dialog.Drag(dialog.PointIn(space.window, barX + CPoint(0, parts.bar.top + 10)),
                                    dialog.PointIn(space.window, barX + CPoint(0, parts.bar.bottom - 30)));
                        const COLORREF afterBar = BoxColor(dialog);
                        EXPECT_NE(afterBar, space.start);
                        // Starts a fifth of the width left of the center and moves right by a
                        // third, so both ends lie inside: in a plane 150 wide, from -30 to +20.
                        // The height changes too, from 10 above the center to 15 below, so both
                        // axes take part.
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
                        // The way there went through the context menu and the way back goes
                        // through the space button, so both sets of commands are tried.
                        dialog.Click(IDC_PICKER_SPACE_BUTTON);
                        dialog.ClickMenuItem(space.menuCommand);
                        EXPECT_TRUE(dialog.Item(space.window).IsShown());
                        EXPECT_EQ(dialog.Capture(space.window), original);
                        EXPECT_EQ(BoxColor(dialog), space.start);

                        // Changes the color once more, so that the result cannot be mistaken for
                        // the start color that the host was given: the hue row ends at (7, 100,
                        // 60).
                        dialog.Enter(IDC_PICKER_VALUE1, L"7");
                        chosen = BoxColor(dialog);
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(host.Get(&Api::get_SelectedColor), static_cast<OLE_COLOR>(chosen));
    // The detour through the other space must not stick: the last space chosen is what the host
    // gets back.
    EXPECT_EQ(host.Get(&Api::get_ColorSpace), space.flag);
    EXPECT_EQ(host.Get(&Api::get_ColorModel), COLOR_COLORMODEL_SHOW_RGB);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(, ColorPickerSpace, testing::ValuesIn(kSpaces),
                         [](const auto& info) { return info.param.name; });

// Lists a menu from top to bottom. GetMenuItemID gives 0 for a separator and 0xFFFFFFFF for an
// item that opens a submenu; with a bad handle the count is -1 and the list stays empty.
std::vector<UINT> MenuCommands(HMENU menu)
{
    std::vector<UINT> commands;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
        commands.push_back(GetMenuItemID(menu, position));
    return commands;
}

// The space button offers the spaces that the caller shows, the default one apart from the others.
TEST(ColorPicker, TheSpaceMenuOffersTheSpacesShown)
{
    constexpr UINT kLine = 0; // a separator's id
    // Hue is set off by a line only when another space follows it; CMY and Lab, without hue, stand
    // together without one.
    const std::pair<long, std::vector<UINT>> cases[] = {
        {COLOR_COLORSPACE_SHOW_HUE, {ID_PICKER_SPACE_HUE}},
        {COLOR_COLORSPACE_SHOW_HUE | COLOR_COLORSPACE_SHOW_RGB, {ID_PICKER_SPACE_HUE, kLine, ID_PICKER_SPACE_RGB}},
        {COLOR_COLORSPACE_SHOW_CMY | COLOR_COLORSPACE_SHOW_LAB, {ID_PICKER_SPACE_CMY, ID_PICKER_SPACE_LAB}},
    };
    Host host;
    for (const auto& [spaces, commands] : cases)
    {
        host->put_UIFlags(spaces | COLOR_COLORMODEL_SHOW_RGB);
        // With no space requested, the dialog picks one itself. In these cases that is the menu's
        // first command, and the checks on commands.front() below rely on it.
        host->put_ColorSpace(0);
        Drive(host, &Api::ShowColorDlg, [&](Driver& dialog) {
            dialog.Click(IDC_PICKER_SPACE_BUTTON);
            const HMENU menu = dialog.WaitForMenu();
            EXPECT_EQ(MenuCommands(menu), commands) << spaces;

            // The items read as the dialog kernel words them, and the current space is checked.
            wchar_t text[80]{};
            GetMenuStringW(menu, commands.front(), text, std::size(text), MF_BYCOMMAND);
            // The first command is hue in two cases and CMY in the third, so two strings are
            // enough; a case that starts with another space would need its own.
            EXPECT_EQ(text, LoadDialogString(commands.front() == ID_PICKER_SPACE_HUE ? Text::PickerSpaceHue
                                                                                     : Text::PickerSpaceCmy));
            EXPECT_TRUE(GetMenuState(menu, commands.front(), MF_BYCOMMAND) & MF_CHECKED);
            // The menu has to close before the next steps, or it would take their input itself.
            dialog.Press(VK_ESCAPE);

            // From the keyboard: the button follows the model list.
            dialog.Choose(IDC_PICKER_MODEL, 0);
            dialog.Press(VK_TAB);
            EXPECT_EQ(dialog.Focus(), dialog.Item(IDC_PICKER_SPACE_BUTTON).Handle());
            dialog.Press(VK_SPACE);
            EXPECT_EQ(MenuCommands(dialog.WaitForMenu()), commands);
            dialog.Press(VK_ESCAPE);
            dialog.Cancel();
        });
    }
}

// The context menu offers every space and model that there is, whatever the caller shows.
TEST(ColorPicker, TheContextMenuOffersEverySpaceAndModel)
{
    Host host;
    host->put_UIFlags(COLOR_COLORSPACE_SHOW_HUE | COLOR_COLORSPACE_SHOW_RGB | COLOR_COLORMODEL_SHOW_RGB |
                      COLOR_COLORMODEL_SHOW_CMY);
    host->put_ColorSpace(COLOR_COLORSPACE_SHOW_RGB);
    host->put_SelectedColor(RGB(10, 20, 30));
    EXPECT_EQ(Drive(host, &Api::ShowColorDlg,
                    [&](Driver& dialog) {
                        ASSERT_TRUE(dialog.Item(IDC_PICKER_RGB_WND).IsShown());
                        dialog.Click(dialog.CenterOf(IDC_PICKER_RGB_WND), MouseButton::Right);
                        // HSB is not among the flags above. The boxes must turn to it all the
                        // same, while the model list goes on reading RGB.
                        dialog.ClickMenuItem(ID_PICKER_MODEL_HSB);
                        EXPECT_EQ(dialog.TextOf(IDC_PICKER_LABEL1), L"&H:");
                        EXPECT_EQ(dialog.TextOf(IDC_PICKER_MODEL), L"RGB");

                        // A right click on the dialog itself opens it too.
                        dialog.Click(dialog.PointIn(IDOK, {0, 0}) - CPoint(3, 3), MouseButton::Right);
                        dialog.ClickMenuItem(ID_PICKER_CONTEXT_LAB);
                        EXPECT_TRUE(dialog.Item(IDC_PICKER_LAB_WND).IsShown());
                        EXPECT_FALSE(dialog.Item(IDC_PICKER_RGB_WND).IsShown());
                        // Hue 210 degrees; saturation 20 / 30 and brightness 30 / 255, in rounded percent.
                        EXPECT_EQ(BoxTexts(dialog), (std::vector<std::wstring>{L"210", L"67", L"12"}));
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_ColorSpace), COLOR_COLORSPACE_SHOW_LAB);
    EXPECT_EQ(host.Get(&Api::get_ColorModel), COLOR_COLORMODEL_SHOW_HSB);
    // The color must not be rebuilt from the rounded boxes when the model or space changes: 12
    // percent of 255 is 30.6 and would come back as 31, not as 30.
    EXPECT_EQ(host.Get(&Api::get_SelectedColor), static_cast<OLE_COLOR>(RGB(10, 20, 30)));
}

// What the caller does not show, the dialog still reports: the space and model that it starts with.
TEST(ColorPicker, FlagsChooseWhatIsShown)
{
    // flags and requested go in; space and model are what the host must get back. window tells
    // whether the wheel window and the space button show, boxes whether the value boxes do.
    struct Case
    {
        long flags;
        long requested;
        long space, model;
        bool window, boxes;
    };
    // The first case shows no space and still reports hue; the second shows no model and still
    // reports RGB. In the third, Lab is requested but not shown, and the wheel is taken although
    // CMY is shown too.
    const Case cases[] = {
        {COLOR_SHOW_NAME | COLOR_COLORMODEL_SHOW_CMY, 0, COLOR_COLORSPACE_SHOW_HUE, COLOR_COLORMODEL_SHOW_CMY, false,
         true},
        {COLOR_COLORSPACE_SHOW_WHEEL, 0, COLOR_COLORSPACE_SHOW_WHEEL, COLOR_COLORMODEL_SHOW_RGB, true, false},
        // A space that is not shown is not taken: the first shown one is, in the order hue, RGB, brightness, wheel.
        {COLOR_COLORSPACE_SHOW_CMY | COLOR_COLORSPACE_SHOW_WHEEL, COLOR_COLORSPACE_SHOW_LAB,
         COLOR_COLORSPACE_SHOW_WHEEL, COLOR_COLORMODEL_SHOW_RGB, true, false},
    };
    Host host;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        host->put_UIFlags(c.flags);
        // One host serves all cases, so both properties are set anew each time; otherwise the
        // space and model reported by one case would be the request of the next.
        host->put_ColorSpace(c.requested);
        host->put_ColorModel(0);
        EXPECT_EQ(Drive(host, &Api::ShowColorDlg,
                        [&](Driver& dialog) {
                            EXPECT_EQ(dialog.Item(IDC_PICKER_WHEEL_WND).IsShown(), c.window);
                            EXPECT_EQ(dialog.Item(IDC_PICKER_SPACE_BUTTON).IsShown(), c.window);
                            // Hidden in every case, even in the first, where hue is the space
                            // reported.
                            EXPECT_FALSE(dialog.Item(IDC_PICKER_HUE_WND).IsShown());
                            EXPECT_EQ(dialog.Item(IDC_PICKER_VALUE1).IsShown(), c.boxes);
                            EXPECT_EQ(dialog.Item(IDC_PICKER_NAME).IsShown(), (c.flags & COLOR_SHOW_NAME) != 0);
                            EXPECT_FALSE(dialog.Item(IDC_PICKER_OLD_COLOR).IsShown());
                            dialog.Ok();
                        }),
                  0);
        EXPECT_EQ(host.Get(&Api::get_ColorSpace), c.space);
        EXPECT_EQ(host.Get(&Api::get_ColorModel), c.model);
    }
}

// Offered only some spaces, as a color button is when the dialog kernel has only those, the dialog never turns to
// the window of another.
TEST(ColorPicker, OnlySpacesThatExistAreOffered)
{
    // Only three spaces are initialized, and hue, the first in the usual order, is not among them.
    Host host(kInitRgb | kInitCmy | kInitLab);
    host->put_IntensityChannel(IDB_CHANNEL_RED);
    EXPECT_EQ(Drive(host, &Api::ShowIntensityDetectDlg,
                    [&](Driver& dialog) {
                        dialog.Click(IDC_DETECT_IN_COLOR);
                        const Driver picker = dialog.WaitForPopup();
                        EXPECT_TRUE(picker.Item(IDC_PICKER_RGB_WND).IsShown());
                        // Stronger than a hidden window: there must be no such child at all.
                        EXPECT_FALSE(GetDlgItem(picker.Window(), IDC_PICKER_HUE_WND));
                        picker.Click(picker.CenterOf(IDC_PICKER_RGB_WND), MouseButton::Right);
                        // The entry at position 1, the second of the context menu, opens the
                        // submenu of spaces.
                        const std::vector<UINT> spaces = MenuCommands(GetSubMenu(picker.WaitForMenu(), 1));
                        EXPECT_EQ(spaces, (std::vector<UINT>{ID_PICKER_CONTEXT_RGB, ID_PICKER_CONTEXT_CMY,
                                                             ID_PICKER_CONTEXT_LAB}));
                        // Closed from the inside out: the menu, the picker, then the dialog that
                        // opened it.
                        picker.Press(VK_ESCAPE);
                        picker.Cancel();
                        dialog.Cancel();
                    }),
              0);
}

// Black puts all three markers of the RGB cube on its center, and the first move chooses which one follows.
TEST(ColorPicker, TheFirstMoveChoosesAmongStackedCubeMarkers)
{
    // Each move is paired with the index of the box that may change: up for red, left and down for
    // green, right for blue. The last one runs level, not along an axis, yet it leans towards the
    // right edge, where blue has its maximum.
    const std::pair<CPoint, int> cases[] = {{{0, -40}, 0}, {{-40, 20}, 1}, {{40, 0}, 2}};
    Host host;
    host->put_UIFlags(kEverything);
    host->put_ColorSpace(COLOR_COLORSPACE_SHOW_RGB);
    host->put_ColorModel(COLOR_COLORMODEL_SHOW_RGB);
    for (const auto& [move, component] : cases)
    {
        // Each drag needs the markers stacked again, so black is put back before every opening.
        host->put_SelectedColor(RGB(0, 0, 0));
        std::vector<std::wstring> texts;
        Drive(host, &Api::ShowColorDlg, [&](Driver& dialog) {
            const CPoint center = PartsOf(dialog, kSpaces[3]).plane.Center();
            dialog.Drag(dialog.PointIn(IDC_PICKER_RGB_WND, center), dialog.PointIn(IDC_PICKER_RGB_WND, center + move));
            texts = BoxTexts(dialog);
            dialog.Cancel();
        });
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(texts[i] != L"0", i == component) << "moved by " << move.x << ", " << move.y;
    }
}

// The boxes show the color in each model, by the usual formulas in rounded percent and degrees.
TEST(ColorPicker, TheBoxesShowTheColorInEachModel)
{
    struct Model
    {
        std::vector<std::wstring> labels;
        std::vector<std::wstring> values; // none where the figures are not worked by hand
    };
    // Worked for (10, 20, 30). CMY is 255 less each channel. In CMYK, black is 1 - 30 / 255, or 88
    // percent, cyan (30 - 10) / 30, or 67, and magenta (30 - 20) / 30, or 33. In HLS, lightness is
    // the mean of 10 and 30 over 255, or 8 percent, and saturation 20 / 40. A model of three
    // channels leaves the fourth label empty and its box at 0.
    const Model models[] = {
        {{L"&R:", L"&G:", L"&B:", L""}, {L"10", L"20", L"30", L"0"}},
        {{L"&H:", L"&S:", L"&B:", L""}, {L"210", L"67", L"12", L"0"}},
        {{L"&C:", L"&M:", L"&Y:", L""}, {L"245", L"235", L"225", L"0"}},
        {{L"&C:", L"&M:", L"&Y:", L"&K:"}, {L"67", L"33", L"0", L"88"}},
        {{L"&L:", L"&a:", L"&b:", L""}, {}},
        {{L"&H:", L"&L:", L"&S:", L""}, {L"210", L"8", L"50", L"0"}},
    };
    constexpr int kCmyk = 3;
    constexpr COLORREF kCoral = RGB(255, 127, 80);
    constexpr int kLabels[] = {IDC_PICKER_LABEL1, IDC_PICKER_LABEL2, IDC_PICKER_LABEL3, IDC_PICKER_LABEL4};
    constexpr int kAllBoxes[] = {IDC_PICKER_VALUE1, IDC_PICKER_VALUE2, IDC_PICKER_VALUE3, IDC_PICKER_VALUE4};

    Host host;
    host->put_UIFlags(kEverything);
    host->put_SelectedColor(RGB(10, 20, 30));
    EXPECT_EQ(Drive(host, &Api::ShowColorDlg,
                    [&](Driver& dialog) {
                        // The index is both the entry in the model list and the row of models, so
                        // the two must keep the same order.
                        for (int index = 0; index < static_cast<int>(std::size(models)); ++index)
                        {
                            SCOPED_TRACE(index);
                            dialog.Choose(IDC_PICKER_MODEL, index);
                            std::vector<std::wstring> labels, values;
                            for (int box = 0; box < 4; ++box)
                            {
                                labels.push_back(dialog.TextOf(kLabels[box]));
                                values.push_back(dialog.Item(kAllBoxes[box]).Item(kValueEditId).GetText());
                            }
                            EXPECT_EQ(labels, models[index].labels);
                            // Lab has no values to compare, but its labels and the state of the
                            // fourth box are still checked.
                            if (!models[index].values.empty())
                            {
                                EXPECT_EQ(values, models[index].values);
                            }
                            EXPECT_EQ(dialog.Item(IDC_PICKER_VALUE4).Item(kValueEditId).IsEnabled(), index == kCmyk);
                        }
                        // Without black, 67 and 33 percent of cyan and magenta leave 84 and 171 of 255.
                        dialog.Choose(IDC_PICKER_MODEL, kCmyk);
                        // An edit takes the rounded percents of the other boxes: 255 * 0.33 is
                        // 84.15 and 255 * 0.67 is 170.85, which give 84 and 171. The exact thirds
                        // would give 85 and 170.
                        dialog.Enter(IDC_PICKER_VALUE4, L"0");
                        dialog.Choose(IDC_PICKER_MODEL, 0);
                        EXPECT_EQ(BoxTexts(dialog), (std::vector<std::wstring>{L"84", L"171", L"255"}));
                        // No name belongs to (84, 171, 255), so the field must be empty.
                        EXPECT_EQ(dialog.TextOf(IDC_PICKER_NAME), L"");

                        // A color with a name shows it, and the new swatch shows the color.
                        TypeColor(dialog, kCoral);
                        EXPECT_EQ(dialog.TextOf(IDC_PICKER_NAME), L"Coral");
                        EXPECT_EQ(dialog.CaptureCenter(IDC_PICKER_NEW_COLOR, {4, 4}).At({0, 0}), kCoral);
                        // The old swatch keeps the color that the dialog opened with, through all
                        // the edits.
                        EXPECT_EQ(dialog.CaptureCenter(IDC_PICKER_OLD_COLOR, {4, 4}).At({0, 0}), RGB(10, 20, 30));
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_SelectedColor), static_cast<OLE_COLOR>(kCoral));
    EXPECT_EQ(host.Get(&Api::get_ColorModel), COLOR_COLORMODEL_SHOW_RGB);
}

TEST(ColorPicker, AsksForHelpAsDialog54)
{
    Host host;
    host.ListenForHelp();
    host->put_UIFlags(kEverything | COLOR_SHOW_CONTEXTHELP);
    Drive(host, &Api::ShowColorDlg, [&](Driver& dialog) {
        EXPECT_TRUE(dialog.Item(IDHELP).IsShown());
        EXPECT_TRUE(dialog.Window().GetExStyle() & WS_EX_CONTEXTHELP);
        // The Help button asks about the dialog as a whole, recorded as control -1, while F1 asks
        // about the control that has the focus. The requests are compared in the order in which
        // they were made.
        dialog.Click(IDHELP);
        dialog.Choose(IDC_PICKER_MODEL, 1);
        dialog.Press(VK_F1);
        // A value box is one control to the host, though the focus is in the edit box inside it.
        dialog.Enter(IDC_PICKER_VALUE2, L"7");
        dialog.Press(VK_F1);
        dialog.Cancel();
    });
    EXPECT_EQ(host.HelpRequests(), (std::vector<HelpRequest>{{DlgFromId::ColorPicker, -1},
                                                             {DlgFromId::ColorPicker, IDC_PICKER_MODEL},
                                                             {DlgFromId::ColorPicker, IDC_PICKER_VALUE2}}));
}

// The left and right edges of the hexagon lie on the plane's first column and on the column just past it, and stand
// for the maxima of the green and blue axes.
TEST(ColorPicker, APressOnTheCubesSideEdgesGivesTheirMaxima)
{
    Host host;
    host->put_UIFlags(kEverything);
    host->put_ColorSpace(COLOR_COLORSPACE_SHOW_RGB);
    host->put_ColorModel(COLOR_COLORMODEL_SHOW_RGB);
    host->put_SelectedColor(RGB(0, 0, 0));
    Drive(host, &Api::ShowColorDlg, [&](Driver& dialog) {
        const CRect plane = PartsOf(dialog, kSpaces[3]).plane;
        // Each point comes with the index of the box that must reach its maximum. plane.right is
        // already outside the plane, so the second press also checks that this column still counts
        // as the edge.
        const std::pair<CPoint, int> edges[] = {{{plane.left, plane.Center().y - 5}, 1},
                                                {{plane.right, plane.Center().y - 5}, 2}};
        for (const auto& [point, atMaximum] : edges)
        {
            // Both presses happen in one dialog, so the second starts from the first one's color,
            // with green near 255. It must bring green back to 0: a press here sets the whole
            // color, not a single channel.
            dialog.Click(dialog.PointIn(IDC_PICKER_RGB_WND, point));
            const auto texts = BoxTexts(dialog);
            SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
            // The lower bound leaves room for pixel rounding; the upper one catches a value that
            // runs past the end of its axis.
            EXPECT_GE(std::stoi(texts[atMaximum]), 250);
            EXPECT_LE(std::stoi(texts[atMaximum]), 255);
            EXPECT_GT(std::stoi(texts[0]), 100);
            // 3 - atMaximum is the other side channel: blue (2) when green (1) is full, and green
            // when blue is.
            EXPECT_EQ(texts[3 - atMaximum], L"0");
        }
        dialog.Cancel();
    });
}

// The HSB and Lab windows reach their limits at the edges of the plane and beyond the ends of the bar.
TEST(ColorPicker, ThePlaneWindowsTakeTheirLimitsAtTheEdges)
{
    // The boxes of the HSB model, and of the Lab model: L, a and b.
    enum Channel
    {
        // The values 0, 1 and 2 index the vector from BoxTexts, so their order must follow the
        // boxes.
        kHueOrL,
        kSaturationOrA,
        kBrightnessOrB,
    };
    // One step of a case: where to press, which box to read afterwards and the text that it must
    // show.
    struct Press
    {
        enum Where
        {
            RightEdge,
            BottomEdge,
            LeftEdge,
            TopEdge,
            AboveBar,
            BelowBar,
        } where;
        Channel channel;
        const wchar_t* value;
    };
    // The hue window has saturation across, brightness upwards and hue on its bar; the brightness
    // window has hue across, saturation upwards and brightness on the bar; Lab has a, b and L.
    // Presses build on each other: BottomEdge in the hue window leaves black, from which no hue
    // can be derived, yet the bar must then still read 360 and 0. Those two name the same hue, but
    // the boxes must tell them apart.
    const std::pair<const Space*, std::vector<Press>> cases[] = {
        {&kSpaces[0],
         {{Press::RightEdge, kSaturationOrA, L"100"},
          {Press::BottomEdge, kBrightnessOrB, L"0"},
          {Press::AboveBar, kHueOrL, L"360"},
          {Press::BelowBar, kHueOrL, L"0"}}},
        {&kSpaces[1],
         {{Press::RightEdge, kHueOrL, L"360"},
          {Press::BottomEdge, kSaturationOrA, L"0"},
          {Press::AboveBar, kBrightnessOrB, L"100"},
          {Press::BelowBar, kBrightnessOrB, L"0"}}},
        {&kSpaces[6],
         {{Press::LeftEdge, kSaturationOrA, L"-128"},
          {Press::TopEdge, kBrightnessOrB, L"127"},
          {Press::AboveBar, kHueOrL, L"100"},
          {Press::BelowBar, kHueOrL, L"0"}}},
    };
    Host host;
    host->put_UIFlags(kEverything);
    host->put_ColorModel(COLOR_COLORMODEL_SHOW_HSB);
    host->put_SelectedColor(RGB(160, 100, 60));
    for (const auto& [space, presses] : cases)
    {
        host->put_ColorSpace(space->flag);
        // The expected texts are read from the boxes, so the model has to match the window: Lab
        // for the Lab window, HSB for the other two.
        host->put_ColorModel(space->window == IDC_PICKER_LAB_WND ? COLOR_COLORMODEL_SHOW_LAB
                                                                 : COLOR_COLORMODEL_SHOW_HSB);
        Drive(host, &Api::ShowColorDlg, [&](Driver& dialog) {
            const WindowParts parts = PartsOf(dialog, *space);
            const CPoint middle = parts.plane.Center();
            const CPoint bar(parts.bar.Center().x, 0);
            for (const Press& press : presses)
            {
                // where prints as its number, from 0 for RightEdge to 5 for BelowBar.
                SCOPED_TRACE(testing::Message() << space->name << ", " << press.where);
                const auto at = [&](CPoint client) { return dialog.PointIn(space->window, client); };
                switch (press.where)
                {
                case Press::RightEdge: dialog.Click(at({parts.plane.right, middle.y})); break;
                case Press::BottomEdge: dialog.Click(at({middle.x, parts.plane.bottom})); break;
                case Press::LeftEdge: dialog.Click(at({parts.plane.left, middle.y})); break;
                case Press::TopEdge: dialog.Click(at({middle.x, parts.plane.top})); break;
                // The drag has to begin on the bar, so the pointer goes down 20 pixels below its
                // top and then leaves the window upwards. The value must stop at its limit instead
                // of running on.
                case Press::AboveBar: dialog.Drag(at(bar + CPoint(0, parts.bar.top + 20)), at({bar.x, -30})); break;
                case Press::BelowBar:
                    dialog.Drag(at(bar + CPoint(0, parts.bar.top + 20)), at({bar.x, parts.bar.bottom + 40}));
                    break;
                }
                EXPECT_EQ(BoxTexts(dialog)[press.channel], press.value);
            }
            dialog.Cancel();
        });
    }

    // On the wheel, straight up is 90 degrees, and a press beside the disc changes nothing.
    host->put_ColorSpace(COLOR_COLORSPACE_SHOW_WHEEL);
    host->put_ColorModel(COLOR_COLORMODEL_SHOW_HSB);
    Drive(host, &Api::ShowColorDlg, [&](Driver& dialog) {
        const WindowParts parts = PartsOf(dialog, kSpaces[2]);
        dialog.Click(dialog.PointIn(IDC_PICKER_WHEEL_WND, parts.plane.Center() - CPoint(0, 30)));
        // All three texts are kept, so that the next press can be shown to change none of them.
        const auto pressed = BoxTexts(dialog);
        EXPECT_EQ(pressed[kHueOrL], L"90");
        // In a plane 200 wide and high, this point is about 139 pixels from the center, while a
        // disc that fits the plane has a radius of at most 100.
        dialog.Click(dialog.PointIn(IDC_PICKER_WHEEL_WND, parts.plane.TopLeft() + CPoint(2, 2)));
        EXPECT_EQ(BoxTexts(dialog), pressed);
        dialog.Cancel();
    });
}

} // namespace
