#pragma once

// The three cube windows. Each takes a prerendered cube, or an empty bitmap to draw its own.

#include "color/spaces/color_cube_wnd.h"

// What the RGB and CMY cubes share: the color is held as RGB, and the bar is its brightness.
class CMVBrightnessCubeWnd : public CMVColorCubeWnd
{
public:
    ColorRecords GetColor() const final { return ColorRecords(m_color); }

protected:
    using CMVColorCubeWnd::CMVColorCubeWnd;

    // The bar keeps its hue and saturation while it is dragged, or a drag down to black would lose them.
    void TakeBarFromColor();

    COLORREF m_color = kBlack;

private:
    void StoreColor(const ColorRecords& color) final;
    void SetComponents(const CubeComponents& components) final;
    int BarValue() const final;
    COLORREF BarColor(int value) const final;
    void DragBarTo(int value) final;

    HsbColorRecord m_barColor;
};

// Red, green and blue, with black at the center.
class CMVRgbColorWnd final : public CMVBrightnessCubeWnd
{
public:
    CMVRgbColorWnd(CSize dialogUnits, const CMVBitmap& picture);

private:
    CubeComponents Components() const override;
    COLORREF FaceColor(const CubeComponents& components) const override;
    void OnPaint() override;
};

// Cyan, magenta and yellow, with white at the center.
class CMVCmyColorWnd final : public CMVBrightnessCubeWnd
{
public:
    CMVCmyColorWnd(CSize dialogUnits, const CMVBitmap& picture);

private:
    CubeComponents Components() const override;
    COLORREF FaceColor(const CubeComponents& components) const override;
};

// Cyan, magenta and yellow, with black on the bar. The faces have no black, and pressing one takes it away.
class CMVCmykColorWnd final : public CMVColorCubeWnd
{
public:
    CMVCmykColorWnd(CSize dialogUnits, const CMVBitmap& picture);

    ColorRecords GetColor() const override { return ColorRecords(m_color); }

private:
    void StoreColor(const ColorRecords& color) override { m_color = color.cmyk; }
    CubeComponents Components() const override { return {m_color.cyan, m_color.magenta, m_color.yellow}; }
    void SetComponents(const CubeComponents& components) override;
    COLORREF FaceColor(const CubeComponents& components) const override;
    void SetFaceColor(const CubeComponents& components) override;
    int BarValue() const override { return m_color.black; }
    COLORREF BarColor(int value) const override;
    void DragBarTo(int value) override;

    CmykColorRecord m_color;
};
