/*
 * Drives the dialog behind ShowHalftoneDlg and checks its controls while it is open, then the
 * host's properties and image once it has closed. The host's items are flat greys whose level
 * identifies them, so the order of a list of images can be read back as a row of numbers.
 * GiveItems has to run before a test opens the dialog with the user-defined type, because without
 * items that type is not offered. Angles are hundredths of a degree in the host and the slider,
 * and whole degrees in the edit box.
 */
#include "resources/dialogs/halftone_ids.h"
#include "resources/framework_ids.h"
#include "tests/automation/automation_support.h"
#include "tests/support/driver.h"

namespace {

constexpr ShowMethod kShow = &Api::ShowHalftoneDlg;
constexpr long kPreviewAndApply = HALFTONE_AUTOPROCESS | HALFTONE_SHOW_PREVIEW;
// The seven built-in types come first in the type list, so the user-defined one is entry 7. The
// tests use a type's value as its position in that list.
constexpr auto kUserDefined = static_cast<HalftoneTypeConstants>(7);

// A host with items of flat greys from black to white, described by their level.
class Halftone : public testing::Test
{
protected:
    Halftone()
    {
        host.Share(MakePicture());
        host->put_UIFlags(kPreviewAndApply);
    }

    // count must be at least 2, since the levels are spread over count - 1 steps. 6 items give 0,
    // 51, 102, 153, 204 and 255; 5 items give 0, 63, 127, 191 and 255.
    void GiveItems(int count)
    {
        // The number of items is set first, so that the indices used in the loop exist.
        host->put_ItemsCount(static_cast<short>(count));
        for (int k = 0; k < count; ++k)
        {
            const int level = 255 * k / (count - 1);
            // Held by pointer, so the ImageOwner objects stay in place when the vector grows. They
            // last as long as the fixture, because the host is given their handles.
            owners.push_back(std::make_unique<ImageOwner>(FlatImage(RGB(level, level, level))));
            host->put_ItemBitmap(static_cast<short>(k), owners.back()->Handle());
            const Bstr text(SysAllocString((L"Grey " + std::to_wstring(level)).c_str()));
            host->put_ItemDescription(static_cast<short>(k), text.Get());
        }
    }

    // The levels of the images that the host got back.
    std::vector<int> SelectedLevels() const
    {
        // The property carries the list handle as a long, which LongToPtr widens back to a
        // pointer.
        const auto list = static_cast<BitmapList>(LongToPtr(host.Get(&Api::get_SelectedBitmapList)));
        std::vector<int> levels(host.Get(&Api::get_SelectedBitmapsCount));
        for (int i = 0; i < std::ssize(levels); ++i)
        {
            BitmapRecord image;
            GetBitmapListItem(list, i, &image);
            // The images are flat greys, so one channel of one pixel gives the level of the whole
            // image.
            levels[i] = GetRValue(GetPixelColor(&image, 0, 0));
        }
        return levels;
    }

