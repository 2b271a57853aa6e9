// An image's region, to and from the caller's terms.

#include "toolkit/common/operation.h"
#include "toolkit/imaging/fill.h"
#include "toolkit/imaging/orientation.h"
#include "toolkit/mvcore/gdi.h"

using namespace imaging;
using namespace toolkit;

namespace {

// Converts rectangles between the caller's coordinates and the stored image's. ToImage scales and
// shifts first and then turns from the caller's view to the stored one; ToCaller undoes these
// steps in the opposite order.
class RegionMapping
{
public:
    RegionMapping(const Image& image, const RegionTransform* transform)
        : m_transform(transform ? *transform : RegionTransform{}), m_stored(image),
          m_callers(m_stored.In(m_transform.viewPerspective))
    {
        // The numerators must be positive as well as the denominators, because ToCaller divides by
        // them.
        Require(std::min({m_transform.xNumerator, m_transform.xDenominator, m_transform.yNumerator,
                          m_transform.yDenominator}) > 0);
    }

    Rect ToImage(const RECT& rect) const
    {
        const RegionTransform& t = m_transform;
        // Works in 64 bits, so the product of two ints cannot overflow, and Saturate brings the
        // result back into range. With a scale of 2/1 and an offset of 5, 10 becomes 25.
        const auto x = [&](std::int64_t value) { return Saturate(value * t.xNumerator / t.xDenominator + t.xOffset); };
        const auto y = [&](std::int64_t value) { return Saturate(value * t.yNumerator / t.yDenominator + t.yOffset); };
        return m_stored.ToStored(m_callers.ToShown({x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)}));
    }

    RECT ToCaller(const Rect& stored) const
    {
        const RegionTransform& t = m_transform;
        // The offset comes off before the scaling: 25 gives (25 - 5) * 1 / 2 = 10. Divisions drop
        // the remainder, so a round trip can lose a little: at 1/3, 10 becomes 3 and comes back as
        // 9.
        const auto x = [&](std::int64_t value) {
            return Saturate((value - t.xOffset) * t.xDenominator / t.xNumerator);
        };
        const auto y = [&](std::int64_t value) {
            return Saturate((value - t.yOffset) * t.yDenominator / t.yNumerator);
        };
        const Rect rect = m_callers.ToStored(m_stored.ToShown(stored));
        return {x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
    }

private:
    // The order of these members matters: m_callers is initialised from the two above it.
    RegionTransform m_transform;
    Orientation m_stored;
    Orientation m_callers;
};

// Refuses modes other than the two, so that an unknown one is not taken for kRegionSet.
bool SelectsOthers(int mode)
{
    Require(mode == kRegionSet || mode == kRegionSetNot);
    return mode == kRegionSetNot;
}

// Does not clip. The rectangle must lie within the mask, which is why the caller intersects it
// with the image's bounds.
void Mark(Grid& mask, const Rect& rect, bool inside)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        std::fill_n(mask.Row(y) + rect.left, rect.Width(), inside);
}

} // namespace

int WINAPI SetBitmapRegionFromColor(BitmapRecord* record, COLORREF color, int mode)
{
    return ChangeInPlace(record, [=](Image& image, Progress& progress) {
        image.SetRegion(SelectColor(image, FromColorRef(color), SelectsOthers(mode), progress));
    });
}

BOOL WINAPI HasBitmapRegion(const BitmapRecord* record)
{
    return Query(record, false, [](const Image& image) { return image.HasRegion(); });
}

int WINAPI GetBitmapRegionBounds(const BitmapRecord* record, const RegionTransform* transform, RECT* bounds)
{
    return Guarded([&] {
        const LockedImage image(record);
        const RegionMapping mapping(*image, transform);
        Require(bounds != nullptr);
        // An empty result skips the mapping, since the caller's offset would turn its zeros into
        // other numbers.
        const Rect stored = image->HasRegion() ? image->RegionBounds() : Rect{};
        *bounds = stored.IsEmpty() ? RECT{} : mapping.ToCaller(stored);
    });
}

int WINAPI GetBitmapRegionHandle(const BitmapRecord* record, const RegionTransform* transform, HRGN* region)
{
    return Guarded([&] {
        const LockedImage image(record);
        const RegionMapping mapping(*image, transform);
        Require(region != nullptr);
        *region = nullptr;
        if (!image->HasRegion())
            return;

        // Each run of a row is mapped by itself as a rectangle one pixel high. The finished region
        // is released to the caller, who must delete it.
        std::vector<RECT> runs;
        for (int y = 0; y < image->Height(); ++y)
            image->ForEachRun(y, [&](int begin, int end) { runs.push_back(mapping.ToCaller({begin, y, end, y + 1})); });
        *region = ToGdiRegion(runs).release();
    });
}

int WINAPI SetBitmapRegionHandle(BitmapRecord* record, const RegionTransform* transform, HRGN region, int mode)
{
    return Guarded([&] {
        const LockedImage image(record);
        const RegionMapping mapping(*image, transform);
        // Evaluated before the region is looked at, so a bad mode fails even when the region is
        // null.
        const bool others = SelectsOthers(mode);
        // Stays empty for a null region, and SetRegion then receives a mask without pixels.
        Grid mask;
        if (region)
        {
            mask = Grid(image->Width(), image->Height(), 1);
            // Fills the background first, then the rectangles get the opposite value. With
            // kRegionSetNot everything starts inside and the rectangles are cut out.
            Mark(mask, image->Bounds(), others);
            for (const RECT& rect : RectsOf(region))
                Mark(mask, Intersection(mapping.ToImage(rect), image->Bounds()), !others);
        }
        image->SetRegion(std::move(mask));
    });
}
