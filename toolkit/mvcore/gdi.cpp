#include "toolkit/mvcore/gdi.h"

#include "toolkit/imaging/error.h"

#include <algorithm>

using namespace imaging;

namespace toolkit {
namespace {

// Region data is read into an array of rectangles, whose first ones make room for the header.
constexpr std::size_t kHeaderRects = sizeof(RGNDATAHEADER) / sizeof(RECT);
static_assert(sizeof(RGNDATAHEADER) % sizeof(RECT) == 0);

// GDI may unite the rectangles one at a time, which takes quadratic time.
constexpr std::size_t kRectsPerCall = 64;

OwnedRegion CreateSmallRegion(std::span<const RECT> rects)
{
    struct
    {
        RGNDATAHEADER header;
        RECT rects[kRectsPerCall];
    } data{{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()), 0, {}}, {}};
    std::ranges::copy(rects, data.rects);
    for (const RECT& rect : rects)
        UnionRect(&data.header.rcBound, &data.header.rcBound, &rect);
    OwnedRegion region(
        ExtCreateRegion(nullptr, sizeof data.header + rects.size_bytes(), reinterpret_cast<const RGNDATA*>(&data)));
    Require(region != nullptr, kErrorNoMemory);
    return region;
}

} // namespace

Rect ToRect(const RECT& rect)
{
    return {std::min<int>(rect.left, rect.right), std::min<int>(rect.top, rect.bottom),
            std::max<int>(rect.left, rect.right), std::max<int>(rect.top, rect.bottom)};
}

RECT ToGdiRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Palette ToPalette(const RGBQUAD* colors, int count)
{
    Palette palette;
    for (const RGBQUAD& color : std::span(colors, std::clamp(count, 0, Palette::kCapacity)))
        palette.Add({color.rgbRed, color.rgbGreen, color.rgbBlue});
    return palette;
}

Palette ToPalette(HPALETTE handle)
{
    PALETTEENTRY entries[Palette::kCapacity];
    Palette palette;
    for (const PALETTEENTRY& entry : std::span(entries, GetPaletteEntries(handle, 0, Palette::kCapacity, entries)))
        palette.Add({entry.peRed, entry.peGreen, entry.peBlue});
    return palette;
}

OwnedRegion ToGdiRegion(std::span<const RECT> rects)
{
    if (rects.size() <= kRectsPerCall)
        return CreateSmallRegion(rects);
    OwnedRegion region = ToGdiRegion(rects.first(rects.size() / 2));
    const OwnedRegion rest = ToGdiRegion(rects.subspan(rects.size() / 2));
    Require(CombineRgn(region.get(), region.get(), rest.get(), RGN_OR) != ERROR, kErrorNoMemory);
    return region;
}

std::vector<RECT> RectsOf(HRGN region)
{
    const DWORD size = GetRegionData(region, 0, nullptr);
    Require(size >= sizeof(RGNDATAHEADER));
    std::vector<RECT> rects(size / sizeof(RECT));
    Require(GetRegionData(region, size, reinterpret_cast<RGNDATA*>(rects.data())) != 0);
    rects.erase(rects.begin(), rects.begin() + kHeaderRects);
    return rects;
}

} // namespace toolkit