    Host host;
    std::vector<std::unique_ptr<ImageOwner>> owners;
};

int Position(const Driver& dialog, int id)
{
    return dialog.Item(id).Send(TBM_GETPOS);
}

TEST_F(Halftone, UserImagesRunFromTheItemsAndComeBackInTheSelectedList)
{
    GiveItems(6);
    host->put_HalftoneType(kUserDefined);
    host->put_Dimension(2);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        EXPECT_EQ(dialog.Item(IDC_HALFTONE_TYPE).Send(CB_GETCURSEL), kUserDefined);
                        EXPECT_FALSE(dialog.Item(IDOK).IsEnabled());
                        EXPECT_FALSE(dialog.Item(IDC_HALFTONE_REMOVE).IsEnabled());
                        // At dimension 2 the hint names 5 images, and OK follows that: disabled
                        // with an empty list, enabled with 6, disabled again with 4.
                        EXPECT_NE(dialog.TextOf(IDC_HALFTONE_HINT).find(L'5'), std::wstring::npos);

                        dialog.Click(IDC_HALFTONE_ADD_ALL);
                        EXPECT_EQ(dialog.Item(IDC_HALFTONE_SELECTED).Send(LB_GETCOUNT), 6);
                        EXPECT_TRUE(dialog.Item(IDOK).IsEnabled());
                        // The two clicks take greys 0 and 51 off the top, which leaves 102, 153,
                        // 204 and 255.
                        dialog.Click(IDC_HALFTONE_REMOVE);
                        dialog.Click(IDC_HALFTONE_REMOVE);
                        EXPECT_FALSE(dialog.Item(IDOK).IsEnabled());

                        // Grey 0 goes before the selected entry, grey 51 after it, and it stays selected.
                        dialog.Item(IDC_HALFTONE_SELECTED).Send(LB_SETCURSEL, 1);
                        // Grey 153 is selected at entry 1. Grey 0 pushes it to entry 2, and grey
                        // 51 then lands at entry 3, so the list ends as 102, 0, 153, 51, 204, 255.
                        dialog.Click(IDC_HALFTONE_ADD);
                        dialog.Item(IDC_HALFTONE_AVAILABLE).Send(LB_SETCURSEL, 1);
                        dialog.Click(IDC_HALFTONE_ADD_OPTIONS);
                        // The menu item changes where Add inserts and adds nothing itself, so Add
                        // has to be clicked after it.
                        dialog.ClickMenuItem(ID_HALFTONE_ADD_AFTER);
                        dialog.Click(IDC_HALFTONE_ADD);
                        EXPECT_EQ(dialog.Item(IDC_HALFTONE_SELECTED).Send(LB_GETCURSEL), 2);
                        EXPECT_TRUE(dialog.Item(IDOK).IsEnabled());
                        dialog.WaitForPreview();
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(host.Get(&Api::get_HalftoneType), kUserDefined);
    EXPECT_EQ(SelectedLevels(), (std::vector{102, 0, 153, 51, 204, 255}));

    const auto list = static_cast<BitmapList>(LongToPtr(host.Get(&Api::get_SelectedBitmapList)));
    ImageOwner expected(MakePicture());
    // The leading :: reaches the library function, because inside the test the plain name means
    // the fixture. It gets the very list that the host got back, so the bytes must match exactly.
    ASSERT_EQ(::Halftone(expected.Image().Get(), kUserDefined, 0, 2, list), kSuccess);
    EXPECT_EQ(Bytes(host.Image()), Bytes(*expected.Image().Get()));
}

TEST_F(Halftone, TheAngleKeepsToWholeTurnsInBothControls)
{
    host->put_Angle(36001);
    host->put_HalftoneType(HT_ELLIPS);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        // 36001 is one step past a whole turn and comes in as the other end of the
                        // range, -36000.
                        EXPECT_EQ(dialog.TextOf(IDC_HALFTONE_ANGLE_EDIT), L"-360");
                        EXPECT_EQ(Position(dialog, IDC_HALFTONE_ANGLE_SLIDER), -36000);
                        EXPECT_EQ(dialog.Item(IDC_HALFTONE_ANGLE_SLIDER).Send(TBM_GETRANGEMAX), 36000);

                        dialog.Enter(IDC_HALFTONE_ANGLE_EDIT, L"400");
                        // The slider follows the typing as long as the number is in range: 4, then
                        // 40, but not 400. It therefore stays at 4000 until Tab leaves the box and
                        // the number becomes 360.
                        EXPECT_EQ(Position(dialog, IDC_HALFTONE_ANGLE_SLIDER), 4000);
                        dialog.Press(VK_TAB);
                        EXPECT_EQ(dialog.TextOf(IDC_HALFTONE_ANGLE_EDIT), L"360");
                        EXPECT_EQ(Position(dialog, IDC_HALFTONE_ANGLE_SLIDER), 36000);

                        dialog.Enter(IDC_HALFTONE_ANGLE_EDIT, L"-45");
                        EXPECT_EQ(Position(dialog, IDC_HALFTONE_ANGLE_SLIDER), -4500);
                        // The click gives the slider the focus, so that End and Home reach it.
                        // Home leaves it at the lower end, so the 45 typed next has to move it.
                        dialog.Click(IDC_HALFTONE_ANGLE_SLIDER);
                        dialog.Press(VK_END);
                        EXPECT_EQ(dialog.TextOf(IDC_HALFTONE_ANGLE_EDIT), L"360");
                        dialog.Press(VK_HOME);
                        dialog.Enter(IDC_HALFTONE_ANGLE_EDIT, L"45");
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_Angle), 4500);
}

