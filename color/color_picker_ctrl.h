#pragma once

#include "framework/controls/bitmap_button.h"

enum ColorPickerNotifyCode : UINT
{
    kColorPickerChanged = 1,
};

struct ColorPickerNotify
{
    NMHDR header;
    COLORREF color;
};

// A button that shows a color; bind it to a BS_OWNERDRAW button. A click opens the Color Picker, or Windows' own color
// dialog when the dialog kernel offers no color space. The parent can prevent that by answering kButtonNotifyDropDown
// with a value other than 0. Every new color is reported in a ColorPickerNotify.
class CMVColorPickerCtrl : public CMVBitmapButton
{
public:
    static constexpr COLORREF kNoColor = 0xFFFFFFFF;

    CMVColorPickerCtrl();

    // Reports the color even when it has not changed, and returns the parent's answer.
    LRESULT SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

    // With a preferred palette the color snaps to its nearest entry, at once and from now on, and the Color Picker
    // offers only those entries. The other palette serves for painting when there is no preferred one. Both are copied.
    void SetPalette(HPALETTE preferred, HPALETTE other);

protected:
    bool HandleClick() override;
    CPaletteSelection SelectButtonPalette(const CDC& dc) const override;
    void DrawFace(const CDC& dc, UINT state, const CRect& rect) const override;

    bool OnAttach() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void StoreColor(COLORREF color);
    LRESULT NotifyParent();
    void DrawSwatch(const CDC& dc, UINT state, const CRect& rect) const;

    void OnDropDownAction();
    void ChooseColor();
    void ChooseStandardColor();

    COLORREF m_color = kNoColor;
    CPalette m_palette;
    bool m_snapToPalette = false;

    // The Color Picker opens as this button left it.
    int m_lastSpace = -1;
    int m_lastModel = -1;
};
