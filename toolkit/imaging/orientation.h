#pragma once

#include "toolkit/imaging/image.h"

namespace imaging {

// How a view perspective lays the shown picture out in stored rows and columns.
class Orientation
{
public:
    explicit Orientation(const Image& image) : Orientation(image.View(), image.Width(), image.Height()) {}

    // The same picture, as another view perspective would store it.
    Orientation In(int view) const;

    bool IsTransposed() const { return m_view >= kViewFirstTransposed; }
    // Whether the stored columns, or rows, run against the shown axis that they lie along.
    bool ReversesColumns() const;
    bool ReversesRows() const;

    Rect ShownBounds() const { return ToShown({0, 0, m_width, m_height}); }
    Rect ToShown(const Rect& stored) const;
    Rect ToStored(const Rect& shown) const;

private:
    Orientation(int view, int width, int height) : m_view(view), m_width(width), m_height(height) {}

    Rect Reverse(Rect stored) const;
    Rect Transpose(const Rect& rect) const;

    int m_view;
    int m_width;
    int m_height;
};

// The samples of a row of the picture as it is shown, from left to right.
void CopyShownRow(const Image& image, int y, std::uint8_t* samples);

} // namespace imaging
