#pragma once

#include <functional>
#include <span>

namespace imaging {

// Fills the entries between the first and the last with the straight line that joins those two.
void JoinEnds(std::span<int> table);

// table[i] = curve(i), rounded and clamped to 0..top. The curve must be smooth: a long table is sampled only as densely
// as its bends need and joined by straight lines, to within a twentieth of a level before rounding.
void Tabulate(std::span<int> table, int top, const std::function<double(int)>& curve);

} // namespace imaging
