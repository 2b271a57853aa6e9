/*
 * Opens the dialog behind ShowColorResDlg on a test host, works its controls and checks what the
 * host holds afterwards. Drive shows the dialog through kShow and runs a callback while it is
 * open, so lists and enabled states are checked inside the callback and the host's properties
 * after Drive returns. The tests pin how the palette and order lists follow the depth, how a
 * palette is cut down to what the depth can hold, and what happens without an image or a valid
 * depth. Choices are recognised by their item data, since positions can shift with the depth.
 */
#include "effects/model/color_res_choices.h"
#include "platform/ui/gdi.h"
#include "resources/dialogs/color_res_ids.h"
#include "tests/automation/automation_support.h"
#include "tests/support/driver.h"
#include "tests/support/popups.h"

#include <ranges>

namespace {

constexpr ShowMethod kShow = &Api::ShowColorResDlg;

// The entries of the lists when every choice is shown.
constexpr int kDepth4 = 3, kDepth8 = 7, kDepth12 = 8, kDepth24 = 10;
// At 8 bits the palettes carry the item data 1, 2, 64, 8, 200, 201, 202, so the web palette (64)
// is entry 2 and the browser palette (202) entry 6. Below 8 bits 64 is left out and the browser
// palette moves up to entry 5.
constexpr int kWebPaletteEntry = 2, kBrowserPaletteEntry = 6, kBrowserPaletteEntryBelow8Bits = 5;

// Starts with an image and with the preview, the open button and the order list switched on. Tests
// that need less override this before they call Drive.
class ColorRes : public testing::Test
{
protected:
    ColorRes()
    {
        host.Share(MakePicture());
        host->put_UIFlags(COLORRES_SHOW_PREVIEW | COLORRES_SHOW_OPENPALFILE | COLORRES_SHOW_ORDER);
    }

    Host host;
};

// Brightness from 0 to 255. The weights add up to 1000 and the result is cut to a whole number:
// RGB(51, 0, 0) gives 15249 / 1000 = 15.
int Luma(COLORREF color)
{
    return (299 * GetRValue(color) + 587 * GetGValue(color) + 114 * GetBValue(color)) / 1000;
}

// The data comes back in list order, so an index into the result is also the entry number to pass
// to Choose.
std::vector<int> ItemData(const Driver& dialog, int id)
{
    std::vector<int> data(dialog.Item(id).Send(CB_GETCOUNT));
    for (int i = 0; i < std::ssize(data); ++i)
        data[i] = dialog.Item(id).Send(CB_GETITEMDATA, i);
    return data;
}

// Chooses the SVGA palette and presses OK.
void ChooseSvgaAndOk(Driver& dialog)
{
    const auto choices = ItemData(dialog, IDC_COLOR_RES_PALETTE);
    const auto svga = std::ranges::find(choices, kChoiceSvga);
    // On failure ASSERT_NE returns from this function, so an end iterator is not turned into an
    // entry number.
    ASSERT_NE(svga, choices.end());
    dialog.Choose(IDC_COLOR_RES_PALETTE, svga - choices.begin());
    dialog.Ok();
}

TEST_F(ColorRes, TheWebPaletteNeedsEightBitsAndTheChosenPaletteComesBackAfterDeepDepths)
{
    host->put_BitsPerPixel(4);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        EXPECT_EQ(dialog.Item(IDC_COLOR_RES_DEPTH).Send(CB_GETCURSEL), kDepth4);
                        EXPECT_EQ(ItemData(dialog, IDC_COLOR_RES_PALETTE), (std::vector{1, 2, 8, 200, 201, 202}));
                        EXPECT_FALSE(dialog.Item(IDC_COLOR_RES_ORDER).IsEnabled());

                        dialog.Choose(IDC_COLOR_RES_DEPTH, kDepth8);
                        EXPECT_EQ(ItemData(dialog, IDC_COLOR_RES_PALETTE), (std::vector{1, 2, 64, 8, 200, 201, 202}));
                        dialog.Choose(IDC_COLOR_RES_PALETTE, kWebPaletteEntry);
                        dialog.Choose(IDC_COLOR_RES_DEPTH, kDepth4);
                        // The web palette is not in the 4-bit list, so the selection falls back to
                        // entry 0.
                        EXPECT_EQ(dialog.Item(IDC_COLOR_RES_PALETTE).Send(CB_GETCURSEL), 0);

                        // A palette chosen at 8 bits counts again once the depth comes back from 24 bits.
                        dialog.Choose(IDC_COLOR_RES_DEPTH, kDepth8);
                        dialog.Choose(IDC_COLOR_RES_PALETTE, kBrowserPaletteEntry);
                        dialog.Choose(IDC_COLOR_RES_DEPTH, kDepth24);
                        EXPECT_FALSE(dialog.Item(IDC_COLOR_RES_PALETTE).IsEnabled());
                        EXPECT_TRUE(dialog.Item(IDC_COLOR_RES_ORDER).IsEnabled());
                        dialog.Choose(IDC_COLOR_RES_DEPTH, kDepth8);
                        dialog.WaitForPreview();
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_BitsPerPixel), 8);
    EXPECT_EQ(host.Get(&Api::get_PaletteFlags), 0x10);
    // 8 bits have room for 256 colours, so the browser palette is handed back without being
    // reduced. Three of its entries are sampled.
    EXPECT_EQ(host.Get(&Api::get_UserPaletteCount), 256);
    EXPECT_EQ(host.Get(&Api::get_UserPalette, 1), RGB(51, 0, 0));
    EXPECT_EQ(host.Get(&Api::get_UserPalette, 173), RGB(255, 201, 204));
    EXPECT_EQ(host.Get(&Api::get_UserPalette, 255), RGB(255, 255, 255));
}

