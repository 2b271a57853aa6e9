// The color-space windows on their own, with and without the pictures that a dialog kernel may have prerendered.

#include "color/model/space_layout.h"
#include "color/spaces/cube_color_wnds.h"
#include "color/spaces/hsb_color_wnds.h"
#include "framework/layout.h"
#include "tests/support/driver.h"
#include "toolkit/include/mvuikern.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWindow = 100;
constexpr CSize kDialogUnits{135, 125};

// The kernel offers only the given spaces while it lives.
class OfferedSpaces
{
public:
    explicit OfferedSpaces(unsigned spaces) { InitDlgKernel(spaces); }
    ~OfferedSpaces() { FreeDlgKernel(); }
};

// Makes the window, with a picture of one color at its plane's size or with none, shows it in a bench and gives the
// color of a pixel of its plane, in plane coordinates.
template <class Window>
COLORREF PlanePixel(const SpaceLayout& layout, CPoint pixel, COLORREF pictureColor = CLR_NONE)
{
    CMVBitmap picture;
    if (pictureColor != CLR_NONE)
        picture.Create(24, layout.planeWidth, layout.planeHeight, kOrderBgr, pictureColor);
    Window window(kDialogUnits, picture);
    ControlBench bench;
    COLORREF shown = CLR_INVALID;
    bench.Run(
        [&] {
            window.Create({10, 10}, bench, kWindow, RGB(255, 0, 0));
        },
        [&](Driver& dialog) { shown = dialog.Capture(kWindow).At(pixel + CPoint(layout.origin.x, layout.origin.y)); });
    return shown;
}

SpaceLayout LayoutOf(CSize dialogUnits, bool isCube)
{
    const CSize size = DlgUnitsToPixels(dialogUnits);
    return isCube ? ComputeCubeLayout(size.cx, size.cy) : ComputeSpaceLayout(size.cx, size.cy);
}

TEST(ColorSpaceWnd, ShowsThePictureItIsGivenWhateverTheKernelOffers)
{
    const SpaceLayout cube = LayoutOf(kDialogUnits, true);
    const SpaceLayout plane = LayoutOf(kDialogUnits, false);
    const CPoint corner(3, 3); // outside the hexagon
    const CPoint inside(cube.planeWidth / 2 + 20,
                        cube.planeHeight / 2 + 30); // on the bottom face, away from the markers

    {
        const OfferedSpaces none(0);
        EXPECT_EQ(PlanePixel<CMVRgbColorWnd>(cube, inside, RGB(1, 2, 3)), RGB(1, 2, 3));
        EXPECT_EQ(PlanePixel<CMVHsbBrightnessColorWnd>(plane, {plane.planeWidth / 2, 5}, RGB(200, 100, 50)),
                  RGB(200, 100, 50));

        // Without a picture a space that is not offered stays blank: a cube shows only what lies beneath it.
        EXPECT_EQ(PlanePixel<CMVRgbColorWnd>(cube, inside), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(PlanePixel<CMVHsbBrightnessColorWnd>(plane, {plane.planeWidth / 2, 5}), RGB(0, 0, 0));
    }

    // Offered, it draws its own: the bottom face has no red, and around the hexagon the window shows through.
    const OfferedSpaces rgb(kInitRgb);
    const COLORREF face = PlanePixel<CMVRgbColorWnd>(cube, inside);
    EXPECT_EQ(GetRValue(face), 0);
    EXPECT_GT(GetGValue(face) + GetBValue(face), 100);
    EXPECT_EQ(PlanePixel<CMVRgbColorWnd>(cube, corner), GetSysColor(COLOR_BTNFACE));
}

} // namespace
