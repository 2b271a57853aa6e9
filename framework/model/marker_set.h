#pragma once

// The markers of a marker slider and the rules by which they move.

#include <cstddef>
#include <string>
#include <vector>

// Halves round up, also below zero.
double RoundToDecimals(double x, short decimals);

// The integer that a dialog takes from a marker: rounded by the first decimal, but towards zero when negative.
int MarkerValueToInt(double value);

// A value as a label shows it. What rounds to zero has no sign.
std::wstring FormatMarkerValue(double value, int decimals);

struct ValueRange
{
    double minimum = 0;
    double maximum = 0;

    bool Contains(double value) const { return value >= minimum && value <= maximum; }
    double Clamp(double value) const { return value < minimum ? minimum : value > maximum ? maximum : value; }
};

// Lays a range over a run of pixels, backwards when the length is negative. Either may be empty.
struct ValueAxis
{
    ValueRange range;
    int origin = 0;
    int length = 0;

    int ToPixel(double value) const;

    // To one decimal. A pixel beyond an end gives a value outside the range.
    double ToValue(int pixel) const;
};

// The entry of a table of `count` colors that a ramp shows at one of its `size` pixels. A negative index counts from
// the table's end, as the samples of a signed image do; the result never lies outside the table.
int RampEntry(int startIndex, int endIndex, int size, int pixel, int count);

// Markers in ascending order, known by their index. While one is dragged it keeps its index, even past another.
class MarkerSet
{
public:
    void SetRules(ValueRange range, bool stopAtNeighbors);
    const ValueRange& Range() const { return m_range; }
    const std::vector<double>& Values() const { return m_values; }

    // Goes before the markers of the same value. Returns the index.
    std::size_t InsertMarker(double value);

    // Takes the value as it is: order and range are the caller's business.
    void SetValue(std::size_t index, double value) { m_values[index] = value; }

    // Puts the markers that lie outside the range, on whichever side, on its minimum.
    void ResetStrayMarkers();

    // The values that a marker may be given.
    ValueRange FreeRange(std::size_t index) const;

    // Segment i lies before marker i, and the last segment after the last marker.
    std::size_t SegmentAt(double value) const;

    // Starts a drag on the markers under the pointer, given in order. Of a pile, the first step down takes the first
    // and the first step up the last.
    void Grab(std::vector<std::size_t> markers, bool moveAll);
    bool IsDragging() const { return m_dragging; }
    bool IsMarkerSelected(std::size_t index) const;

    // A step that would take a marker out of the range is ignored inside the channel and shortened outside it. Where
    // markers stop at their neighbours, a step goes no further than the next one, which a group takes along.
    void DragTo(double value, bool insideChannel);

    // Ends the drag at the value, or where the marker was held up, and files the marker in its place.
    void Drop(double value);
    void AbandonDrag();

private:
    void OpenPile(double value);
    double ClampToNeighbours(double value);
    double LimitStep(double step) const;

    ValueRange m_range;
    bool m_stopAtNeighbors = false;
    std::vector<double> m_values;

    bool m_dragging = false;
    bool m_moveAll = false;
    std::size_t m_dragged = 0;
    std::vector<std::size_t> m_selection; // only until the first step
    enum class Side
    {
        None,
        Previous,
        Next,
    };
    Side m_heldAt = Side::None;    // by the last step of this drag
    bool m_heldByNeighbor = false; // by the last step of any drag, which a drop without a step still keeps
    bool m_heldByGroup = false;
};
