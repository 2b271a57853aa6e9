#include "effects/gamma_patch.h"

namespace {

constexpr int kPatchBits = 24;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHalfLevel = RGB(128, 128, 128);

} // namespace

// The dialog is of use without its patches, so a lack of memory only leaves them blank.
bool CMVGammaPatch::OnAttach()
{
    const CSize size = ClientRect().Size();
    if (!m_checkerboard.Create(kPatchBits, size.cx, size.cy, kOrderBgr, kBlack))
        return true;
    for (int row = 0; row < size.cy; ++row)
    {
        for (int column = row % 2; column < size.cx; column += 2)
            m_checkerboard.SetPixel(row, column, m_fullColor);
    }
    return true;
}

CRect CMVGammaPatch::FieldRect() const
{
    const CSize size = ClientRect().Size();
    return {{size.cx / 4, size.cy / 4}, {size.cx / 2, size.cy / 2}};
}

void CMVGammaPatch::SetGamma(int gammaTimes100)
{
    // Made anew each time, or the corrections would pile up.
    const CRect field = FieldRect();
    if (m_field.Create(kPatchBits, field.Width(), field.Height(), kOrderBgr, m_fullColor & kHalfLevel))
        m_field.GammaCorrect(gammaTimes100);
    InvalidateRect(m_hWnd, &field, FALSE);
}

void CMVGammaPatch::OnPaint()
{
    const CPaintDC dc(m_hWnd);
    const CRect client = ClientRect();
    const CRect field = FieldRect();
    m_field.Paint(dc, nullptr, nullptr, &field, nullptr, true);
    ExcludeClipRect(dc, field.left, field.top, field.right, field.bottom);
    m_checkerboard.Paint(dc, nullptr, nullptr, &client, nullptr, true);
}
