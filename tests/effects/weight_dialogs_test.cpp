/*
 * Drives the weight dialogs of a raster control (balance colors, gray scale, colored gray, local
 * histogram equalization and gamma) as a user would, and checks what reaches the host. A test puts
 * properties on a Host, opens a dialog through Drive, and types, drags or tabs in a lambda; once
 * Drive has returned, it reads the properties and the image back. Tests that apply the result
 * capture the preview before OK, then compare it with the host's image, and most also run the
 * library function on a fresh copy of the picture and compare bytes. Tests that set the UI flags
 * to 0 look at the numbers alone.
 */
#include "platform/ui/gdi.h"
#include "resources/dialogs/balance_colors_ids.h"
#include "resources/dialogs/gamma_adjustment_ids.h"
#include "resources/dialogs/gray_ids.h"
#include "resources/dialogs/local_histo_equalize_ids.h"
#include "resources/framework_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"
#include "toolkit/include/mvproc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Api = IMERORasterDlgClr;

// The value box's own edit box.
std::wstring BoxText(const Driver& dialog, int id)
{
    // Goes one window deeper than Driver::TextOf: the dialog item is the value box, and its child
    // 1000 holds the text. The gray dialogs' edits and labels are read with TextOf directly.
    return CWnd(GetDlgItem(dialog.Item(id), 1000)).GetText();
}

// The middle of the block of a marker of a slider above its channel, on the screen.
CPoint MarkerPoint(const Driver& dialog, int slider, double value, double minimum, double maximum)
{
    // The marker's travel is the channel less 2 pixels at either end, hence the 2 and the 4. With
    // a channel from 10 to 214 and a range of 0 to 1000, the value 500 gives a share of 0.5 and x
    // = 10 + 2 + 100 = 112. The maximum must differ from the minimum, or the share divides by
    // zero.
    const CWnd trackbar = dialog.Item(slider);
    CRect channel;
    CRect thumb;
    trackbar.Send(TBM_GETCHANNELRECT, 0, &channel);
    trackbar.Send(TBM_GETTHUMBRECT, 0, &thumb);
    const double share = (value - minimum) / (maximum - minimum);
    CPoint point{channel.left + 2 + static_cast<int>(std::lround(share * (channel.Width() - 4))),
                 (channel.top + thumb.bottom) / 2 + 5};
    // Both rectangles come in the trackbar's client coordinates, so the point is converted last.
    ClientToScreen(trackbar, &point);
    return point;
}

// Base of the dialog fixtures: the host holds a test picture from the start, and derived classes
// pass the flags of their own dialog. The default flags let Balance Colors use this class as it
// is, through an alias.
class WeightDialog : public testing::Test
{
protected:
    explicit WeightDialog(long flags = BALANCECOLORS_AUTOPROCESS | BALANCECOLORS_SHOW_PREVIEW)
    {
        host.Share(MakePicture());
        host->put_UIFlags(flags);
        // Taken before a dialog opens, so that OkAndCompare can tell a processed preview from the
        // untouched picture. A test that shares another picture later leaves this one behind, and
        // must not compare with it.
        original = Shown(host.Image());
    }

    // Waits for the preview, looks at it and closes with OK; ExpectApplied then checks that the host's image became
    // what it showed.
    void OkAndCompare(const Driver& dialog)
    {
        // The order matters: the capture needs a finished preview, and the viewer is gone once OK
        // has closed the dialog. The inequality keeps the later comparison meaningful, since a
        // preview that never changed would also match an image that never changed.
        dialog.WaitForPreview();
        preview = dialog.CaptureCenter(IDC_PREVIEW_VIEWER);
        EXPECT_NE(preview, original);
        dialog.Ok();
    }

    // Call it after Drive has returned and after OkAndCompare has filled the preview. The image is
    // compared twice: as shown, against the preview, and byte by byte, against a direct call of
    // the library function. The change count must be exactly one, so applying the same result
    // twice fails too.
    void ExpectApplied(const BitmapRecord& expected)
    {
        EXPECT_EQ(host.Status(), kDlgOk);
        EXPECT_EQ(Shown(host.Image()), preview);
        EXPECT_EQ(Bytes(host.Image()), Bytes(expected));
        EXPECT_EQ(host.ChangeCount(), 1);
    }

