#pragma once

#include "framework/bitmap.h"
#include "platform/ui/window.h"

// One channel's test patch, bound to a static control: a fine checkerboard of the full color and black around a solid
// field of the half-level color, gamma-corrected. The two look alike when the gamma suits the display.
class CMVGammaPatch : public CWnd
{
public:
    explicit CMVGammaPatch(COLORREF fullColor) : m_fullColor(fullColor) {}

    void SetGamma(int gammaTimes100);

private:
    bool OnAttach() override;
    void OnPaint() override;

    CRect FieldRect() const;

    const COLORREF m_fullColor;
    CMVBitmap m_checkerboard;
    CMVBitmap m_field;
};
