#include "framework/model/curve_points.h"

#include <algorithm>
#include <cstdint>

namespace {

bool HasColumn(std::span<const CurvePoint> points, int x)
{
    return std::ranges::find(points, x, &CurvePoint::x) != points.end();
}

} // namespace

CurvePoints::CurvePoints(int extent) : m_extent(std::max(extent, 1)), m_points(DiagonalPoints(m_extent)) {}

int CurvePoints::ToUser(int plot, int range) const
{
    return static_cast<int>(std::int64_t{range - 1} * plot / m_extent);
}

int CurvePoints::ToPlot(int user, int range) const
{
    // Anything this far off is refused anyway.
    const std::int64_t last = range - 1;
    const std::int64_t limited = std::min<std::int64_t>(user, 2 * last);
    const int nearest = static_cast<int>((2 * limited * m_extent + last) / (2 * last));

    // ToUser truncates, so the pixel that a value came from can lie beyond the nearest. Unless it goes back there,
    // a curve creeps towards the origin each time it is shown.
    return ToUser(nearest, range) != user && ToUser(nearest + 1, range) == user ? nearest + 1 : nearest;
}

std::optional<std::vector<CurvePoint>> CurvePoints::Place(std::span<const CurvePoint> userPoints, int range) const
{
    if (std::ssize(userPoints) < kMinCurvePoints || std::ssize(userPoints) > kMaxCurvePoints)
        return std::nullopt;
    if (ToPlot(userPoints.front().x, range) != 0 || ToPlot(userPoints.back().x, range) != m_extent)
        return std::nullopt;

    std::vector<CurvePoint> placed;
    for (const CurvePoint user : userPoints)
    {
        CurvePoint point{ToPlot(user.x, range), ToPlot(user.y, range)};
        while (HasColumn(placed, point.x))
            ++point.x;
        if (user.x < 0 || user.y < 0 || point.x > m_extent || point.y > m_extent)
            return std::nullopt;
        placed.push_back(point);
    }
    std::ranges::sort(placed, {}, &CurvePoint::x);
    return placed;
}

void CurvePoints::Assign(std::span<const CurvePoint> userPoints, int range)
{
    m_points = Place(userPoints, range).value_or(DiagonalPoints(m_extent));
    m_selected.reset();
}

std::vector<CurvePoint> CurvePoints::InUserUnits(int range) const
{
    std::vector<CurvePoint> points = m_points;
    for (CurvePoint& point : points)
        point = {ToUser(point.x, range), ToUser(point.y, range)};
    return points;
}

std::optional<int> CurvePoints::HitTest(CurvePoint pointer) const
{
    // As on the screen, the box includes its left and top edges only.
    const auto within = [](int offset) { return offset >= -kHandleRadius && offset < kHandleRadius; };
    const auto hit = std::ranges::find_if(
        m_points, [&](CurvePoint point) { return within(pointer.x - point.x) && within(point.y - pointer.y); });
    return hit == m_points.end() ? std::nullopt : std::optional<int>(hit - m_points.begin());
}

bool CurvePoints::Add(CurvePoint point)
{
    if (IsFull() || HasColumn(m_points, point.x))
        return false;
    InsertSelected(point);
    return true;
}

CurvePoints::MoveResult CurvePoints::MoveSelected(CurvePoint pointer)
{
    if (!m_selected || IsColumnOfAnother(pointer.x))
        return MoveResult::Skipped;
    const int x = IsInner(*m_selected) ? std::clamp(pointer.x, 1, m_extent - 1) : m_points[*m_selected].x;
    if (IsColumnOfAnother(x))
        return MoveResult::Blocked;
    m_points.erase(m_points.begin() + *m_selected);
    InsertSelected({x, std::clamp(pointer.y, 0, m_extent)});
    return MoveResult::Moved;
}

bool CurvePoints::Remove(int index)
{
    if (!IsInner(index))
        return false;
    m_points.erase(m_points.begin() + index);
    if (m_selected == index)
        m_selected.reset();
    else if (m_selected > index)
        --*m_selected;
    return true;
}

void CurvePoints::Flip(CurveFlip how)
{
    for (CurvePoint& point : m_points)
    {
        if (how != CurveFlip::UpsideDown)
            point.x = m_extent - point.x;
        if (how != CurveFlip::LeftToRight)
            point.y = m_extent - point.y;
    }
    if (how == CurveFlip::UpsideDown)
        return;
    std::ranges::reverse(m_points);
    if (m_selected)
        m_selected = static_cast<int>(m_points.size()) - 1 - *m_selected;
}

bool CurvePoints::IsColumnOfAnother(int x) const
{
    return x != m_points[*m_selected].x && HasColumn(m_points, x);
}

void CurvePoints::InsertSelected(CurvePoint point)
{
    const auto place = std::ranges::lower_bound(m_points, point.x, {}, &CurvePoint::x);
    m_selected = static_cast<int>(place - m_points.begin());
    m_points.insert(place, point);
}