// Below its size, a built-in palette lends the conversion the colours that suit the picture, and the host gets the
// image's own palette back, whether OK converted the image, a preview did, or neither.
TEST_F(ColorRes, APaletteLargerThanTheDepthComesBackAsTheImagesOwn)
{
    const PaletteColors browser = GetBuiltinPalette(BuiltinPaletteId::Browser);
    OwnedBitmap converted;
    converted.Reset(MakePicture());
    // Works out the expected colours with the library itself: a second picture is converted in
    // place, source and destination being the same bitmap, with the whole browser palette
    // supplied. The palette of the 4-bit result then holds the colours that the conversion chose.
    ASSERT_EQ(ConvertColorResolution(converted.Get(), converted.Get(), kBitmapRecordSize, 4,
                                     kConvertSuppliedPalette | kConvertOrderBgr, nullptr, CPalette(browser).Get(), 0,
                                     nullptr, nullptr),
              kSuccess);
    const std::vector<COLORREF> chosen = GetPaletteColors(CPalette(CreateBitmapPalette(converted.Get())).Get());
    // The loop further down reads chosen[0] to chosen[15], so any other size has to end the test
    // here.
    ASSERT_EQ(chosen.size(), 16u);
    // The palette's first sixteen are no lighter than a luma of 106, and the picture is.
    EXPECT_GT(std::ranges::max(chosen | std::views::transform(Luma)), 150);

    // The passes are auto-process with a preview, a preview alone, and neither. A braced list
    // needs one element type, hence the int{} around the single flag.
    for (const int flags : {COLORRES_AUTOPROCESS | COLORRES_SHOW_PREVIEW, int{COLORRES_SHOW_PREVIEW}, 0})
    {
        // The auto-process pass leaves a converted image in the host, and OK writes the properties
        // back, so picture, flags and depth are set anew for the next pass.
        host.Share(MakePicture());
        host->put_UIFlags(flags);
        host->put_BitsPerPixel(4);
        EXPECT_EQ(Drive(host, kShow,
                        [&](Driver& dialog) {
                            dialog.Choose(IDC_COLOR_RES_PALETTE, kBrowserPaletteEntryBelow8Bits);
                            if (flags & COLORRES_SHOW_PREVIEW)
                                dialog.WaitForPreview();
                            dialog.Ok();
                        }),
                  0);
        EXPECT_EQ(host.Get(&Api::get_PaletteFlags), 0x10);
        // 4 bits give 2^4 = 16 entries. The flags in the message tell which pass failed.
        ASSERT_EQ(host.Get(&Api::get_UserPaletteCount), 16) << flags;
        for (int index = 0; index < 16; ++index)
            EXPECT_EQ(host.Get(&Api::get_UserPalette, index), chosen[index]) << flags << " at " << index;
        if (flags & COLORRES_AUTOPROCESS)
        {
            // The converted image must carry the same colours in the same order as the palette
            // handed back.
            EXPECT_EQ(GetPaletteColors(CPalette(CreateBitmapPalette(&host.Image())).Get()), chosen);
        }
    }
}

TEST_F(ColorRes, TwelveBitsAreGrayWhateverTheOrder)
{
    host->put_BitsPerPixel(16);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        EXPECT_EQ(ItemData(dialog, IDC_COLOR_RES_ORDER), (std::vector{4, 0, 128}));
                        // Entry 1 has the data 0. The gray choice, 128, is offered at 16 bits and
                        // gone at 24, yet at 12 bits 128 comes back although the list is hidden
                        // and 0 was chosen.
                        dialog.Choose(IDC_COLOR_RES_ORDER, 1);
                        dialog.Choose(IDC_COLOR_RES_DEPTH, kDepth24);
                        EXPECT_EQ(ItemData(dialog, IDC_COLOR_RES_ORDER), (std::vector{4, 0}));
                        dialog.Choose(IDC_COLOR_RES_DEPTH, kDepth12);
                        EXPECT_FALSE(dialog.Item(IDC_COLOR_RES_ORDER).IsShown());
                        dialog.WaitForPreview();
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_BitsPerPixel), 12);
    EXPECT_EQ(host.Get(&Api::get_PaletteFlags), 128);
    EXPECT_EQ(host.Get(&Api::get_DitherFlags), 0);
}

