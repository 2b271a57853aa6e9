/*
 * Scales a part of an image onto a device rectangle, turning it upright on the way. Render
 * converts the stored rectangles to shown coordinates and builds one Axis for each device
 * direction, which works out the visible span and the number of samples per pixel. Resample then
 * has each Axis list its stored positions once, and Average combines the pixels where a column
 * list and a row list cross. Render must rule out empty rectangles before it builds an Axis,
 * because the lengths are used as divisors.
 */
#include "toolkit/imaging/render.h"

#include "toolkit/imaging/orientation.h"

namespace imaging {
namespace {

// More would make little difference to the eye, and the cost must not grow with the image.
constexpr int kMaxTaps = 4;
// Keeps the products of two lengths within 64 bits.
constexpr std::int64_t kMaxLength = 1 << 29;

// Half-open: `end` is the first position outside it.
struct Interval
{
    std::int64_t begin;
    std::int64_t end;

    std::int64_t Length() const { return end - begin; }
};

Interval Horizontal(const Rect& rect)
{
    return {rect.left, rect.right};
}

Interval Vertical(const Rect& rect)
{
    return {rect.top, rect.bottom};
}

// For each visible device position along one axis, the stored positions that are averaged there.
class Axis
{
public:
    // The source and what is available of it are in shown coordinates.
    Axis(Interval source, Interval available, Interval destination, Interval clip, bool smooth)
        : m_source(source), m_available(available), m_destination(destination)
    {
        Require(source.Length() <= kMaxLength && destination.Length() <= kMaxLength);
        // FirstShowing reads the source and destination, so both are set before this. A clip that
        // misses the picture can leave the end before the beginning, so Render tests the area
        // before asking for any positions.
        m_visible = {std::max(clip.begin, FirstShowing(available.begin)),
                     std::min(clip.end, FirstShowing(available.end))};
        // The ratio is rounded up: 10 source positions over 4 device pixels give (10 + 4 - 1) / 4
        // = 3 taps. An enlargement gives 1.
        if (smooth)
            m_taps =
                std::min<std::int64_t>(kMaxTaps, (source.Length() + destination.Length() - 1) / destination.Length());
    }

    int Begin() const { return static_cast<int>(m_visible.begin); }
    int End() const { return static_cast<int>(m_visible.end); }
    int Taps() const { return m_taps; }

    // Taps() positions for each visible pixel, spread evenly over what it covers.
    std::vector<int> StoredPositions(bool reversed, int storedLength) const
    {
        std::vector<int> positions;
        positions.reserve(m_visible.Length() * m_taps);
        const std::int64_t tapCount = m_destination.Length() * m_taps;
        // Taps are numbered from the start of the whole destination, not of the visible part, so
        // that clipping never shifts the samples.
        const std::int64_t first = (m_visible.begin - m_destination.begin) * m_taps;
        for (std::int64_t tap = first; tap < first + m_visible.Length() * m_taps; ++tap)
        {
            // Takes the middle of each tap's share of the source. With 10 positions, 4 pixels and
            // 3 taps, the first pixel reads 0, 1, 2 and the second 2, 3, 4. The clamp is for
            // pixels at an edge, whose centre is available while some of their taps are not.
            const std::int64_t shown = std::clamp(m_source.begin + (2 * tap + 1) * m_source.Length() / (2 * tapCount),
                                                  m_available.begin, m_available.end - 1);
            positions.push_back(static_cast<int>(reversed ? storedLength - 1 - shown : shown));
        }
        return positions;
    }

private:
    // The first device position whose centre lies at or after a source position.
    std::int64_t FirstShowing(std::int64_t position) const
    {
        const std::int64_t scaled = 2 * (position - m_source.begin) * m_destination.Length();
        // Pixel k has its centre at (2k + 1) * source / (2 * destination), and this solves for k,
        // rounding up. With 10 positions over 4 pixels, position 5 gives (40 + 9) / 20 = 2, whose
        // centre is 6.25; that of pixel 1 is 3.75.
        return m_destination.begin + (scaled + m_source.Length() - 1) / (2 * m_source.Length());
    }