    Host host;
    Picture original;
    Picture preview;
};

// Balance Colors

struct BalanceWeight
{
    // The calling convention is part of a member pointer's type, so it has to be spelled out here
    // to match the COM methods.
    HRESULT (STDMETHODCALLTYPE Api::*put)(double);
    HRESULT (STDMETHODCALLTYPE Api::*get)(double*);
    int box;
};

// The order is red, green, blue by the first color and then by the second. The arrays in the round
// trip test run parallel to this table, so a row moved here must move there as well.
constexpr BalanceWeight kBalance[] = {
    {&Api::put_RedToRed, &Api::get_RedToRed, IDC_BALANCE_RED_TO_RED},
    {&Api::put_RedToGreen, &Api::get_RedToGreen, IDC_BALANCE_RED_TO_GREEN},
    {&Api::put_RedToBlue, &Api::get_RedToBlue, IDC_BALANCE_RED_TO_BLUE},
    {&Api::put_GreenToRed, &Api::get_GreenToRed, IDC_BALANCE_GREEN_TO_RED},
    {&Api::put_GreenToGreen, &Api::get_GreenToGreen, IDC_BALANCE_GREEN_TO_GREEN},
    {&Api::put_GreenToBlue, &Api::get_GreenToBlue, IDC_BALANCE_GREEN_TO_BLUE},
    {&Api::put_BlueToRed, &Api::get_BlueToRed, IDC_BALANCE_BLUE_TO_RED},
    {&Api::put_BlueToGreen, &Api::get_BlueToGreen, IDC_BALANCE_BLUE_TO_GREEN},
    {&Api::put_BlueToBlue, &Api::get_BlueToBlue, IDC_BALANCE_BLUE_TO_BLUE},
};

using BalanceColorsDialog = WeightDialog;

TEST_F(BalanceColorsDialog, WholePercentsSurviveTheRoundTrip)
{
    // Clears the flags the fixture has set. With automatic processing off, OK stores the weights
    // but leaves the image alone, which the last check relies on.
    host->put_UIFlags(0);
    // The values sit where conversion to percent is delicate. In doubles 0.29 * 100 comes out just
    // under 29, and the float 0.57 is slightly below 0.57, yet the boxes must show 29 and 57.
    // 0.555 shows 55, so real fractions are cut off and not rounded. 1.5 and -0.1 are out of range
    // and show 0.
    const double given[] = {0.29, 0.58, 0.555, 0.004, 1.5, -0.1, 1.0, 0.0, static_cast<float>(0.57)};
    const wchar_t* shown[] = {L"29", L"58", L"55", L"0", L"0", L"0", L"100", L"0", L"57"};
    // EXPECT_EQ on doubles is exact, so cut values are written as the product the dialog is
    // expected to store; the literal 0.57 need not be the same double as 57 * 0.01. 0.004 comes
    // back untouched although its box shows 0.
    const double back[] = {0.29, 0.58, 55 * 0.01, 0.004, 0, 0, 1.0, 0, 57 * 0.01};
    for (size_t i = 0; i < std::size(kBalance); ++i)
        (host.Object()->*kBalance[i].put)(given[i]);
    const auto before = Bytes(host.Image());

    EXPECT_EQ(Drive(host, &Api::ShowBalanceColorsDlg,
                    [&](Driver& dialog) {
                        for (size_t i = 0; i < std::size(kBalance); ++i)
                            EXPECT_EQ(BoxText(dialog, kBalance[i].box), shown[i]) << i;
                        dialog.Ok();
                    }),
              0);

    for (size_t i = 0; i < std::size(kBalance); ++i)
        EXPECT_EQ(host.Get(kBalance[i].get), back[i]) << i;
    EXPECT_EQ(Bytes(host.Image()), before);
}

