/*
 * Fills a range of a lookup table with a transfer curve: a spline through given points, or a line,
 * exponential or logarithm between two indices. Both entry points check their arguments first. The
 * curve is then expressed as a function of the offset from its start, which Tabulate turns into
 * entries, while a straight line goes to JoinEnds instead. A spline is tabulated segment by
 * segment from the second derivatives that Bends solves for.
 */
#include "toolkit/imaging/effects/curves.h"

#include "toolkit/imaging/effects/tabulate.h"
#include "toolkit/imaging/error.h"

#include <algorithm>
#include <cmath>

namespace imaging {
namespace {

bool Fits(const int* table, int length, int first, int last)
{
    return table && first >= 0 && first <= last && last < length;
}

void PutInOrder(std::vector<CurvePoint>& points)
{
    // Copies, since the erasure below removes the end points as well: their x is not strictly
    // between the ends.
    const CurvePoint first = points.front();
    const CurvePoint last = points.back();
    std::erase_if(points, [&](CurvePoint point) { return point.x <= first.x || point.x >= last.x; });
    points.push_back(first);
    points.push_back(last);
    // Stable, so that of inner points with the same x the one given first survives. Bends divides
    // by the gaps between neighbours, so no x may repeat.
    std::ranges::stable_sort(points, {}, &CurvePoint::x);
    points.erase(std::ranges::unique(points, {}, &CurvePoint::x).begin(), points.end());
}

// The spline's second derivative at each point, 0 at both ends: a tridiagonal system, solved by elimination.
std::vector<double> Bends(const std::vector<CurvePoint>& points)
{
    std::vector<double> bends(points.size());
    std::vector<double> coupling(points.size());
    // Entry 0 of both vectors stays 0, so the first inner point needs no case of its own. For
    // (0,0), (10,10), (20,0) the kink is -2, the pivot 40 and the bend -0.3.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
    {
        const double before = points[i].x - points[i - 1].x;
        const double after = points[i + 1].x - points[i].x;
        const double kink = (points[i + 1].y - points[i].y) / after - (points[i].y - points[i - 1].y) / before;
        const double pivot = 2 * (before + after) - before * coupling[i - 1];
        coupling[i] = after / pivot;
        bends[i] = (6 * kink - before * bends[i - 1]) / pivot;
    }
    for (std::size_t i = points.size() - 1; i-- > 1;)
        bends[i] -= coupling[i] * bends[i + 1];
    return bends;
}

// Rises from 0 to 1 as t does.
double Shape(int kind, int factor, double t)
{
    if (kind == kFunctionLogarithmic)
        return std::log1p(factor * t) / std::log1p(factor);
    const double rate = factor / 10.0;
    return std::expm1(rate * t) / std::expm1(rate);
}

} // namespace

void FillSpline(int* table, int length, std::vector<CurvePoint> points)
{
    Require(points.size() >= 2 && points.front().x != points.back().x);
    Require(Fits(table, length, points.front().x, points.back().x));
    PutInOrder(points);
    for (CurvePoint& point : points)
        point.y = std::clamp(point.y, 0, length - 1);

    const std::vector<double> bends = Bends(points);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        const int span = points[i + 1].x - points[i].x;
        // At either end of the span the sag is 0 and the point's own y results, so neighbouring
        // segments agree on the entry they share. Halfway from (0,0) to (10,10) in the example at
        // Bends, the sag adds 1.875 to 5.
        const auto segment = [&](int offset) {
            const double t = static_cast<double>(offset) / span;
            const double s = 1 - t;
            const double sag = (s * s * s - s) * bends[i] + (t * t * t - t) * bends[i + 1];
            return s * points[i].y + t * points[i + 1].y + sag * span * span / 6;
        };
        // By reference, so that nothing is allocated once the table has been written to.
        Tabulate({table + points[i].x, span + 1u}, length - 1, std::cref(segment));
    }
}

void FillFunction(int* table, int length, int first, int last, int factor, int kind)
{
    Require(Fits(table, length, first, last) && kind >= kFunctionExponential && kind <= kFunctionLine);
    const int span = last - first;
    const std::span<int> entries(table + first, span + 1u);
    // A line does not use the factor, so it leaves before the factor's range is checked.
    if (kind == kFunctionLine)
        return JoinEnds(entries);

    Require(factor >= (kind == kFunctionExponential ? -kMaxLutFactor : 0) && factor <= kMaxLutFactor);
    Tabulate(entries, last, [&](int offset) {
        // Shape would divide 0 by 0 for a factor of 0, as would offset / span for a range of one
        // entry.
        const bool straight = factor == 0 || span == 0;
        return first + (straight ? offset : span * Shape(kind, factor, static_cast<double>(offset) / span));
    });
}

} // namespace imaging
