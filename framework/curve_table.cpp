#include "framework/curve_table.h"

#include "toolkit/include/effect_constants.h"
#include "toolkit/include/mvproc.h"

#include <algorithm>

namespace {

// The library knows three table lengths. It writes only the entries that the curve spans.
int LibraryLength(std::span<int> table)
{
    if (table.size() <= kTableSize8Bit)
        return kTableSize8Bit;
    return table.size() <= kTableSize12Bit ? kTableSize12Bit : kTableSize16Bit;
}

int FillFunction(std::span<int> table, CurvePoint from, CurvePoint to, int factor, LutFunction kind)
{
    table[from.x] = from.y;
    table[to.x] = to.y;
    return FillLutFunction(table.data(), LibraryLength(table), from.x, to.x, factor, kind);
}

int FillSmooth(std::span<int> table, std::span<const CurvePoint> points)
{
    std::vector<POINT> knots;
    for (const CurvePoint point : points)
        knots.push_back({point.x, point.y});
    int written = 0;
    return FillLutFromPoints(table.data(), LibraryLength(table), knots.data(), static_cast<int>(knots.size()),
                             &written);
}

} // namespace

int FillCurveTable(std::span<int> table, const Curve& curve)
{
    std::vector<CurvePoint> points = curve.points;
    std::ranges::stable_sort(points, {}, &CurvePoint::x);
    switch (curve.mode)
    {
    case CurveMode::Smooth: return FillSmooth(table, points);
    case CurveMode::Exponential:
        return FillFunction(table, points.front(), points.back(), curve.factor, kFunctionExponential);
    case CurveMode::Logarithmic:
        return FillFunction(table, points.front(), points.back(), curve.factor, kFunctionLogarithmic);
    case CurveMode::Segments:
        for (size_t i = 1; i < points.size(); ++i)
        {
            if (const int result = FillFunction(table, points[i - 1], points[i], kDefaultCurveFactor, kFunctionLine);
                result != kSuccess)
                return result;
        }
        return kSuccess;
    }
    return kErrorInvalidParameter;
}
