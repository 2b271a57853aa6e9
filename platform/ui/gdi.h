#pragma once

// Owners of GDI objects and device contexts. All convert to their handles: what is not wrapped here is called on
// Windows directly.

#include "platform/scoped.h"
#include "platform/ui/rect.h"
#include "platform/unique_handle.h"

#include <span>
#include <string_view>
#include <vector>

template <class Handle>
using CGdiObject = UniqueHandle<Handle, DeleteObject>;

using CBitmap = CGdiObject<HBITMAP>;
using CFont = CGdiObject<HFONT>;
using CRgn = CGdiObject<HRGN>;

class CPen : public CGdiObject<HPEN>
{
public:
    CPen(int style, int width, COLORREF color) : UniqueHandle(CreatePen(style, width, color)) {}
};

class CBrush : public CGdiObject<HBRUSH>
{
public:
    using UniqueHandle::UniqueHandle;
    explicit CBrush(COLORREF color) : UniqueHandle(CreateSolidBrush(color)) {}
};

// Windows has no palette without entries, so an empty palette is a null handle.
class CPalette : public CGdiObject<HPALETTE>
{
public:
    using UniqueHandle::UniqueHandle;

    // A colour's fourth byte is not taken.
    explicit CPalette(std::span<const COLORREF> colors);
};

// The entries of a palette; none for a handle that is no palette.
std::vector<COLORREF> GetPaletteColors(HPALETTE palette);

// Keeps a pen, brush, font or bitmap selected until the scope ends.
class [[nodiscard]] CSelection
{
public:
    CSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {}
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;
    ~CSelection();

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Keeps a palette selected and realised until the scope ends. A null palette selects nothing.
class [[nodiscard]] CPaletteSelection
{
public:
    CPaletteSelection(HDC dc, HPALETTE palette, bool background);
    CPaletteSelection(const CPaletteSelection&) = delete;
    CPaletteSelection& operator=(const CPaletteSelection&) = delete;
    ~CPaletteSelection();

    // Whether realising it changed entries of the system palette.
    bool ChangedColors() const { return m_changedColors; }

private:
    HDC m_dc;
    HPALETTE m_previous = nullptr;
    bool m_changedColors = false;
};

// A device context that someone else owns.
class CDC
{
public:
    explicit CDC(HDC dc) : m_dc(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_dc; }

    CSelection Select(HGDIOBJ object) const { return {m_dc, object}; }
    CPaletteSelection SelectPalette(HPALETTE palette, bool background) const { return {m_dc, palette, background}; }

    // Pens and brushes draw with one of the R2_ modes until the scope ends.
    auto MixMode(int mode) const
    {
        return ScopeExit([dc = m_dc, previous = SetROP2(m_dc, mode)] { SetROP2(dc, previous); });
    }

    bool IsPaletteDevice() const { return GetDeviceCaps(m_dc, BITSPIXEL) <= 8; }
    CSize GetTextExtent(std::wstring_view text) const;

    void FillSolidRect(const CRect& rect, COLORREF color) const;
    // Fills with the button face as the system paints it. On a palette display that is dithered, where
    // FillSolidRect would take the nearest solid colour and leave a box against the dialog around it.
    void FillFace(const CRect& rect) const { FillRect(m_dc, &rect, GetSysColorBrush(COLOR_3DFACE)); }
    void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) const;
    void Rectangle(const CRect& rect) const { ::Rectangle(m_dc, rect.left, rect.top, rect.right, rect.bottom); }
    void Line(CPoint from, CPoint to) const;
    void Polyline(std::span<const POINT> points) const;

protected:
    HDC m_dc;
};

// The client area of a window, or the screen for null.
class CClientDC : public CDC
{
public:
    explicit CClientDC(HWND window) : CClientDC(window, GetDC(window)) {}
    ~CClientDC() { ReleaseDC(m_window, m_dc); }

protected:
    CClientDC(HWND window, HDC dc) : CDC(dc), m_window(window) {}

private:
    HWND m_window;
};

// A whole window, frame included.
class CWindowDC : public CClientDC
{
public:
    explicit CWindowDC(HWND window) : CClientDC(window, GetWindowDC(window)) {}
};

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(HWND window) : CDC(nullptr), m_window(window) { m_dc = BeginPaint(window, &m_paint); }
    ~CPaintDC() { EndPaint(m_window, &m_paint); }

    CRect UpdateRect() const { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// An off-screen surface for drawing without flicker.
class CMemoryDC : public CDC
{
public:
    CMemoryDC(HDC compatibleWith, CSize size);
    ~CMemoryDC();

    bool IsValid() const { return m_dc && m_bitmap; }
    void CopyTo(HDC target, CPoint at = {}) const;

private:
    CSize m_size;
    CBitmap m_bitmap;
};

inline bool IsPaletteDisplay()
{
    return CClientDC(nullptr).IsPaletteDevice();
}

// The color as the nearest entry of the selected palette on a palette display, and as itself on any other.
constexpr COLORREF PaletteRelative(COLORREF color)
{
    return (color & RGB(255, 255, 255)) | PALETTERGB(0, 0, 0);
}

// Answers WM_PALETTECHANGED for a control with a palette of its own: repaints it when its colors have moved.
void FollowPaletteChange(HWND control, HPALETTE palette, HWND changedBy);