TEST_F(BalanceColorsDialog, OkAppliesWhatThePreviewShows)
{
    // Starting from one value everywhere makes the two typed weights stand out: a number that
    // lands in the wrong cell changes the expected image or the properties read below.
    for (const BalanceWeight& weight : kBalance)
        (host.Object()->*weight.put)(0.5);

    EXPECT_EQ(Drive(host, &Api::ShowBalanceColorsDlg,
                    [&](Driver& dialog) {
                        dialog.Enter(IDC_BALANCE_RED_TO_RED, L"90");
                        dialog.Enter(IDC_BALANCE_BLUE_TO_GREEN, L"7");
                        OkAndCompare(dialog);
                    }),
              0);

    EXPECT_EQ(host.Get(&Api::get_RedToRed), 90 * 0.01);
    EXPECT_EQ(host.Get(&Api::get_BlueToGreen), 7 * 0.01);
    EXPECT_EQ(host.Get(&Api::get_GreenToGreen), 50 * 0.01);
    ImageOwner expected(MakePicture());
    // A row belongs to the first color in a property's name and its three weights to the second,
    // in the order red, green, blue. BlueToGreen = 7 percent is therefore the middle weight of the
    // blue row, not the last one of the green row.
    const BalanceRow red{28, 0.9, 0.5, 0.5};
    const BalanceRow green{28, 0.5, 0.5, 0.5};
    const BalanceRow blue{28, 0.5, 0.07, 0.5};
    BalanceColors(expected.Image().Get(), &red, &green, &blue);
    ExpectApplied(*expected.Image().Get());
}

// Gray Scale and Colored Gray

class GrayScaleDialog : public WeightDialog
{
protected:
    // The Colored Gray test shares this fixture through an alias, and so runs with the same flags.
    GrayScaleDialog() : WeightDialog(GRAYSCALE_AUTOPROCESS | GRAYSCALE_SHOW_PREVIEW) {}

    // std::stoi throws when the text doesn't start with a number, so an empty label fails the test
    // and isn't read as 0.
    static int Label(const Driver& dialog, int id) { return std::stoi(dialog.TextOf(id)); }
};

TEST_F(GrayScaleDialog, TakesWeightsThatAddUpOnly)
{
    // The sum decides, not the single weights: 300 + 300 + 300 = 900 is replaced by near equal
    // thirds, the last one taking the remainder, while 2000 - 500 - 500 = 1000 is kept although no
    // weight lies within 0 to 1000.
    for (const auto& [red, green, blue, shown] :
         {std::tuple{300, 300, 300, L"333 333 334"}, {2000, -500, -500, L"2000 -500 -500"}})
    {
        host->put_RedFactor(static_cast<short>(red));
        host->put_GreenFactor(static_cast<short>(green));
        host->put_BlueFactor(static_cast<short>(blue));
        EXPECT_EQ(Drive(host, &Api::ShowGrayScaleDlg,
                        [&](Driver& dialog) {
                            EXPECT_EQ(dialog.TextOf(IDC_GRAY_SCALE_RED) + L" " + dialog.TextOf(IDC_GRAY_SCALE_GREEN) +
                                          L" " + dialog.TextOf(IDC_GRAY_SCALE_BLUE),
                                      shown);
                            // Drive gives 0 here too, so its result doesn't tell Cancel from OK;
                            // the status checked in ExpectApplied does.
                            dialog.Cancel();
                        }),
                  0);
    }
}

TEST_F(GrayScaleDialog, DraggedMarkersSplitTheThousandAndOkAppliesThePreview)
{
    host->put_RedFactor(200);
    host->put_GreenFactor(300);
    host->put_BlueFactor(500);
    int weights[3] = {};

    EXPECT_EQ(Drive(host, &Api::ShowGrayScaleDlg,
                    [&](Driver& dialog) {
                        // The markers stand at running sums: the first at red = 200, the second at
                        // red + green = 500. What lies beyond the second is blue, so dragging it
                        // to the right takes from blue and gives to green.
                        const CPoint second = MarkerPoint(dialog, IDC_GRAY_SCALE_SLIDER, 500, 0, 1000);
                        dialog.Drag(second, second + CPoint(60, 0));
                        // The first marker is still at 200, since moving the second one changed
                        // green and blue. Dragging it to the left takes from red.
                        const CPoint first = MarkerPoint(dialog, IDC_GRAY_SCALE_SLIDER, 200, 0, 1000);
                        dialog.Drag(first, first - CPoint(30, 0));
                        weights[0] = Label(dialog, IDC_GRAY_SCALE_RED);
                        weights[1] = Label(dialog, IDC_GRAY_SCALE_GREEN);
                        weights[2] = Label(dialog, IDC_GRAY_SCALE_BLUE);
                        OkAndCompare(dialog);
                    }),
              0);

    // How many units a pixel is worth depends on the slider's width, so the direction is checked
    // and the exact weights are taken from the labels.
    EXPECT_LT(weights[0], 200);
    EXPECT_LT(weights[2], 500);
    EXPECT_EQ(weights[0] + weights[1] + weights[2], 1000);
    EXPECT_EQ(host.Get(&Api::get_RedFactor), weights[0]);
    EXPECT_EQ(host.Get(&Api::get_GreenFactor), weights[1]);
    EXPECT_EQ(host.Get(&Api::get_BlueFactor), weights[2]);
    ImageOwner expected(MakePicture());
    ConvertToGrayScale(expected.Image().Get(), weights[0], weights[1], weights[2]);
    ExpectApplied(*expected.Image().Get());
}

