#pragma once

#include "toolkit/imaging/error.h"
#include "toolkit/imaging/format.h"
#include "toolkit/imaging/grid.h"
#include "toolkit/imaging/palette.h"
#include "toolkit/imaging/progress.h"

#include <algorithm>
#include <span>
#include <utility>

namespace imaging {

// Pixels with all that is needed to show them, and the region that effects keep to. Coordinates are the stored ones.
// Everything that an image holds is in Storage, so it can be moved from one DLL to another.
class Image
{
public:
    // Every sample is 0. An indexed image gets the grey ramp for the grey order, else the fixed palette.
    Image(int width, int height, const Format& format, int view = kViewTopLeft);

    int Width() const { return m_pixels.Width(); }
    int Height() const { return m_pixels.Height(); }
    Rect Bounds() const { return {0, 0, Width(), Height()}; }
    const Format& GetFormat() const { return m_format; }
    int View() const { return m_view; }
    bool IsGray() const { return m_format.IsIndexed() ? m_palette.IsGray() : m_format.IsDeepGray(); }

    // Gives the same samples another meaning.
    void SetLevels(const GrayLevels& levels);

    // Empty unless the image is indexed.
    Palette& GetPalette() { return m_palette; }
    const Palette& GetPalette() const { return m_palette; }

    // The samples of a row, as Layout describes them.
    std::size_t RowSize() const { return m_pixels.RowSize(); }
    template <class Sample = std::uint8_t>
    Sample* Row(int y)
    {
        return reinterpret_cast<Sample*>(m_pixels.Row(y));
    }
    template <class Sample = std::uint8_t>
    const Sample* Row(int y) const
    {
        return reinterpret_cast<const Sample*>(m_pixels.Row(y));
    }

    // Pixels from (x, y) on, whatever the format. Writing back what was read changes no colour. A grey image stores
    // the luma; an indexed one searches its palette for each new colour, which is slow.
    void Read(int x, int y, std::span<Pixel> pixels) const;
    void Write(int x, int y, std::span<const Pixel> pixels);
    // The same as they are shown.
    void Read(int x, int y, std::span<Rgb> colors) const;
    Rgb ColorAt(int x, int y) const;

    // The region is a byte for each pixel: 1 inside, 0 outside. Without a region, every pixel is inside.
    bool HasRegion() const { return static_cast<bool>(m_region); }
    const Grid& Region() const { return m_region; }
    void SetRegion(Grid mask);
    Grid TakeRegion() { return std::exchange(m_region, {}); }
    Grid CopyRegion(const Rect& area) const;
    Rect RegionBounds() const;

    // Calls visit(begin, end) for each run of columns inside the region.
    template <class Visit>
    void ForEachRun(int y, Visit&& visit) const
    {
        if (!m_region)
        {
            visit(0, Width());
            return;
        }
        const std::uint8_t* const first = m_region.Row(y);
        const std::uint8_t* const last = first + Width();
        for (const std::uint8_t* begin = std::find(first, last, 1); begin != last;)
        {
            const std::uint8_t* const end = std::find(begin, last, 0);
            visit(static_cast<int>(begin - first), static_cast<int>(end - first));
            begin = std::find(end, last, 1);
        }
    }

    // Calls visit(y, begin, end) for each run of every row, and reports between the rows.
    template <class Visit>
    void ForEachRun(Progress& progress, Visit&& visit) const
    {
        for (int y = 0; y < Height(); ++y)
        {
            progress.Report(y, Height());
            ForEachRun(y, [&](int begin, int end) { visit(y, begin, end); });
        }
    }

    // New pixels, with the palette and the region. The area must lie inside the image.
    Image Copy(const Rect& area, Progress& progress) const;
    Image Copy() const;

private:
    Format m_format;
    int m_view;
    Grid m_pixels;
    Grid m_region;
    Palette m_palette;
};

} // namespace imaging