TEST_F(Halftone, TheTypeChoosesItsControlsAndUserImagesNeedItems)
{
    const struct
    {
        int type;
        bool angle;
        bool dimension;
    } types[] = {{HT_PRINT, true, false}, {HT_VIEW, true, false}, {HT_RECT, false, true}, {HT_CIRC, false, true},
                 {HT_ELLIPS, true, true}, {HT_RAND, false, true}, {HT_LINEAR, true, true}};
    // Both settings are ones the dialog does not keep here. Type 7 has no items behind it, so the
    // dialog starts with HT_PRINT, and the dimension 101 comes back as 2.
    host->put_HalftoneType(kUserDefined);
    host->put_Dimension(101);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        EXPECT_EQ(dialog.Item(IDC_HALFTONE_TYPE).Send(CB_GETCOUNT), 7);
                        EXPECT_EQ(dialog.Item(IDC_HALFTONE_TYPE).Send(CB_GETCURSEL), HT_PRINT);
                        EXPECT_FALSE(dialog.Item(IDC_HALFTONE_AVAILABLE).IsShown());
                        // The angle 0 puts the thumb in the middle of the channel.
                        CRect thumb, channel;
                        dialog.Item(IDC_HALFTONE_ANGLE_SLIDER).Send(TBM_GETTHUMBRECT, 0, &thumb);
                        dialog.Item(IDC_HALFTONE_ANGLE_SLIDER).Send(TBM_GETCHANNELRECT, 0, &channel);
                        // The range is the same on both sides of 0, so 0 lies halfway. One pixel
                        // is allowed for rounding.
                        EXPECT_NEAR(thumb.Center().x, channel.Center().x, 1);
                        for (const auto& [type, angle, dimension] : types)
                        {
                            dialog.Choose(IDC_HALFTONE_TYPE, type);
                            EXPECT_EQ(dialog.Item(IDC_HALFTONE_ANGLE_EDIT).IsEnabled(), angle) << type;
                            EXPECT_EQ(dialog.Item(IDC_HALFTONE_ANGLE_SLIDER).IsEnabled(), angle) << type;
                            EXPECT_EQ(dialog.Item(IDC_HALFTONE_DIMENSION).IsEnabled(), dimension) << type;
                        }
                        dialog.WaitForPreview();
                        dialog.Ok();
                    }),
              0);
    // HT_LINEAR is the last row of the table and so the type left selected when OK is pressed.
    EXPECT_EQ(host.Get(&Api::get_HalftoneType), HT_LINEAR);
    EXPECT_EQ(host.Get(&Api::get_Dimension), 2);
    EXPECT_EQ(host.Get(&Api::get_SelectedBitmapsCount), 0);
}

// Each preview holds images of its own, so list changes and Cancel that come while one runs leave it sound.
TEST_F(Halftone, ListChangesAndCancelDuringPreviewsLeaveTheHostAsItWas)
{
    GiveItems(5);
    host->put_HalftoneType(kUserDefined);
    host->put_Dimension(2);
    const auto before = Bytes(host.Image());
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        // No step here waits for a preview, so the list changes and Escape can
                        // arrive while one is still running.
                        dialog.Click(IDC_HALFTONE_ADD_ALL);
                        dialog.Click(IDC_HALFTONE_REMOVE_ALL);
                        EXPECT_FALSE(dialog.Item(IDC_HALFTONE_REMOVE).IsEnabled());
                        EXPECT_FALSE(dialog.Item(IDOK).IsEnabled());
                        dialog.Click(IDC_HALFTONE_ADD_ALL);
                        dialog.Press(VK_ESCAPE);
                        dialog.WaitUntilClosed();
                    }),
              0);
    // Drive returns 0 for a cancelled dialog too, so it is the status that tells Cancel from OK.
    EXPECT_EQ(host.Status(), kDlgCancel);
    EXPECT_EQ(Bytes(host.Image()), before);
    EXPECT_EQ(host.Get(&Api::get_SelectedBitmapsCount), 0);
}

} // namespace
