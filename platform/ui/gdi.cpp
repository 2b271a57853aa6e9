#include "platform/ui/gdi.h"

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr COLORREF kRgbMask = 0xFFFFFF;

// A palette entry is a COLORREF with flags in its fourth byte, and a LOGPALETTE's header is as long as one.
static_assert(sizeof(PALETTEENTRY) == sizeof(COLORREF) && offsetof(LOGPALETTE, palPalEntry) == sizeof(COLORREF));

} // namespace

CPalette::CPalette(std::span<const COLORREF> colors)
{
    if (colors.empty())
        return;
    std::vector<DWORD> logical{static_cast<DWORD>(MAKELONG(kPaletteVersion, colors.size()))};
    for (const COLORREF color : colors)
        logical.push_back(color & kRgbMask);
    Reset(CreatePalette(reinterpret_cast<const LOGPALETTE*>(logical.data())));
}

std::vector<COLORREF> GetPaletteColors(HPALETTE palette)
{
    std::vector<COLORREF> colors(palette ? GetPaletteEntries(palette, 0, 0, nullptr) : 0);
    if (!colors.empty())
        colors.resize(GetPaletteEntries(palette, 0, colors.size(), reinterpret_cast<PALETTEENTRY*>(colors.data())));
    for (COLORREF& color : colors)
        color &= kRgbMask;
    return colors;
}

CSelection::~CSelection()
{
    if (m_previous)
        SelectObject(m_dc, m_previous);
}

CPaletteSelection::CPaletteSelection(HDC dc, HPALETTE palette, bool background) : m_dc(dc)
{
    if (!palette)
        return;
    m_previous = SelectPalette(dc, palette, background);
    const UINT changed = RealizePalette(dc);
    m_changedColors = changed != 0 && changed != GDI_ERROR;
}

CPaletteSelection::~CPaletteSelection()
{
    if (m_previous)
        SelectPalette(m_dc, m_previous, TRUE);
}

CSize CDC::GetTextExtent(std::wstring_view text) const
{
    CSize size;
    GetTextExtentPoint32W(m_dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) const
{
    const COLORREF previous = SetBkColor(m_dc, color);
    ExtTextOutW(m_dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(m_dc, previous);
}

void CDC::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) const
{
    FillSolidRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolidRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolidRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void CDC::Line(CPoint from, CPoint to) const
{
    MoveToEx(m_dc, from.x, from.y, nullptr);
    LineTo(m_dc, to.x, to.y);
}

void CDC::Polyline(std::span<const POINT> points) const
{
    ::Polyline(m_dc, points.data(), static_cast<int>(points.size()));
}

CMemoryDC::CMemoryDC(HDC compatibleWith, CSize size)
    : CDC(CreateCompatibleDC(compatibleWith)), m_size(size),
      m_bitmap(CreateCompatibleBitmap(compatibleWith, size.cx, size.cy))
{
    if (IsValid())
        SelectObject(m_dc, m_bitmap);
}

CMemoryDC::~CMemoryDC()
{
    // Deleting the context lets go of the bitmap, which is deleted after it.
    if (m_dc)
        DeleteDC(m_dc);
}

void CMemoryDC::CopyTo(HDC target, CPoint at) const
{
    BitBlt(target, at.x, at.y, m_size.cx, m_size.cy, m_dc, 0, 0, SRCCOPY);
}

void FollowPaletteChange(HWND control, HPALETTE palette, HWND changedBy)
{
    const CClientDC dc(control);
    if (changedBy != control && dc.IsPaletteDevice() && dc.SelectPalette(palette, true).ChangedColors())
        InvalidateRect(control, nullptr, TRUE);
}
