#pragma once

// The transfer curves of the Remap dialogs. Callers' tables are often shorter than the `length` they name, so nothing
// outside the first..last index given is touched. Bad arguments throw before anything is written.

#include "toolkit/include/effect_constants.h"

#include <vector>

namespace imaging {

struct CurvePoint
{
    int x;
    int y;
};

// The natural cubic spline through the points, from the first point's x to the last's, clamped to 0..length - 1. Inner
// points may come in any order; one that repeats an x or does not lie between the ends is ignored.
void FillSpline(int* table, int length, std::vector<CurvePoint> points);

// A LutFunction over first..last.
void FillFunction(int* table, int length, int first, int last, int factor, int kind);

} // namespace imaging