// Without an image the depth is the host's, and one that is no depth has no entries to hand back.
TEST_F(ColorRes, APaletteChosenWithoutADepthIsNotHandedBack)
{
    host->put_UIFlags(0);
    host->put_Bitmap(0);
    host->put_BitsPerPixel(-1);
    // The helper already has the form of a Drive callback, so it is passed as it is. OK still
    // succeeds, but the depth stays -1 and no palette entries arrive.
    EXPECT_EQ(Drive(host, kShow, ChooseSvgaAndOk), 0);
    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(host.Get(&Api::get_BitsPerPixel), -1);
    EXPECT_EQ(host.Get(&Api::get_UserPaletteCount), 0);
}

// A file that is cut short, or holds no colours, is refused with a message and changes nothing.
TEST_F(ColorRes, APaletteFileMustHoldItsColors)
{
    const TempFile file(L"colorless.mvp");
    const std::vector<BYTE> signature{'M', 'E', 'R', 'O', 'V', 'A', 'N', 'C', 'E',
                                      ' ', 'P', 'a', 'l', 'e', 't', 't', 'e'};
    std::vector<BYTE> empty = signature, cut = signature;
    // The 17 bytes of the signature are followed by a four-byte count, low byte first. The first
    // file says 0 colours; the second says 2 but has just four more bytes.
    empty.insert(empty.end(), {0, 0, 0, 0});
    cut.insert(cut.end(), {2, 0, 0, 0, 1, 2, 3, 0});
    host->put_BitsPerPixel(8);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        // Both files go through the same open dialog, so the second also shows
                        // that the first refusal left it working.
                        for (const auto& bytes : {empty, cut})
                        {
                            file.Write(bytes);
                            dialog.Click(IDC_COLOR_RES_OPEN);
                            PickFile(dialog, file.Path());
                            EXPECT_FALSE(AnswerMessage(dialog).empty());
                            EXPECT_EQ(ItemData(dialog, IDC_COLOR_RES_PALETTE).size(), 7u);
                            EXPECT_EQ(dialog.Item(IDC_COLOR_RES_PALETTE).Send(CB_GETCURSEL), 0);
                        }
                        dialog.Ok();
                    }),
              0);
    // 1 is the data of entry 0, the palette that was selected before the files were tried.
    EXPECT_EQ(host.Get(&Api::get_PaletteFlags), 1);
}

TEST(ColorResWithoutImage, OpensWithoutADepthAndHandsBackTheChoices)
{
    Host host;
    host->put_UIFlags(0);
    host->put_BitsPerPixel(9);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        // 9 is not a depth in the list, so nothing is selected until the test
                        // picks an entry itself.
                        EXPECT_EQ(dialog.Item(IDC_COLOR_RES_DEPTH).Send(CB_GETCURSEL), CB_ERR);
                        EXPECT_FALSE(dialog.Item(IDC_COLOR_RES_OPEN).IsShown());
                        dialog.Choose(IDC_COLOR_RES_DEPTH, kDepth4);
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(host.Get(&Api::get_BitsPerPixel), 4);
    EXPECT_EQ(host.Get(&Api::get_PaletteFlags), 1);
}

// With no picture to fit, a palette fits its own colours.
TEST(ColorResWithoutImage, HandsBackAPaletteLargerThanTheDepthAsTheColoursThatSpanIt)
{
    Host host;
    host->put_UIFlags(0);
    host->put_BitsPerPixel(1);
    EXPECT_EQ(Drive(host, kShow, ChooseSvgaAndOk), 0);
    ASSERT_EQ(host.Get(&Api::get_UserPaletteCount), 2);
    const PaletteColors offered = GetBuiltinPalette(BuiltinPaletteId::Svga);
    const std::vector<COLORREF> colors{host.Get(&Api::get_UserPalette, 0), host.Get(&Api::get_UserPalette, 1)};
    // Of colours of every hue, two can only be a dark and a light one near grey; the palette's first two are blue and
    // green.
    for (const COLORREF color : colors)
    {
        EXPECT_NE(std::ranges::find(offered, color), offered.end());
        // Given a braced list, minmax returns copies, so the bindings do not refer to temporaries.
        // RGB(200, 190, 180) has a spread of 20 and passes as near grey; pure blue has 255 and
        // fails.
        const auto [least, most] = std::minmax({GetRValue(color), GetGValue(color), GetBValue(color)});
        EXPECT_LE(most - least, 32) << std::hex << color;
    }
    // Two near greys could still both be dark, so their brightness must differ as well.
    EXPECT_GT(std::abs(Luma(colors[0]) - Luma(colors[1])), 100);
}

} // namespace