using ColoredGrayDialog = GrayScaleDialog;

TEST_F(ColoredGrayDialog, GrayWeightsFollowEditsAndMarkers)
{
    // These add up to 1000, yet this dialog is expected to start from 333 333 334. It is stricter
    // than Gray Scale, which keeps 2000 -500 -500.
    host->put_RedFactor(500);
    host->put_GreenFactor(600);
    host->put_BlueFactor(-100);
    // One step past the limit, which opens as 500; the next two lie exactly on the limits of -1000
    // and 1000 and are kept.
    host->put_RedGrayFactor(1001);
    host->put_GreenGrayFactor(-1000);
    host->put_BlueGrayFactor(1000);
    int blueGray = 0;

    EXPECT_EQ(Drive(host, &Api::ShowColoredGrayDlg,
                    [&](Driver& dialog) {
                        EXPECT_EQ(dialog.TextOf(IDC_COLORED_GRAY_RED), L"333");
                        EXPECT_EQ(dialog.TextOf(IDC_COLORED_GRAY_BLUE), L"334");
                        EXPECT_EQ(dialog.TextOf(IDC_GRAY_WEIGHT_RED_EDIT), L"500");
                        EXPECT_EQ(dialog.TextOf(IDC_GRAY_WEIGHT_GREEN_EDIT), L"-1000");

                        // Too large a number waits for the focus to leave, and then becomes the largest.
                        dialog.Enter(IDC_GRAY_WEIGHT_RED_EDIT, L"1234");
                        dialog.WaitForPreview();
                        // Captured while 1234 is still in the box. The picture after Tab must
                        // differ, which shows that the number had not already been taken as 1000.
                        const Picture typed = dialog.CaptureCenter(IDC_PREVIEW_VIEWER);
                        dialog.Press(VK_TAB);
                        EXPECT_EQ(dialog.TextOf(IDC_GRAY_WEIGHT_RED_EDIT), L"1000");
                        // Tab changes the weight, so a new preview has to finish before the next
                        // capture.
                        dialog.WaitForPreview();
                        EXPECT_NE(dialog.CaptureCenter(IDC_PREVIEW_VIEWER), typed);

                        // The share is (1000 + 1000) / 2000 = 1, the right end of the travel, so a
                        // drag to the left is bound to lower the weight.
                        const CPoint marker = MarkerPoint(dialog, IDC_GRAY_WEIGHT_BLUE_SLIDER, 1000, -1000, 1000);
                        dialog.Drag(marker, marker - CPoint(50, 0));
                        blueGray = std::stoi(dialog.TextOf(IDC_GRAY_WEIGHT_BLUE_EDIT));
                        OkAndCompare(dialog);
                    }),
              0);

    EXPECT_GT(blueGray, -1000);
    EXPECT_LT(blueGray, 1000);
    EXPECT_EQ(host.Get(&Api::get_RedFactor), 333);
    EXPECT_EQ(host.Get(&Api::get_RedGrayFactor), 1000);
    EXPECT_EQ(host.Get(&Api::get_GreenGrayFactor), -1000);
    EXPECT_EQ(host.Get(&Api::get_BlueGrayFactor), blueGray);
    ImageOwner expected(MakePicture());
    // The first three are the replaced weights and the last three the gray ones: red limited to
    // 1000, green as given, blue as the drag left it.
    ConvertToColoredGray(expected.Image().Get(), 333, 333, 334, 1000, -1000, blueGray);
    ExpectApplied(*expected.Image().Get());
}

