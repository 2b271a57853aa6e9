/*
 * Checks that a combo box draws images from an image list beside its items, by opening the real
 * list and looking for the images' frame colour in its pixels. Run creates the combo with the
 * styles under test, fills it and loads the images, but leaves attaching them to each test.
 * FrameIn turns the pixels of one item into a rectangle that can be compared with the expected
 * place.
 */
#include "framework/controls/image_combo_box.h"
#include "resources/dialogs/remap_ids.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCombo = 100;
constexpr int kImageSide = 16;
// Every picture of the curve modes has a frame of this colour.
constexpr COLORREF kFrameColor = RGB(128, 128, 128);

class ImageComboBox : public testing::Test
{
protected:
    void Run(DWORD styles, const Script& script)
    {
        bench.Run(
            [&] {
                // The height of 200 includes the list that drops down, not just the closed field.
                combo.CreateEx(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | styles,
                               {10, 10, 210, 200}, bench, kCombo);
                for (const wchar_t* text : {L"Smooth", L"", L"Exponential", L"Logarithmic", L"No picture"})
                    combo.AddItem(text, 0);
                images.Create(IDB_REMAP_INTENSITY_MODES, {kImageSide, kImageSide}, 4, kMaskColor, ILC_COLOR24);
            },
            script);
    }

    // Where the list shows an image's frame, in the list's client area.
    static CRect FrameIn(HWND list, const CRect& area)
    {
        const HDC dc = GetDC(list);
        // The rectangle starts inside out, so the first matching pixel sets all four sides. Right
        // and bottom are exclusive: pixels 2 to 17 give 2 and 18, a width of 16.
        CRect frame{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
        {
            for (int x = area.left; x < area.right; ++x)
            {
                if (GetPixel(dc, x, y) == kFrameColor)
                    frame = {std::min<LONG>(frame.left, x), std::min<LONG>(frame.top, y),
                             std::max<LONG>(frame.right, x + 1), std::max<LONG>(frame.bottom, y + 1)};
            }
        }
        ReleaseDC(list, dc);
        // Without a match the rectangle is still inside out; a zero one is returned so that it
        // compares equal to CRect().
        return frame.IsEmpty() ? CRect() : frame;
    }

    ControlBench bench;
    CMVImageComboBox combo;
    CMVImageList images;
};

TEST_F(ImageComboBox, NeedsOwnerDrawnItemsWithStrings)
{
    // Each style is tried without the other, and a refused image list must also leave the item
    // height as it was.
    for (const DWORD styles : {DWORD{CBS_HASSTRINGS}, DWORD{CBS_OWNERDRAWFIXED}})
    {
        Run(styles, [&](Driver& dialog) {
            dialog.OnUiThread([&] {
                const LRESULT height = combo.Send(CB_GETITEMHEIGHT, 0);
                EXPECT_FALSE(combo.SetImageList(images));
                EXPECT_EQ(combo.Send(CB_GETITEMHEIGHT, 0), height);
            });
        });
    }
}

TEST_F(ImageComboBox, ShowsEachItemsImageBeforeItsTextOrInTheMiddle)
{
    Run(CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, [&](Driver& dialog) {
        // Two pixels are kept free above and below the image.
        constexpr int kItemHeight = kImageSide + 4;
        dialog.OnUiThread([&] {
            EXPECT_TRUE(combo.SetImageList(images));
            // Wine adds a border of its own to the selection field's height.
            EXPECT_GE(combo.Send(CB_GETITEMHEIGHT, -1), kItemHeight);
            EXPECT_EQ(combo.Send(CB_GETITEMHEIGHT, 0), kItemHeight);
            // Selecting item 2 has its image checked on a highlighted background as well.
            combo.SetCurSel(2);
            combo.Send(CB_SHOWDROPDOWN, TRUE);
        });
        dialog.Settle();

        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the size is filled in first.
        info.cbSize = sizeof(info);
        GetComboBoxInfo(combo, &info);
        const int width = CWnd(info.hwndList).ClientRect().Width();
        // The rectangles assume that the list is not scrolled, with item 0 at the top.
        const auto item = [&](int index) { return CRect(0, index * kItemHeight, width, (index + 1) * kItemHeight); };
        const auto frame = [&](int index) {
            return dialog.OnUiThread([&] { return FrameIn(info.hwndList, item(index)); });
        };
        const CSize image(kImageSide, kImageSide);

        EXPECT_EQ(frame(0), CRect(CPoint(2, 2), image));
        // Item 1 has no text, so its image is centred: in a list 198 pixels wide it starts at 2 +
        // 178 / 2 = 91, with 91 pixels left on either side.
        EXPECT_EQ(frame(1), CRect(CPoint(2 + (width - kImageSide - 4) / 2, kItemHeight + 2), image));
        EXPECT_EQ(frame(2), CRect(CPoint(2, 2 * kItemHeight + 2), image)) << "selected";
        // The last item has no image, so no frame colour may appear in its row.
        EXPECT_EQ(frame(4), CRect());
        dialog.Press(VK_ESCAPE);
    });
}

} // namespace
