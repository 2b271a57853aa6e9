#include "color/picker/color_swatch.h"

#include "framework/bitmap.h"

void CMVColorSwatch::SetColor(COLORREF color)
{
    m_color = color;
    RedrawNow(false);
}

void CMVColorSwatch::OnPaint()
{
    const CPaintDC dc(m_hWnd);
    const CRect inside = ClientRect().Inflated(-1, -1);

    // On a palette display the color goes the way of the pictures beside it, so that it looks as it does there.
    CMVBitmap picture;
    if (dc.IsPaletteDevice() && picture.Create(24, inside.Width(), inside.Height(), kOrderBgr, m_color))
        picture.Paint(dc, nullptr, nullptr, &inside, nullptr, true);
    else
        dc.FillSolidRect(inside, m_color);
    dc.Draw3dRect(ClientRect(), RGB(0, 0, 0), RGB(0, 0, 0));
}