// Local Histo Equalize

class LocalHistoEqualizeDialog : public WeightDialog
{
protected:
    LocalHistoEqualizeDialog() : WeightDialog(LOCALHISTOEQUALIZE_AUTOPROCESS | LOCALHISTOEQUALIZE_SHOW_PREVIEW) {}
};

TEST_F(LocalHistoEqualizeDialog, SmoothingKeepsTheRectangleLargerAndOkAppliesThePreview)
{
    // The width survives opening, but the height of 3 is shown as 1.
    host->put_RectangleWidth(10);
    host->put_RectangleHeight(3);
    host->put_SmoothSize(3);
    host->put_XExtension(2);
    host->put_YExtension(1);
    host->put_ColorSpace(3);

    EXPECT_EQ(Drive(host, &Api::ShowLocalHistoEqualizeDlg,
                    [&](Driver& dialog) {
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_WIDTH), L"10");
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_HEIGHT), L"1");
                        // Color space 3 is not kept either: the list falls back to its first
                        // entry. An entry's index is not its value, as choosing index 2 below
                        // stores 4.
                        EXPECT_EQ(dialog.Item(IDC_EQUALIZE_SPACE).Send(CB_GETCURSEL), 0);

                        dialog.Enter(IDC_EQUALIZE_SMOOTH, L"9");
                        // The rectangle must exceed the smoothing, so 9 pushes the height up to 9
                        // + 1 = 10. The width is 10 already and stays.
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_HEIGHT), L"10");
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_WIDTH), L"10");

                        // The smoothing goes no higher than 9, and the sizes no higher than the image.
                        dialog.Enter(IDC_EQUALIZE_SMOOTH, L"12");
                        dialog.Enter(IDC_EQUALIZE_WIDTH, L"60");
                        dialog.Press(VK_TAB);
                        // Read after Tab, because a number that is too large stays in its box
                        // until the focus leaves: entering the width took it from the smoothing
                        // box, and Tab took it from the width.
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_SMOOTH), L"9");
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_WIDTH), L"48");
                        dialog.Choose(IDC_EQUALIZE_SPACE, 2);
                        OkAndCompare(dialog);
                    }),
              0);

    EXPECT_EQ(host.Get(&Api::get_RectangleWidth), 48);
    EXPECT_EQ(host.Get(&Api::get_RectangleHeight), 10);
    EXPECT_EQ(host.Get(&Api::get_SmoothSize), 9);
    EXPECT_EQ(host.Get(&Api::get_XExtension), 2);
    EXPECT_EQ(host.Get(&Api::get_ColorSpace), 4);
    ImageOwner expected(MakePicture());
    // In order: width, height, the two extensions, color space and smoothing. The vertical
    // extension of 1 isn't read back from the host, but a wrong one would show in the bytes.
    LocalHistoEqualize(expected.Image().Get(), 48, 10, 2, 1, 4, 9);
    ExpectApplied(*expected.Image().Get());
}

TEST_F(LocalHistoEqualizeDialog, AOnePixelImageLeavesNoRoomForSmoothing)
{
    // Replaces the fixture's picture. A rectangle larger than the smoothing can't fit with any
    // smoothing above 0 in a single pixel, so the box is disabled at 0 and OK writes that 0 over
    // the host's 5.
    host.Share(MakePicture(24, {1, 1}));
    host->put_UIFlags(0);
    host->put_SmoothSize(5);

    EXPECT_EQ(Drive(host, &Api::ShowLocalHistoEqualizeDlg,
                    [&](Driver& dialog) {
                        EXPECT_FALSE(dialog.Item(IDC_EQUALIZE_SMOOTH).IsEnabled());
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_SMOOTH), L"0");
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_SmoothSize), 0);
}

