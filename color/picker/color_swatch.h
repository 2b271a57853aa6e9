#pragma once

#include "platform/ui/window.h"

// A static control filled with a color, in a black frame.
class CMVColorSwatch : public CWnd
{
public:
    void SetColor(COLORREF color);

private:
    void OnPaint() override;

    COLORREF m_color = 0;
};
