/*
 * Turns an image into a pattern of few tones, either by comparing luma with a threshold screen or
 * by replacing square cells with pictures. The screen works in place, run by run, and indexed
 * images take a path that first claims two palette entries. The picture way writes to a copy: each
 * cell's mean luma picks one of the given images, which is then stretched over the cell. Both lay
 * their pattern out in shown coordinates, while pixels are read and written in stored ones.
 */
#include "toolkit/imaging/effects/halftone.h"

#include "toolkit/imaging/effects/indexed.h"
#include "toolkit/imaging/effects/screen.h"
#include "toolkit/imaging/orientation.h"

namespace imaging {
namespace {

// A pixel is mapped as a rectangle of size one, so that after a turn or flip its left and top
// still name that pixel.
Rect PixelAt(int x, int y)
{
    return {x, y, x + 1, y + 1};
}

unsigned LumaOf(Pixel pixel)
{
    return Luma(pixel.r, pixel.g, pixel.b);
}

// Calls store(y, begin, pixels) with each run of the region, made black and white.
template <class Store>
void ScreenRuns(const Image& image, const Screen& screen, Progress& progress, const Store& store)
{
    const Orientation orientation(image);
    const auto placeOf = [&](int x, int y) {
        const Rect shown = orientation.ToShown(PixelAt(x, y));
        return screen.PlaceOf(shown.left, shown.top);
    };
    // One stored pixel to the right may be a move in any shown direction, so the step is measured
    // through the orientation. Adding it along a run replaces mapping each pixel.
    const Screen::Place step{placeOf(1, 0).u - placeOf(0, 0).u, placeOf(1, 0).v - placeOf(0, 0).v};

    std::vector<Pixel> row(image.Width());
    image.ForEachRun(progress, [&](int y, int begin, int end) {
        const std::span pixels = std::span(row).first(end - begin);
        image.Read(begin, y, pixels);
        Screen::Place place = placeOf(begin, y);
        for (Pixel& pixel : pixels)
        {
            // The comparison is strict: a luma equal to the threshold becomes black.
            pixel.r = pixel.g = pixel.b = kFullScale * (LumaOf(pixel) > screen.ThresholdAt(place));
            place = {place.u + step.u, place.v + step.v};
        }
        store(y, begin, pixels);
    });
}

void ScreenIndexed(Image& image, const Screen& screen, Progress& progress)
{
    progress.BeginPass(0, 10);
    PaletteBudget budget(image, progress);
    // Index 0 is the entry for pixels that came out zero, index 1 the one for white, matching the
    // test on pixel.r below.
    const std::array inks{budget.Claim({}), budget.Claim(Narrow(Pixel{kFullScale, kFullScale, kFullScale}))};

    progress.BeginPass(10, 100);
    ScreenRuns(image, screen, progress, [&](int y, int begin, std::span<const Pixel> pixels) {
        std::ranges::transform(pixels, image.Row(y) + begin, [&](Pixel pixel) { return inks[pixel.r != 0]; });
    });
    // Last, because the rows were read through the old one.
    image.GetPalette() = budget.GetPalette();
}

// Puts user images in the place of one cell after another. Cells are in shown coordinates.
class Mosaic
{
public:
    Mosaic(const Image& image, int dimension)
        : m_image(image), m_orientation(image), m_dimension(dimension), m_row(dimension)
    {
    }

    // 0 to dimension * dimension.
    int ToneOf(const Rect& cell)
    {
        // The whole cell counts towards the tone, including pixels outside the region, which Draw
        // leaves alone.
        const Rect stored = m_orientation.ToStored(cell);
        std::uint64_t sum = 0;
        for (int y = stored.top; y < stored.bottom; ++y)
            for (const Pixel pixel : Read(stored, y))
                sum += LumaOf(pixel);
        // White is measured from the cell's own size, so cells cut off at the border still reach
        // every tone. With dimension 2, one white pixel among three black gives tone 1 of 4; in a
        // cell cut to two pixels, one white gives 2.
        const std::uint64_t white = std::uint64_t{kFullScale} * cell.Width() * cell.Height();
        return static_cast<int>((sum * m_dimension * m_dimension + white / 2) / white);
    }