TEST_F(LocalHistoEqualizeDialog, ARegionBoundsTheSizes)
{
    host.Share(MakePicture(24, {200, 150}));
    const RegionTransform identity;
    // A GDI region excludes its right and bottom edges, so this one is 105 - 5 = 100 wide and 55 -
    // 5 = 50 high. The limits become 99 and 49, well below those the 200 by 150 image would give.
    const CRgn region(CreateRectRgn(5, 5, 105, 55));
    // An assertion, because without the region the sizes below would be limited by the image and
    // the remaining checks would mean nothing.
    ASSERT_EQ(SetBitmapRegionHandle(&host.Image(), &identity, region, kRegionSet), kSuccess);
    host->put_UIFlags(0);
    host->put_RectangleWidth(500);
    host->put_RectangleHeight(400);
    host->put_SmoothSize(4);

    EXPECT_EQ(Drive(host, &Api::ShowLocalHistoEqualizeDlg,
                    [&](Driver& dialog) {
                        // Shown as they came, and brought within the region's bounds, less one, when left.
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_WIDTH), L"500");
                        // Types the number already there, which brings the focus into the box so
                        // that Tab can leave it.
                        dialog.Enter(IDC_EQUALIZE_WIDTH, L"500");
                        dialog.Press(VK_TAB);
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_WIDTH), L"99");
                        // The height follows the width in the tab order, so this second Tab leaves
                        // the height box. Its 400 becomes 49 without having been typed.
                        dialog.Press(VK_TAB);
                        EXPECT_EQ(BoxText(dialog, IDC_EQUALIZE_HEIGHT), L"49");
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_RectangleWidth), 99);
    EXPECT_EQ(host.Get(&Api::get_RectangleHeight), 49);
}

// Gamma Adjustment

class GammaAdjustmentDialog : public WeightDialog
{
protected:
    GammaAdjustmentDialog() : WeightDialog(GAMMAADJUSTMENT_AUTOPROCESS | GAMMAADJUSTMENT_SHOW_PREVIEW) {}

    static std::wstring Gammas(const Driver& dialog)
    {
        return BoxText(dialog, IDC_GAMMA_RED) + L" " + BoxText(dialog, IDC_GAMMA_GREEN) + L" " +
               BoxText(dialog, IDC_GAMMA_BLUE);
    }

    // The middle of a channel's solid square.
    static COLORREF PatchColor(const Driver& dialog, int patch)
    {
        // The middle is read because the patch's edges hold a checkerboard, not the corrected
        // color.
        const Picture picture = dialog.Capture(patch);
        return picture.At({picture.size.cx / 2, picture.size.cy / 2});
    }

    // A level corrected once; the patches' squares start at the half level.
    static int Corrected(int level, double gammaTimes100)
    {
        // The exponent is the reciprocal of the gamma. For level 128 and 300 it is 1/3: 128 / 255
        // is about 0.502, its cube root about 0.795, and the result 203. A gamma of 100 changes
        // nothing, and the levels 0 and 255 stay put at any positive gamma.
        return static_cast<int>(std::lround(255 * std::pow(level / 255.0, 100 / gammaTimes100)));
    }
};

