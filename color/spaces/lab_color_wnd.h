#pragma once

#include "color/spaces/plane_color_wnd.h"

// The Lab space: a (green to red) across and b (blue to yellow) upward, at the lightness chosen on the bar.
class CMVLabColorWnd final : public CMVPlaneColorWnd
{
public:
    explicit CMVLabColorWnd(CSize dialogUnits);

    ColorRecords GetColor() const override { return ColorRecords(ToLab(m_color)); }

private:
    static LabColorRecord ToLab(Channels channels);

    void StoreColor(const ColorRecords& color) override;
    COLORREF ColorAt(Channels channels) const override;
};
