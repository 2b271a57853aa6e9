/*
 * Maps rectangles between stored and shown coordinates by two steps: reversing columns or rows,
 * and swapping the axes. Reversal uses the stored width and height, so it has to happen on the
 * stored side: last on the way to stored coordinates, first on the way to shown ones. CopyShownRow
 * uses the mapping to read a picture in any view.
 */
#include "toolkit/imaging/orientation.h"

namespace imaging {
namespace {

int Mirror(int position, int length)
{
    // Coordinates may lie far outside the picture, so the difference is taken in 64 bits and
    // clamped.
    return Saturate(std::int64_t{length} - position);
}

} // namespace

Orientation Orientation::In(int view) const
{
    Require(view >= kViewTopLeft && view <= kViewLastTransposed);
    Orientation other(view, m_width, m_height);
    // Width and height are stored sizes, so they change places when just one of the two views is
    // transposed.
    if (other.IsTransposed() != IsTransposed())
        std::swap(other.m_width, other.m_height);
    return other;
}

bool Orientation::ReversesColumns() const
{
    return m_view == kViewTopRight || m_view == kViewBottomRight || m_view == kViewRightBottom ||
           m_view == kViewLeftBottom;
}

bool Orientation::ReversesRows() const
{
    return m_view == kViewBottomRight || m_view == kViewBottomLeft || m_view == kViewRightTop ||
           m_view == kViewRightBottom;
}

Rect Orientation::ToShown(const Rect& stored) const
{
    return Transpose(Reverse(stored));
}

Rect Orientation::ToStored(const Rect& shown) const
{
    return Reverse(Transpose(shown));
}

Rect Orientation::Reverse(Rect stored) const
{
    // The edges trade places so that left stays below right: in a width of 10, columns 2 to 5
    // become 5 to 8.
    if (ReversesColumns())
        stored = {Mirror(stored.right, m_width), stored.top, Mirror(stored.left, m_width), stored.bottom};
    if (ReversesRows())
        stored = {stored.left, Mirror(stored.bottom, m_height), stored.right, Mirror(stored.top, m_height)};
    return stored;
}

Rect Orientation::Transpose(const Rect& rect) const
{
    return IsTransposed() ? Rect{rect.top, rect.left, rect.bottom, rect.right} : rect;
}

void CopyShownRow(const Image& image, int y, std::uint8_t* samples)
{
    if (image.View() == kViewTopLeft)
    {
        std::copy_n(image.Row(y), image.RowSize(), samples);
        return;
    }
    const Orientation orientation(image);
    const int width = orientation.ShownBounds().Width();
    const int pixelSize = image.GetFormat().BytesPerPixel();
    for (int x = 0; x < width; ++x)
    {
        // A cell is mapped as a rectangle one pixel wide, not as a point. Mirrored in a width of
        // 10, column 0 is {0, 1} and becomes {9, 10}, whose left side is the right column.
        const Rect stored = orientation.ToStored({x, y, x + 1, y + 1});
        samples = std::copy_n(image.Row(stored.top) + stored.left * pixelSize, pixelSize, samples);
    }
}

} // namespace imaging