    Interval m_source;
    Interval m_available;
    Interval m_destination;
    Interval m_visible{};
    int m_taps = 1;
};

// The mean of the pixels where the columns and rows cross.
template <class Fetch>
std::uint32_t Average(std::span<const int> columns, std::span<const int> rows, const Grid* region, const Fetch& fetch)
{
    unsigned red = 0, green = 0, blue = 0, count = 0;
    for (const int y : rows)
        for (const int x : columns)
        {
            // Pixels outside the region don't count towards the mean, so they don't tint its edge.
            if (region && !region->Row(y)[x])
                continue;
            const Rgb color = fetch(x, y);
            red += color.r;
            green += color.g;
            blue += color.b;
            ++count;
        }
    if (count == 0)
        return Rendering::kUnpainted;
    // Rounds to nearest: a sum of 10 over 4 pixels gives 3. The top byte stays zero, so no mean
    // can equal kUnpainted.
    const auto mean = [=](unsigned sum) { return count == 1 ? sum : (sum + count / 2) / count; };
    return mean(red) << 16 | mean(green) << 8 | mean(blue);
}

template <class Fetch>
std::vector<std::uint32_t> Resample(const Image& image, const Axis& across, const Axis& down, const Grid* region,
                                    const Fetch& fetch)
{
    const Orientation orientation(image);
    const bool transposed = orientation.IsTransposed();
    // In a transposed image the stored columns run down the device, so they take their positions
    // from the vertical axis.
    const std::vector<int> columns =
        (transposed ? down : across).StoredPositions(orientation.ReversesColumns(), image.Width());
    const std::vector<int> rows =
        (transposed ? across : down).StoredPositions(orientation.ReversesRows(), image.Height());

    const int width = across.End() - across.Begin();
    const int height = down.End() - down.Begin();
    // Multiplied in 64 bits, so that the check itself can't overflow.
    Require(std::int64_t{width} * height <= kMaxLength, kErrorNoMemory);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    std::uint32_t* out = pixels.data();
    for (int y = 0; y < height; ++y)
    {
        const auto ys = std::span(transposed ? columns : rows).subspan(y * down.Taps(), down.Taps());
        for (int x = 0; x < width; ++x)
        {
            const auto xs = std::span(transposed ? rows : columns).subspan(x * across.Taps(), across.Taps());
            *out++ = Average(transposed ? ys : xs, transposed ? xs : ys, region, fetch);
        }
    }
    return pixels;
}

// Chooses the way to read a pixel once per call, so that the loops don't test the layout for each
// sample.
std::vector<std::uint32_t> Resample(const Image& image, const Axis& across, const Axis& down, const Grid* region)
{
    const Format format = image.GetFormat();
    const auto resample = [&](const auto& fetch) { return Resample(image, across, down, region, fetch); };
    switch (format.GetLayout())
    {
    case Layout::Indexed: return resample([&](int x, int y) { return image.GetPalette()[image.Row(y)[x]]; });
    case Layout::Gray:
        return resample([&](int x, int y) {
            const std::uint8_t gray = Narrow(format.levels.ToFullScale(image.Row<std::uint16_t>(y)[x]));
            return Rgb{gray, gray, gray};
        });
    case Layout::Color8:
        return resample([&, channels = format.Channels(), red = format.RedIndex()](int x, int y) {
            const std::uint8_t* const samples = image.Row(y) + x * channels;
            // Green is in the middle either way; red at 0 puts blue at 2, and red at 2 puts blue
            // at 0.
            return Rgb{samples[red], samples[1], samples[2 - red]};
        });
    default: return resample([&](int x, int y) { return image.ColorAt(x, y); });
    }
}

} // namespace

Rendering Render(const Image& image, const RenderRequest& request)
{
    const Orientation orientation(image);
    // Only limits what may be read. The scale comes from the whole requested source, so a part
    // outside the image still takes up its share of the destination.
    const Rect stored = Intersection(Intersection(request.source, request.sourceClip), image.Bounds());
    if (stored.IsEmpty() || request.destination.IsEmpty())
        return {};

    const Rect source = orientation.ToShown(request.source);
    const Rect available = orientation.ToShown(stored);
    const auto axis = [&](Interval (*along)(const Rect&)) {
        return Axis(along(source), along(available), along(request.destination), along(request.destinationClip),
                    request.smooth);
    };
    const Axis across = axis(&Horizontal);
    const Axis down = axis(&Vertical);
    const Rect area{across.Begin(), down.Begin(), across.End(), down.End()};
    if (area.IsEmpty())
        return {};
    return {area, Resample(image, across, down, request.regionOnly && image.HasRegion() ? &image.Region() : nullptr)};
}

} // namespace imaging
