/*
 * Fills integer tables from a curve while calling it as seldom as its shape allows. Tabulate
 * evaluates each entry of a short table; for a long one it takes both ends and lets FillBetween
 * split the stretch into thirds until a chord fits. Samples keep their unrounded values, so
 * rounding errors do not build up from one split to the next.
 */
#include "toolkit/imaging/effects/tabulate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace imaging {
namespace {

constexpr int kLongTable = 1024;
// A longer chord is split even if both probes lie on it, since a bend could hide between them.
constexpr int kLongestChord = 512;
constexpr double kTolerance = 0.04;
constexpr int kFractionBits = 24;
constexpr double kFixedOne = 1 << kFractionBits;

// Far enough outside any table for a chord that ends there to be clamped, and near enough for 64 bits.
constexpr double kFarOutside = 1e10;

struct Sample
{
    int index;
    double value;
};

class Tabulator
{
public:
    Tabulator(std::span<int> table, int top, const std::function<double(int)>& curve)
        : m_table(table), m_top(top), m_curve(curve)
    {
    }

    // Stores the entry clamped to 0..top but returns the value without that clamp, so a chord that
    // leaves the range keeps its true slope.
    Sample Take(int index) const
    {
        const double value = std::clamp(m_curve(index), -kFarOutside, kFarOutside);
        m_table[index] = static_cast<int>(std::clamp<double>(value + 0.5, 0, m_top));
        return {index, value};
    }

    // Two probes, because an S-shaped stretch crosses its chord in the middle.
    void FillBetween(Sample from, Sample to) const
    {
        const int span = to.index - from.index;
        if (span == 2)
            Take(from.index + 1);
        if (span <= 2)
            return;

        const Sample left = Take(from.index + span / 3);
        const Sample right = Take(to.index - span / 3);
        const double slope = (to.value - from.value) / span;
        const auto liesOnChord = [&](Sample probe) {
            return std::abs(from.value + slope * (probe.index - from.index) - probe.value) < kTolerance;
        };
        if (span <= kLongestChord && liesOnChord(left) && liesOnChord(right))
            return DrawChord(from, to.index, slope);
        FillBetween(from, left);
        FillBetween(left, right);
        FillBetween(right, to);
    }

private:
    void DrawChord(Sample from, int end, double slope) const
    {
        // Cutting the step short loses under 2^-24 of a level per entry, less than 2^-15 over 512
        // entries.
        const auto step = static_cast<std::int64_t>(slope * kFixedOne);
        // The added half makes the shift below round to the nearest level.
        auto value = static_cast<std::int64_t>((from.value + 0.5) * kFixedOne);
        for (int index = from.index + 1; index < end; ++index)
        {
            value += step;
            m_table[index] = static_cast<int>(std::clamp<std::int64_t>(value >> kFractionBits, 0, m_top));
        }
    }

    std::span<int> m_table;
    int m_top;
    const std::function<double(int)>& m_curve;
};

} // namespace

void JoinEnds(std::span<int> table)
{
    const std::int64_t span = std::ssize(table) - 1;
    for (int index = 1; index < span; ++index)
    {
        // In 64 bits, because the difference times the index can exceed an int.
        const std::int64_t rise = (std::int64_t{table.back()} - table.front()) * index;
        // Division cuts toward zero, so half the span is added with the sign of the rise. Five
        // entries from 0 to 10 get 10 / 4 = 2.5, stored as 3, at index 1.
        table[index] = static_cast<int>(table.front() + (rise + (rise < 0 ? -span : span) / 2) / span);
    }
}

void Tabulate(std::span<int> table, int top, const std::function<double(int)>& curve)
{
    const Tabulator tabulator(table, top, curve);
    const int size = static_cast<int>(table.size());
    if (size > kLongTable)
        return tabulator.FillBetween(tabulator.Take(0), tabulator.Take(size - 1));
    for (int index = 0; index < size; ++index)
        tabulator.Take(index);
}

} // namespace imaging
