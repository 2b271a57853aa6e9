// Intensity Detect, with its two color buttons and the Color Picker that they open.

#include "resources/dialogs/color_picker_ids.h"
#include "resources/dialogs/intensity_detect_ids.h"
#include "resources/framework_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

constexpr long kPreviewAndApply = INTENSITYDETECT_AUTOPROCESS | INTENSITYDETECT_SHOW_PREVIEW;
// A strong red and a strong blue, easy to tell from each other and from the button face that a
// swatch shows while its button is disabled.
constexpr COLORREF kIn = RGB(250, 10, 10);
constexpr COLORREF kOut = RGB(10, 10, 250);

bool IsChecked(const Driver& dialog, int id)
{
    return dialog.Item(id).Send(BM_GETCHECK) == BST_CHECKED;
}

// Gives the palette of an image as plain colours in entry order, so a position in the result is
// also the number of a cell in the Color Picker's list. The GDI palette is made just for this and
// is deleted once its entries are copied.
std::vector<COLORREF> PaletteOf(const BitmapRecord& image)
{
    const HPALETTE palette = CreateBitmapPalette(&image);
    // Without a buffer GetPaletteEntries returns the number of entries, which sizes the vector for
    // the second call.
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    GetPaletteEntries(palette, 0, entries.size(), entries.data());
    DeleteObject(palette);
    std::vector<COLORREF> colors;
    for (const PALETTEENTRY& entry : entries)
        colors.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    return colors;
}

// The entry at the least distance, the first of equals.
COLORREF Nearest(const std::vector<COLORREF>& palette, COLORREF color)
{
    // Squared distances sort like real ones, so no root is taken. From RGB(250, 10, 10) to
    // RGB(255, 0, 0) it is 25 + 100 + 100 = 225. The differences are ints and may be negative
    // before squaring.
    const auto distance = [&](COLORREF entry) {
        const int r = GetRValue(entry) - GetRValue(color);
        const int g = GetGValue(entry) - GetGValue(color);
        const int b = GetBValue(entry) - GetBValue(color);
        return r * r + g * g + b * b;
    };
    // The palette must hold at least one entry, since the result is read through the iterator.
    return *std::ranges::min_element(palette, {}, distance);
}

// The middle of the swatch of a color button, as the screen shows it.
COLORREF SwatchColor(const Driver& dialog, int id)
{
    const Picture picture = dialog.Capture(id);
    return picture.At({picture.size.cx / 2, picture.size.cy / 2});
}

// Sets the image and both colours but no channel. The colour buttons are enabled only when the
// dialog works by colour channel, so a test that needs them sets a channel first or chooses entry
// 1 of the channel list.
class IntensityDetect : public testing::Test
{
protected:
    IntensityDetect()
    {
        host.Share(MakePicture());
        host->put_UIFlags(kPreviewAndApply);
        host->put_InColor(kIn);
        host->put_OutColor(kOut);
    }

    Host host;
};

TEST_F(IntensityDetect, TakesOnlyValuesThatItKnows)
{
    struct Case
    {
        short low, high;
        long channel;
        const wchar_t* lowText;
        const wchar_t* highText;
        bool green;
        bool byColor;
    };
    // The low values 300 and -1 are both out of range and both come in as 0, so 300 is not pulled
    // to the nearer end as a typed number would be. Green is accepted as a channel; red and green
    // together are not, and the dialog then starts with the master channel.
    const Case cases[] = {
        {300, 255, IDB_CHANNEL_GREEN, L"0", L"255", true, true},
        {-1, 17, IDB_CHANNEL_RED | IDB_CHANNEL_GREEN, L"0", L"17", false, false},
    };
    for (const Case& c : cases)
    {
        // Names the failing case by its low value, which differs between the two.
        SCOPED_TRACE(c.low);
        host->put_Low(c.low);
        host->put_High(c.high);
        host->put_IntensityChannel(c.channel);
        EXPECT_EQ(Drive(host, &Api::ShowIntensityDetectDlg,
                        [&](Driver& dialog) {
                            EXPECT_EQ(dialog.TextOf(IDC_DETECT_LOW_EDIT), c.lowText);
                            EXPECT_EQ(dialog.TextOf(IDC_DETECT_HIGH_EDIT), c.highText);
                            EXPECT_EQ(dialog.Item(IDC_DETECT_HIGH_SLIDER).Send(TBM_GETPOS), c.high);
                            EXPECT_EQ(IsChecked(dialog, IDC_DETECT_GREEN), c.green);
                            EXPECT_EQ(dialog.Item(IDC_DETECT_CHANNEL).Send(CB_GETCURSEL), c.byColor ? 1 : 0);
                            EXPECT_EQ(dialog.Item(IDC_DETECT_RED).IsEnabled(), c.byColor);
                            EXPECT_EQ(dialog.Item(IDC_DETECT_IN_COLOR).IsEnabled(), c.byColor);
                            // With the master channel the button is disabled and its swatch takes
                            // the colour of the button face, although the host's colour is still
                            // set.
                            EXPECT_EQ(SwatchColor(dialog, IDC_DETECT_IN_COLOR),
                                      c.byColor ? kIn : GetSysColor(COLOR_BTNFACE));
                            dialog.Ok();
                        }),
                  0);
        EXPECT_EQ(host.Get(&Api::get_Low), 0);
        // The master channel replaces the combination that was not accepted. The braces make it a
        // long, the type of the other branch and of the property.
        EXPECT_EQ(host.Get(&Api::get_IntensityChannel), c.byColor ? c.channel : long{IDB_CHANNEL_MASTER});
    }
}

