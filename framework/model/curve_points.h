#pragma once

#include "framework/model/curve.h"

#include <optional>
#include <span>

enum class CurveFlip
{
    UpsideDown = 1,
    LeftToRight = 2,
    Both = 3,
};

// The control points of the curve editor, in plot units: both coordinates run from 0 to the extent, y upwards.
// They are always sorted by x, no two share a column, and the first and the last stand in the outer columns.
//
// The editor's owner counts in user units, from 0 to its range less one.
class CurvePoints
{
public:
    // Half the side of the box in which a point is drawn and can be hit.
    static constexpr int kHandleRadius = 3;

    enum class MoveResult
    {
        Moved,
        Skipped, // the pointer is passing another point's column
        Blocked, // the pointer is off the plot, and the nearest column is taken
    };

    explicit CurvePoints(int extent = 1);

    int Extent() const { return m_extent; }
    const std::vector<CurvePoint>& Points() const { return m_points; }
    std::optional<int> Selected() const { return m_selected; }
    bool IsFull() const { return std::ssize(m_points) >= kMaxCurvePoints; }
    bool IsInner(int index) const { return index > 0 && index < std::ssize(m_points) - 1; }

    // Takes points in user units. Those that land in one column move apart to the right. Points that make no curve
    // from the first column to the last give the diagonal instead.
    void Assign(std::span<const CurvePoint> userPoints, int range);
    std::vector<CurvePoint> InUserUnits(int range) const;

    // The first point whose box holds the pointer.
    std::optional<int> HitTest(CurvePoint pointer) const;
    void Select(int index) { m_selected = index; }

    // Adds a point inside the plot and selects it; false without room or when its column is taken.
    bool Add(CurvePoint point);

    // Brings the selected point as near to the pointer as it can go: an end point moves only up and down.
    MoveResult MoveSelected(CurvePoint pointer);

    // False for an end point, which stays.
    bool Remove(int index);

    void Flip(CurveFlip how);

private:
    int ToUser(int plot, int range) const;
    int ToPlot(int user, int range) const;
    std::optional<std::vector<CurvePoint>> Place(std::span<const CurvePoint> userPoints, int range) const;
    bool IsColumnOfAnother(int x) const;
    void InsertSelected(CurvePoint point);

    int m_extent;
    std::vector<CurvePoint> m_points;
    std::optional<int> m_selected;
};