TEST_F(GammaAdjustmentDialog, OneChannelChangesAndOkAppliesThePreview)
{
    host->put_EnableGammaAllChannels(VARIANT_FALSE);
    // 9 and the 501 below are outside the dialog's range, and both open as 100. Blue is never
    // edited, and OK still writes the 100 back.
    host->put_GammaRedValue(9);
    host->put_GammaGreenValue(100);
    host->put_GammaBlueValue(501);

    EXPECT_EQ(Drive(host, &Api::ShowGammaAdjustmentDlg,
                    [&](Driver& dialog) {
                        EXPECT_EQ(Gammas(dialog), L"100 100 100");
                        EXPECT_EQ(dialog.Item(IDC_GAMMA_LINK).Send(BM_GETCHECK), BST_UNCHECKED);

                        // Each correction starts again from the half level.
                        dialog.Enter(IDC_GAMMA_RED, L"200");
                        dialog.Enter(IDC_GAMMA_RED, L"300");
                        const int red = GetRValue(PatchColor(dialog, IDC_GAMMA_RED_PATCH));
                        // 300 alone takes 128 to 203. Applied on top of the earlier 200 it would
                        // go by way of 181 to 227, far outside the tolerance of 1.
                        EXPECT_NEAR(red, Corrected(128, 300), 1);
                        EXPECT_EQ(PatchColor(dialog, IDC_GAMMA_GREEN_PATCH), RGB(0, 128, 0));

                        // Around the square, a checkerboard of the full color and black.
                        const Picture blue = dialog.Capture(IDC_GAMMA_BLUE_PATCH);
                        EXPECT_EQ(blue.At({0, 0}), RGB(0, 0, 255));
                        EXPECT_EQ(blue.At({1, 0}), RGB(0, 0, 0));
                        EXPECT_EQ(blue.At({2, 1}), RGB(0, 0, 0));
                        EXPECT_EQ(blue.At({3, 1}), RGB(0, 0, 255));
                        OkAndCompare(dialog);
                    }),
              0);

    EXPECT_EQ(host.Get(&Api::get_GammaRedValue), 300);
    EXPECT_EQ(host.Get(&Api::get_GammaBlueValue), 100);
    EXPECT_EQ(host.Get(&Api::get_EnableGammaAllChannels), VARIANT_FALSE);
    EXPECT_EQ(Shown(host.Image()), preview);
    const Picture after = Shown(host.Image());
    for (size_t i = 0; i < after.pixels.size(); ++i)
    {
        const COLORREF was = original.pixels[i];
        const COLORREF is = after.pixels[i];
        // A COLORREF keeps red in its low byte, so the mask selects green and blue, which must be
        // untouched. Red may differ by 1 from the formula because of rounding.
        ASSERT_EQ(is & 0xFFFF00, was & 0xFFFF00) << i;
        ASSERT_NEAR(GetRValue(is), Corrected(GetRValue(was), 300), 1) << i;
    }
}

