#include "toolkit/imaging/color_lattice.h"

#include <algorithm>
#include <utility>

namespace imaging {
namespace {

// A lattice is fine enough when no step is wider than this: the palette's other entries then add little to what it
// shows, while a coarser one leaves a mix of nearer entries much the calmer picture.
constexpr int kWidestStep = 64;

// The levels run from black to white, none of them farther apart than the widest step.
bool IsFine(const std::vector<int>& levels)
{
    if (levels.size() < 2 || levels.front() != 0 || levels.back() != 255)
        return false;
    return std::ranges::adjacent_find(levels, [](int a, int b) { return b - a > kWidestStep; }) == levels.end();
}

} // namespace

ColorLattice::Axis ColorLattice::Spread(const std::vector<int>& levels, int stride)
{
    Axis axis;
    for (std::size_t k = 0; k + 1 < levels.size(); ++k)
    {
        const int low = levels[k];
        const int step = levels[k + 1] - low;
        for (int value = low; value <= levels[k + 1]; ++value)
            axis[value] = {static_cast<std::uint16_t>(k * stride),
                           static_cast<std::uint16_t>((2 * kRanks * (value - low) + step) / (2 * step))};
    }
    return axis;
}

ColorLattice::ColorLattice(const Palette& palette)
{
    const std::vector<Rgb> distinct = DistinctColors(palette.Colors());

    std::vector<int> grays;
    for (const Rgb color : distinct)
        if (color.r == color.g && color.g == color.b)
            grays.push_back(color.r);
    std::ranges::sort(grays);
    if (IsFine(grays))
    {
        m_gray = Spread(grays, 1);
        for (const int level : grays)
            m_grays.push_back(palette.Nearest({static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                                               static_cast<std::uint8_t>(level)}));
    }

    // The largest grid among the colours: start from every level that any colour has, and drop the level whose slice
    // of the grid the palette fills least, until it fills them all. Extra entries, as the greys beside a cube, each
    // fill a tiny part of the slices of their own levels, and go first.
    std::array<std::array<bool, 256>, 3> kept{};
    std::array<int, 3> sizes{};
    const auto channel = [](Rgb color, int axis) { return axis == 0 ? color.r : axis == 1 ? color.g : color.b; };
    for (const Rgb color : distinct)
        for (int axis = 0; axis < 3; ++axis)
            sizes[axis] += !std::exchange(kept[axis][channel(color, axis)], true);
    while (std::ranges::min(sizes) >= 2)
    {
        std::array<std::array<int, 256>, 3> filled{};
        for (const Rgb color : distinct)
            if (kept[0][color.r] && kept[1][color.g] && kept[2][color.b])
                for (int axis = 0; axis < 3; ++axis)
                    ++filled[axis][channel(color, axis)];
        int worstAxis = -1;
        int worstLevel = 0;
        long long worstFilled = 1;
        long long worstSlice = 1;
        for (int axis = 0; axis < 3; ++axis)
        {
            const long long slice = 1LL * sizes[0] * sizes[1] * sizes[2] / sizes[axis];
            for (int level = 0; level < 256; ++level)
                if (kept[axis][level] && filled[axis][level] * worstSlice < worstFilled * slice)
                {
                    worstAxis = axis;
                    worstLevel = level;
                    worstFilled = filled[axis][level];
                    worstSlice = slice;
                }
        }
        if (worstAxis < 0)
            break; // every slice is full
        kept[worstAxis][worstLevel] = false;
        --sizes[worstAxis];
    }

    std::array<std::vector<int>, 3> levels;
    for (int axis = 0; axis < 3; ++axis)
        for (int level = 0; level < 256; ++level)
            if (kept[axis][level])
                levels[axis].push_back(level);
    if (!std::ranges::all_of(levels, IsFine))
        return;
    m_strides = {static_cast<unsigned>(levels[1].size() * levels[2].size()), static_cast<unsigned>(levels[2].size())};
    for (int axis = 0; axis < 3; ++axis)
        m_axes[axis] = Spread(levels[axis], axis < 2 ? m_strides[axis] : 1);
    m_grid.resize(levels[0].size() * m_strides[0]);
    for (int index = palette.Size() - 1; index >= 0; --index)
    {
        const Rgb color = palette[static_cast<std::uint8_t>(index)];
        if (kept[0][color.r] && kept[1][color.g] && kept[2][color.b])
            m_grid[m_axes[0][color.r].offset + m_axes[1][color.g].offset + m_axes[2][color.b].offset +
                   (m_axes[0][color.r].lighter ? m_strides[0] : 0) + (m_axes[1][color.g].lighter ? m_strides[1] : 0) +
                   (m_axes[2][color.b].lighter ? 1 : 0)] = static_cast<std::uint8_t>(index);
    }
}

} // namespace imaging
