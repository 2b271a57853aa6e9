/*
 * Answers which color spaces the dialog kernel offers and makes the matching window object for
 * one. MakeColorSpaceWnd checks availability first, then picks the class, fetching a prerendered
 * picture for those that take one. The caller owns the object and still has to call Create on it.
 */
#include "color/spaces/color_spaces.h"

#include "color/spaces/cube_color_wnds.h"
#include "color/spaces/hsb_color_wnds.h"
#include "color/spaces/lab_color_wnd.h"
#include "framework/status_callbacks.h"

namespace {

template <class Window>
std::unique_ptr<CMVColorSpaceWnd> MakeWithPicture(CSize dialogUnits, SpaceImageFunction getImage, SpaceImageIndex index)
{
    // Both callbacks are held off while the image is fetched, so the host gets no progress reports
    // for it.
    const ScopedStatusCallback noProgress;
    const ScopedCopyStatusCallback noCopyProgress;
    CMVBitmap picture;
    // The result is not needed: an empty picture is passed on as well, and a cube window then
    // renders its own when first painted.
    getImage(picture.Record(), index);
    return std::make_unique<Window>(dialogUnits, picture);
}

} // namespace

bool IsColorSpaceAvailable(ColorSpace space)
{
    switch (space)
    {
    case ColorSpace::HsbHue: return IsHsbHueColorSpaceInitialized();
    case ColorSpace::HsbBrightness: return IsHsbBrightnessColorSpaceInitialized();
    case ColorSpace::HsbWheel: return IsHsbWheelColorSpaceInitialized();
    case ColorSpace::Rgb: return IsRgbColorSpaceInitialized();
    case ColorSpace::Cmyk: return IsCmykColorSpaceInitialized();
    case ColorSpace::Lab: return IsLabColorSpaceInitialized();
    case ColorSpace::Cmy: return IsCmyColorSpaceInitialized();
    }
    // Reached just by a value outside the enumeration, which thus counts as not available.
    return false;
}

std::unique_ptr<CMVColorSpaceWnd> MakeColorSpaceWnd(ColorSpace space, CSize dialogUnits, SpaceImageFunction getImage)
{
    if (!IsColorSpaceAvailable(space))
        return nullptr;
    switch (space)
    {
    // This window and the Lab window take no picture, so getImage is not called for them.
    case ColorSpace::HsbHue: return std::make_unique<CMVHsbHueColorWnd>(dialogUnits);
    case ColorSpace::HsbBrightness:
        return MakeWithPicture<CMVHsbBrightnessColorWnd>(dialogUnits, getImage, kSpaceImageHsbBrightness);
    case ColorSpace::HsbWheel: return MakeWithPicture<CMVHsbWheelColorWnd>(dialogUnits, getImage, kSpaceImageHsbWheel);
    case ColorSpace::Rgb: return MakeWithPicture<CMVRgbColorWnd>(dialogUnits, getImage, kSpaceImageRgb);
    case ColorSpace::Cmyk: return MakeWithPicture<CMVCmykColorWnd>(dialogUnits, getImage, kSpaceImageCmyk);
    case ColorSpace::Lab: return std::make_unique<CMVLabColorWnd>(dialogUnits);
    case ColorSpace::Cmy: return MakeWithPicture<CMVCmyColorWnd>(dialogUnits, getImage, kSpaceImageCmy);
    }
    return nullptr;
}