TEST_F(GammaAdjustmentDialog, LinkedChannelsMoveTogetherOrNotAtAll)
{
    // A host's TRUE.
    host->put_EnableGammaAllChannels(VARIANT_TRUE);
    // Leaves red 20 below the upper limit of 500, so a small common step fits and a large one
    // doesn't.
    host->put_GammaRedValue(480);
    host->put_GammaGreenValue(100);
    host->put_GammaBlueValue(100);

    EXPECT_EQ(Drive(host, &Api::ShowGammaAdjustmentDlg,
                    [&](Driver& dialog) {
                        EXPECT_EQ(dialog.Item(IDC_GAMMA_LINK).Send(BM_GETCHECK), BST_CHECKED);
                        dialog.Enter(IDC_GAMMA_RED, L"490");
                        // The link carries over the difference, not the value: red went up by 10,
                        // so the others go from 100 to 110.
                        EXPECT_EQ(Gammas(dialog), L"490 110 110");
                        EXPECT_NEAR(GetGValue(PatchColor(dialog, IDC_GAMMA_GREEN_PATCH)), Corrected(128, 110), 1);

                        // 410 would take red beyond 500, so nothing moves; the box keeps what was typed.
                        const CWnd green(GetDlgItem(dialog.Item(IDC_GAMMA_GREEN), 1000));
                        dialog.Click(green.WindowRect().Center());
                        // Selects the first digit of 110, so that a single key makes it 410 with
                        // no partial number in between that the link could act on. The step would
                        // be 300, and red would reach 790.
                        green.Send(EM_SETSEL, 0, 1);
                        dialog.Type(L"4");
                        EXPECT_EQ(Gammas(dialog), L"490 410 110");
                        dialog.Press(VK_TAB);
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Get(&Api::get_GammaRedValue), 490);
    // The rejected 410 is dropped on leaving the box, and the last accepted value is stored.
    EXPECT_EQ(host.Get(&Api::get_GammaGreenValue), 110);
    EXPECT_EQ(host.Get(&Api::get_GammaBlueValue), 110);
    EXPECT_EQ(host.Get(&Api::get_EnableGammaAllChannels), VARIANT_TRUE);
}

TEST_F(GammaAdjustmentDialog, AGrayImageHasOneGammaForAll)
{
    host.Share(MakePicture(16, kPictureSize, kOrderGray));
    host->put_EnableGammaAllChannels(VARIANT_FALSE);
    // Red's value stands for all three channels of a gray image; green's 80 is ignored.
    host->put_GammaRedValue(150);
    host->put_GammaGreenValue(80);

    EXPECT_EQ(Drive(host, &Api::ShowGammaAdjustmentDlg,
                    [&](Driver& dialog) {
                        EXPECT_EQ(Gammas(dialog), L"150 150 150");
                        EXPECT_FALSE(IsWindowVisible(dialog.Item(IDC_GAMMA_LINK)));
                        dialog.Enter(IDC_GAMMA_BLUE, L"200");
                        EXPECT_EQ(Gammas(dialog), L"200 200 200");
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Get(&Api::get_GammaGreenValue), 200);
    // The dialog reports the channels as linked although the host had passed FALSE and the check
    // box is hidden.
    EXPECT_EQ(host.Get(&Api::get_EnableGammaAllChannels), VARIANT_TRUE);
    EXPECT_EQ(host.Image().bitsPerPixel, 16);
}

// The samples of every row.
std::vector<BYTE> Rows(const BitmapRecord& image)
{
    // Row y starts at y * bytesPerRow with no gap between rows. The depth test writes its changed
    // bytes back by the same rule.
    const int size = image.bytesPerRow;
    std::vector<BYTE> bytes(size * image.height);
    for (int y = 0; y < image.height; ++y)
        GetBitmapRow(&image, y, bytes.data() + y * size, size);
    return bytes;
}

// Runs once per bit depth. It stands apart from WeightDialog, so its test makes its own Host and
// sets the flags itself.
class GammaDepth : public testing::TestWithParam<int>
{
};

TEST_P(GammaDepth, KeepsTheDepthAndTheFourthChannel)
{
    const int bits = GetParam();
    Host host;
    host.Share(MakePicture(bits));
    // No preview flag: OK alone has to apply the gammas, with nothing to wait for.
    host->put_UIFlags(GAMMAADJUSTMENT_AUTOPROCESS);
    host->put_EnableGammaAllChannels(VARIANT_FALSE);
    host->put_GammaRedValue(250);
    host->put_GammaGreenValue(250);
    host->put_GammaBlueValue(250);

    if (bits == 32)
    {
        // Fills the fourth byte of each pixel with a varying pattern, 22 at index 3 and 50 at
        // index 7, wrapping at 256. A constant could hide bytes that were reset or moved.
        std::vector<BYTE> rows = Rows(host.Image());
        for (size_t i = 3; i < rows.size(); i += 4)
            rows[i] = static_cast<BYTE>(i * 7 + 1);
        const int size = host.Image().bytesPerRow;
        for (int y = 0; y < host.Image().height; ++y)
            PutBitmapRow(&host.Image(), y, rows.data() + y * size, size);
    }
    const std::vector<BYTE> before = Rows(host.Image());
    if (bits == 32)
    {
        // Makes sure the pattern reached the image before the dialog runs; 7 * 7 + 1 = 50 is the
        // second pixel's fourth byte.
        ASSERT_EQ(before[7], 7 * 7 + 1);
    }
    const int order = host.Image().order;
    // A palette image changes its palette and keeps its indices.
    const Picture shown = Shown(host.Image());

    EXPECT_EQ(Drive(host, &Api::ShowGammaAdjustmentDlg, [](Driver& dialog) { dialog.Ok(); }), 0);

    EXPECT_EQ(host.Image().bitsPerPixel, bits);
    EXPECT_EQ(host.Image().order, order);
    const std::vector<BYTE> after = Rows(host.Image());
    ASSERT_EQ(after.size(), before.size());
    // Guards against a pass by doing nothing: depth, order and fourth bytes would also survive if
    // no gamma had been applied.
    EXPECT_NE(Shown(host.Image()), shown);
    // The depth is part of the loop's condition, so other depths skip it.
    for (size_t i = 3; bits == 32 && i < after.size(); i += 4)
        ASSERT_EQ(after[i], before[i]) << i;
}

// The generator names the cases 8Bits, 12Bits and so on. GoogleTest needs these names to be unique
// and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(, GammaDepth, testing::Values(8, 12, 16, 24, 32, 48),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });

} // namespace
