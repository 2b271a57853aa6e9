#include "framework/model/marker_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// Far outside any window, and far from overflowing in a rectangle.
constexpr ValueRange kPixelRange{-1e6, 1e6};

} // namespace

double RoundToDecimals(double x, short decimals)
{
    const double factor = std::pow(10.0, decimals);
    return std::floor(x * factor + 0.5) / factor;
}

int MarkerValueToInt(double value)
{
    const double whole = std::trunc(value);
    const double firstDecimal = std::trunc(10 * value) - 10 * whole;
    return static_cast<int>(std::abs(firstDecimal) < 5 ? whole : std::ceil(value));
}

std::wstring FormatMarkerValue(double value, int decimals)
{
    // Left to printf, a half would go to the even neighbor and could disagree with the number that the dialog takes.
    const double factor = std::pow(10.0, decimals);
    const double rounded = std::round(value * factor) / factor;
    char text[32];
    std::snprintf(text, sizeof(text), "%.*f", decimals, rounded == 0 ? 0.0 : rounded);
    const std::string_view digits(text);
    return {digits.begin(), digits.end()};
}

int ValueAxis::ToPixel(double value) const
{
    const double span = range.maximum - range.minimum;
    if (span == 0)
        return origin;
    return static_cast<int>(kPixelRange.Clamp(RoundToDecimals((value - range.minimum) / span * length + origin, 0)));
}

double ValueAxis::ToValue(int pixel) const
{
    const double share = length == 0 ? 0 : static_cast<double>(pixel - origin) / length;
    return RoundToDecimals(share * (range.maximum - range.minimum) + range.minimum, 1);
}

int RampEntry(int startIndex, int endIndex, int size, int pixel, int count)
{
    const std::int64_t step = (std::int64_t{endIndex} - startIndex) / size;
    const std::int64_t index = startIndex + pixel * step;
    return static_cast<int>(std::clamp<std::int64_t>(index < 0 ? index + count : index, 0, count - 1));
}

void MarkerSet::SetRules(ValueRange range, bool stopAtNeighbors)
{
    AbandonDrag();
    m_range = range;
    m_stopAtNeighbors = stopAtNeighbors;
}

std::size_t MarkerSet::InsertMarker(double value)
{
    const auto next = std::ranges::find_if(m_values, [value](double other) { return other >= value; });
    const auto inserted = m_values.insert(next, value);
    return inserted - m_values.begin();
}

void MarkerSet::ResetStrayMarkers()
{
    const auto isStray = [this](double value) { return !m_range.Contains(value); };
    std::ranges::replace_if(m_values, isStray, m_range.minimum);
    std::ranges::sort(m_values);
}

ValueRange MarkerSet::FreeRange(std::size_t index) const
{
    if (!m_stopAtNeighbors)
        return m_range;
    return {index > 0 ? m_values[index - 1] : m_range.minimum,
            index + 1 < m_values.size() ? m_values[index + 1] : m_range.maximum};
}

std::size_t MarkerSet::SegmentAt(double value) const
{
    if (!m_values.empty() && value > m_values.front() && value >= m_values.back())
        return m_values.size();
    return std::ranges::find_if(m_values, [value](double marker) { return value <= marker; }) - m_values.begin();
}

void MarkerSet::Grab(std::vector<std::size_t> markers, bool moveAll)
{
    m_selection = std::move(markers);
    m_dragging = !m_selection.empty();
    m_dragged = m_dragging ? m_selection.front() : 0;
    m_moveAll = moveAll;
    m_heldAt = Side::None;
    m_heldByGroup = false;
}

bool MarkerSet::IsMarkerSelected(std::size_t index) const
{
    return std::ranges::find(m_selection, index) != m_selection.end();
}

void MarkerSet::OpenPile(double value)
{
    while (IsMarkerSelected(m_dragged + 1) && m_values[m_dragged + 1] == m_values[m_dragged] &&
           m_values[m_dragged + 1] <= value)
        ++m_dragged;
    m_selection.clear();
}

// A marker that is held up remembers it, so that the drop does not carry it on to the pointer. While the pointer stays
// beyond, a marker dragged alone stays where it stopped: a neighbour that the owner moves on (as Window Level does, to
// keep its window a level wide) must not pull it along at every move, though one that comes back still pushes it. A
// group moves its neighbour along with it, so each step that reaches the neighbour goes as far as it: a pointer that
// runs ahead moves the group by the gap at every move.
double MarkerSet::ClampToNeighbours(double value)
{
    const bool atPrevious = m_dragged > 0 && m_values[m_dragged - 1] >= value;
    const bool atNext = !atPrevious && m_dragged + 1 < m_values.size() && m_values[m_dragged + 1] <= value;
    const Side wasHeldAt = std::exchange(m_heldAt, atPrevious ? Side::Previous : atNext ? Side::Next : Side::None);
    const bool stillHeld = !m_moveAll && wasHeldAt == m_heldAt;
    m_heldByNeighbor = atPrevious || atNext;
    const double current = m_values[m_dragged];
    if (atPrevious)
        return stillHeld ? std::max(current, m_values[m_dragged - 1]) : m_values[m_dragged - 1];
    if (atNext)
        return stillHeld ? std::min(current, m_values[m_dragged + 1]) : m_values[m_dragged + 1];
    return value;
}

// As much of the step as keeps every marker in the range.
double MarkerSet::LimitStep(double step) const
{
    const auto [lowest, highest] = std::ranges::minmax(m_values);
    return ValueRange{m_range.minimum - lowest, m_range.maximum - highest}.Clamp(step);
}

void MarkerSet::DragTo(double value, bool insideChannel)
{
    if (!m_dragging)
        return;
    if (m_stopAtNeighbors)
    {
        OpenPile(value);
        value = ClampToNeighbours(value);
    }
    if (insideChannel && !m_range.Contains(value))
        return;
    value = m_range.Clamp(value);

    if (m_moveAll)
    {
        const double wanted = value - m_values[m_dragged];
        const double step = LimitStep(wanted);
        m_heldByGroup = step != wanted && !insideChannel;
        if (step != wanted && insideChannel)
            return;
        for (double& marker : m_values)
            marker = m_range.Clamp(marker + step);
    }
    else
    {
        m_values[m_dragged] = value;
    }
}

void MarkerSet::Drop(double value)
{
    if (!m_dragging)
        return;
    const bool held = (m_stopAtNeighbors && m_heldByNeighbor) || m_heldByGroup;
    const double dropped = m_range.Clamp(held ? m_values[m_dragged] : value);
    m_values.erase(m_values.begin() + m_dragged);
    InsertMarker(dropped);
    AbandonDrag();
}

void MarkerSet::AbandonDrag()
{
    m_dragging = false;
    m_selection.clear();
}
