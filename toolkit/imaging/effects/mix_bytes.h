#pragma once

// The weighted sum of three channels that the mixers give every pixel, and a fast way to give it to 8-bit colour.

#include "toolkit/imaging/effects/mix_bytes_kernels.h"
#include "toolkit/imaging/effects/mixer.h"
#include "toolkit/imaging/effects/recolor.h"

#include <cstdint>

namespace imaging {

// weights[to][from], kMixOne for the whole of a channel.
using MixWeights = PerChannel<PerChannel<int>>;

// One channel of the result: the weighted sum rounded half up, then clamped.
template <int Top>
int Weigh(const PerChannel<int>& weights, Color<Top> color)
{
    const std::int64_t sum = std::int64_t{weights[0]} * color.r + std::int64_t{weights[1]} * color.g +
                             std::int64_t{weights[2]} * color.b + kMixOne / 2;
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(sum >> kMixFractionBits, 0), Top));
}

// Mixes runs of 24- or 32-bit pixels several at a time, with the widest instructions that the processor has and the
// same results as Weigh. It takes weights up to twice
// kMixOne either way, which is all that Balance Colors and the usual grays need; Mixes tells.
class ByteMixer
{
public:
    static constexpr int kMaxWeight = 2 * kMixOne;
    static bool Mixes(const Format& format, const MixWeights& weights);

    ByteMixer(const Format& format, const MixWeights& weights);
    void Mix(std::uint8_t* pixel, int count) const;

private:
    MixPlan m_plan;
};

} // namespace imaging
