#pragma once

// The effects that make each channel a weighted sum of all three. An argument out of range throws
// kErrorInvalidParameter. docs/effects.md has the formulas.

#include "toolkit/imaging/image.h"

namespace imaging {

template <class Value>
using PerChannel = std::array<Value, 3>; // red, green, blue

// shares[from][to] is how much of one channel goes into another, 0 to 1.
void BalanceColors(Image& image, const PerChannel<PerChannel<double>>& shares, Progress& progress);

// The weights are thousandths that add up to 1000; one may be negative. Each channel then becomes that gray, changed by
// its tint of -1000..1000 thousandths.
void ConvertToGray(Image& image, const PerChannel<int>& weights, const PerChannel<int>& tints, Progress& progress);

} // namespace imaging