TEST_F(IntensityDetect, OkAppliesWhatThePreviewShows)
{
    ImageOwner expected(MakePicture());
    const long channels = IDB_CHANNEL_RED | IDB_CHANNEL_BLUE;
    // The expected image comes from a direct library call with the values that the callback below
    // enters in the dialog.
    DetectIntensity(expected.Image().Get(), 40, 255, kIn, kOut, channels);
    Picture preview;

    EXPECT_EQ(Drive(host, &Api::ShowIntensityDetectDlg,
                    [&](Driver& dialog) {
                        dialog.Screenshot("intensity_detect");
                        // Out of range, a number counts only when the box is left, and then as the nearer end.
                        dialog.Enter(IDC_DETECT_HIGH_EDIT, L"300");
                        // The typing passes through 3 and 30, which are in range, and the slider
                        // stays at 30 because 300 is not.
                        EXPECT_EQ(dialog.Item(IDC_DETECT_HIGH_SLIDER).Send(TBM_GETPOS), 30);
                        dialog.Press(VK_TAB);
                        EXPECT_EQ(dialog.TextOf(IDC_DETECT_HIGH_EDIT), L"255");
                        EXPECT_EQ(dialog.Item(IDC_DETECT_HIGH_SLIDER).Send(TBM_GETPOS), 255);
                        dialog.Enter(IDC_DETECT_LOW_EDIT, L"40");

                        // Entry 1 is the choice by colour, which enables the channel boxes. Red
                        // and blue start unchecked, so one click each gives the combination in
                        // channels.
                        dialog.Choose(IDC_DETECT_CHANNEL, 1);
                        dialog.Click(IDC_DETECT_RED);
                        dialog.Click(IDC_DETECT_BLUE);
                        dialog.WaitForPreview();
                        // The preview has to be captured while the dialog is open, so it is stored
                        // outside the callback and compared with the host's image later.
                        preview = dialog.CaptureCenter(IDC_PREVIEW_VIEWER);
                        dialog.Screenshot("intensity_detect_colors");
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Get(&Api::get_Low), 40);
    EXPECT_EQ(host.Get(&Api::get_High), 255);
    EXPECT_EQ(host.Get(&Api::get_IntensityChannel), channels);
    EXPECT_EQ(Shown(host.Image()), preview);
    EXPECT_EQ(Bytes(host.Image()), Bytes(*expected.Image().Get()));
    // Previews do not touch the host's image: one change is counted, the one made by OK.
    EXPECT_EQ(host.ChangeCount(), 1);
}

TEST_F(IntensityDetect, AColorButtonOpensTheColorPicker)
{
    // Without a colour channel the two colour buttons would be disabled and the clicks would open
    // nothing.
    host->put_IntensityChannel(IDB_CHANNEL_RED);
    constexpr COLORREF kTyped = RGB(30, 200, 90);
    EXPECT_EQ(Drive(host, &Api::ShowIntensityDetectDlg,
                    [&](Driver& dialog) {
                        dialog.Click(IDC_DETECT_OUT_COLOR);
                        const Driver cancelled = dialog.WaitForPopup();
                        // Cancelling the picker must leave the swatch at the colour it had.
                        cancelled.Cancel();
                        EXPECT_EQ(SwatchColor(dialog, IDC_DETECT_OUT_COLOR), kOut);

                        dialog.Click(IDC_DETECT_IN_COLOR);
                        const Driver picker = dialog.WaitForPopup();
                        EXPECT_TRUE(picker.Item(IDC_PICKER_HUE_WND).IsShown());
                        const int values[] = {GetRValue(kTyped), GetGValue(kTyped), GetBValue(kTyped)};
                        const int boxes[] = {IDC_PICKER_VALUE1, IDC_PICKER_VALUE2, IDC_PICKER_VALUE3};
                        for (int i = 0; i < 3; ++i)
                            picker.Enter(boxes[i], std::to_wstring(values[i]));
                        // The space is switched after the colour is typed, so the swatch check
                        // that follows also shows that going to Lab and pressing OK keeps RGB(30,
                        // 200, 90) exactly.
                        picker.Click(IDC_PICKER_SPACE_BUTTON);
                        picker.ClickMenuItem(ID_PICKER_SPACE_LAB);
                        picker.Ok();
                        EXPECT_EQ(SwatchColor(dialog, IDC_DETECT_IN_COLOR), kTyped);

                        // The button opens the Color Picker as it was left.
                        dialog.Click(IDC_DETECT_IN_COLOR);
                        const Driver again = dialog.WaitForPopup();
                        EXPECT_TRUE(again.Item(IDC_PICKER_LAB_WND).IsShown());
                        EXPECT_FALSE(again.Item(IDC_PICKER_HUE_WND).IsShown());
                        again.Cancel();
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_InColor), static_cast<OLE_COLOR>(kTyped));
    EXPECT_EQ(host.Get(&Api::get_OutColor), static_cast<OLE_COLOR>(kOut));
}

// The colors of a palette image are entries of its palette, and the Color Picker offers only those.
TEST_F(IntensityDetect, APaletteImageGivesPaletteColors)
{
    host.Share(MakePicture(8));
    host->put_IntensityChannel(IDB_CHANNEL_RED);
    const std::vector<COLORREF> palette = PaletteOf(host.Image());
    // If the red were itself a palette entry, the test could not show that the dialog replaces it
    // with the nearest one, so the picture has to lack it.
    ASSERT_NE(Nearest(palette, kIn), kIn);
    constexpr int kCell = 5;

    EXPECT_EQ(Drive(host, &Api::ShowIntensityDetectDlg,
                    [&](Driver& dialog) {
                        dialog.Click(IDC_DETECT_OUT_COLOR);
                        const Driver picker = dialog.WaitForPopup();
                        const CWnd list = picker.Item(IDC_PICKER_COLOR_LIST);
                        ASSERT_TRUE(list.IsShown());
                        EXPECT_FALSE(picker.Item(IDC_PICKER_VALUE1).IsEnabled());
                        EXPECT_FALSE(picker.Item(IDC_PICKER_SPACE_BUTTON).IsShown());
                        picker.Screenshot("color_picker_palette");

                        // Its context menu offers models only.
                        picker.Click(picker.CenterOf(IDC_PICKER_COLOR_LIST), MouseButton::Right);
                        const HMENU menu = picker.WaitForMenu();
                        // The one item at the top level is a submenu, and its first command is the
                        // RGB model.
                        EXPECT_EQ(GetMenuItemCount(menu), 1);
                        EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), UINT{ID_PICKER_MODEL_RGB});
                        // Closes the menu, so that the next click goes to the list and not to the
                        // menu.
                        picker.Press(VK_ESCAPE);

                        // Cells of 16 pixels, 3 apart, centred in the list.
                        const int width = list.ClientRect().Width();
                        const int columns = width / 19;
                        // The last column has no gap after it, so 3 is given back before halving.
                        // At a width of 200 there are 10 columns and the margin is (200 - 190 + 3)
                        // / 2 = 6; cell 5 is then clicked at x = 6 + 95 + 8 = 109, y = 1 + 0 + 8 =
                        // 9, the middle of its 16 pixels.
                        const int margin = (width - columns * 19 + 3) / 2;
                        picker.Click(picker.PointIn(IDC_PICKER_COLOR_LIST, {margin + 19 * (kCell % columns) + 8,
                                                                            1 + 19 * (kCell / columns) + 8}));
                        picker.Ok();
                        dialog.Ok();
                    }),
              0);
    // No picker was opened for this colour, so the dialog itself moved it to the nearest entry.
    // The other one is the entry whose cell was clicked.
    EXPECT_EQ(host.Get(&Api::get_InColor), static_cast<OLE_COLOR>(Nearest(palette, kIn)));
    EXPECT_EQ(host.Get(&Api::get_OutColor), static_cast<OLE_COLOR>(palette.at(kCell)));
}

// With this host the button leads to the standard dialog, which is recognised by having no
// IDC_PICKER_MODEL control.
TEST(IntensityDetectWithoutSpaces, AColorButtonOpensTheStandardColorDialog)
{
    Host host(0);
    host->put_IntensityChannel(IDB_CHANNEL_BLUE);
    host->put_InColor(kIn);
    EXPECT_EQ(Drive(host, &Api::ShowIntensityDetectDlg,
                    [&](Driver& dialog) {
                        // Without an image the buttons show no color.
                        EXPECT_EQ(SwatchColor(dialog, IDC_DETECT_IN_COLOR), GetSysColor(COLOR_BTNFACE));
                        dialog.Click(IDC_DETECT_IN_COLOR);
                        const Driver chooser = dialog.WaitForPopup();
                        EXPECT_FALSE(GetDlgItem(chooser.Window(), IDC_PICKER_MODEL));
                        chooser.Press(VK_ESCAPE);
                        // The chooser has to be gone before OK is pressed in the dialog that
                        // opened it.
                        chooser.WaitUntilClosed();
                        dialog.Ok();
                    }),
              0);
    // The swatch showed the button face, but the colour itself was kept and goes back unchanged.
    EXPECT_EQ(host.Get(&Api::get_InColor), static_cast<OLE_COLOR>(kIn));
}

} // namespace
