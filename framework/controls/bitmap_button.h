#pragma once

#include "platform/ui/button_kit.h"

// The dialogs' owner-drawn push button; bind it to a BS_OWNERDRAW button. It draws its image through the image's own
// palette. A click sends the parent its BitmapButtonNotifyCode, if it has one, and then BN_CLICKED. The parent may
// answer by running a menu or a dialog: until it returns, the button takes no further click.
class CMVBitmapButton : public COXBitmapButton
{
public:
    // A null module is our own, and a mask of CLR_NONE leaves the image opaque. After a failure there is no image.
    bool LoadButtonImages(HINSTANCE module, UINT resourceId, bool resize, COLORREF mask);

    // A bitmap resource and the palette of its color table; one of more than 8 bits per pixel has none.
    static bool LoadPaletteBitmap(HINSTANCE module, UINT resourceId, CBitmap& bitmap, CPalette& palette);

protected:
    bool HandleClick() override;
    CPaletteSelection SelectButtonPalette(const CDC& dc) const override;
    void DrawBackground(const CDC& dc, UINT state, CRect rect) const override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonUp(UINT keys, CPoint point) override;

private:
    void OnKeyDown(UINT key);
    void OnKeyUp(UINT key);

    CPalette m_imagePalette;
    bool m_inClick = false;
};