    void Draw(const Rect& cell, const Image& tone, PixelWriter& writer)
    {
        const Rect stored = m_orientation.ToStored(cell);
        for (int y = stored.top; y < stored.bottom; ++y)
        {
            const std::span<Pixel> pixels = Read(stored, y);
            for (int x = stored.left; x < stored.right; ++x)
            {
                if (m_image.HasRegion() && !m_image.Region().Row(y)[x])
                    continue;
                const Rect shown = m_orientation.ToShown(PixelAt(x, y));
                Pixel pixel = Sample(tone, shown.left - cell.left, shown.top - cell.top);
                // The colour comes from the tone image, the alpha from the source pixel.
                pixel.a = pixels[x - stored.left].a;
                writer.Write(x, y, {&pixel, 1});
            }
        }
    }

private:
    // The span points into m_row and holds only until the next call. A cell is at most m_dimension
    // on either side, so its rows fit even when turned.
    std::span<Pixel> Read(const Rect& stored, int y)
    {
        const std::span pixels = std::span(m_row).first(stored.Width());
        m_image.Read(stored.left, y, pixels);
        return pixels;
    }

    Pixel Sample(const Image& tone, int x, int y) const
    {
        const Orientation orientation(tone);
        const Rect bounds = orientation.ShownBounds();
        const auto stretch = [&](int offset, int size) {
            // Samples at the middle of each step: a size of 100 at dimension 4 gives 12, 37, 62
            // and 87, always below the size. Dividing by the full dimension means a cut-off cell
            // shows part of its tone image, not a squeezed one.
            return static_cast<int>((2LL * offset + 1) * size / (2 * m_dimension));
        };
        const Rect stored = orientation.ToStored(PixelAt(stretch(x, bounds.Width()), stretch(y, bounds.Height())));
        Pixel pixel;
        tone.Read(stored.left, stored.top, {&pixel, 1});
        return pixel;
    }

    const Image& m_image;
    const Orientation m_orientation;
    const int m_dimension;
    std::vector<Pixel> m_row;
};

} // namespace

void Halftone(Image& image, int kind, int hundredthsOfDegree, int dimension, Progress& progress)
{
    Require(kind >= kHalftonePrint && kind < kHalftoneUserImages);
    const Screen screen(static_cast<HalftoneKind>(kind), hundredthsOfDegree, dimension);
    if (image.GetFormat().IsIndexed())
        return ScreenIndexed(image, screen, progress);
    ScreenRuns(image, screen, progress,
               [&](int y, int begin, std::span<const Pixel> pixels) { image.Write(begin, y, pixels); });
}

int HalftoneImageCount(int dimension)
{
    Require(dimension >= 1 && dimension <= kMaxHalftoneDimension);
    // Tones run from 0 to dimension squared inclusive, so dimension 4 needs 17 images.
    return dimension * dimension + 1;
}

Image HalftoneWithImages(const Image& image, int dimension, std::span<const Image* const> tones, Progress& progress)
{
    // This also checks the dimension, and makes every result of ToneOf a valid index into the
    // tones.
    Require(std::ssize(tones) >= HalftoneImageCount(dimension));
    progress.BeginPass(0, 2);
    Image result = image.Copy(image.Bounds(), progress);

    progress.BeginPass(2, 100);
    Mosaic mosaic(image, dimension);
    const Rect bounds = Orientation(image).ShownBounds();
    WriteInPasses(result, progress, [&](PixelWriter& writer) {
        for (int top = 0; top < bounds.bottom; top += dimension)
        {
            progress.Report(top, bounds.bottom);
            for (int left = 0; left < bounds.right; left += dimension)
            {
                const Rect cell = Intersection({left, top, left + dimension, top + dimension}, bounds);
                // Tone and alpha are read from the source, not the result, so cells already drawn
                // don't affect later ones.
                mosaic.Draw(cell, *tones[mosaic.ToneOf(cell)], writer);
            }
        }
    });
    return result;
}

} // namespace imaging
