#pragma once

#include "framework/model/curve.h"
#include "toolkit/include/status.h"

#include <span>

// Fills a lookup table with a curve whose points are in the table's units and run from its first entry to its last.
// They may be out of order, and several may share an x. Returns the library's code; after a failure the entries are
// not to be used.
int FillCurveTable(std::span<int> table, const Curve& curve);
