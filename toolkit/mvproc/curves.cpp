/*
 * Exports that fill a caller's lookup table, from a spline through given points or from a function
 * chosen by kind.
 */
#include "toolkit/imaging/effects/curves.h"
#include "toolkit/common/operation.h"
#include "toolkit/include/mvproc.h"

int WINAPI FillLutFromPoints(int* table, int length, const POINT* points, int count, int* written)
{
    return toolkit::Guarded([&] {
        imaging::Require(points != nullptr && count > 0);
        std::vector<imaging::CurvePoint> curve;
        for (const POINT& point : std::span(points, count))
            curve.push_back({point.x, point.y});
        imaging::FillSpline(table, length, curve);
        // Both end points count: a curve from x 10 to x 20 reports 11 entries. A null pointer
        // skips the report.
        if (written)
            *written = curve.back().x - curve.front().x + 1;
    });
}

int WINAPI FillLutFunction(int* table, int length, int first, int last, int factor, int kind)
{
    return toolkit::Guarded([&] { imaging::FillFunction(table, length, first, last, factor, kind); });
}
