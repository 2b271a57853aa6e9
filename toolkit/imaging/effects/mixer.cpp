#include "toolkit/imaging/effects/mixer.h"

#include "toolkit/imaging/effects/recolor.h"
#include "toolkit/include/effect_constants.h"

#include <cmath>

namespace imaging {
namespace {

constexpr int kFractionBits = 20;
constexpr int kOne = 1 << kFractionBits;

// The largest for which a doubled weight still fits an int in fixed point.
constexpr int kMaxGrayWeight = 1000 * kPerMille;

int Fixed(double value)
{
    return static_cast<int>(std::lround(value * kOne));
}

template <int Top>
int Weigh(const PerChannel<int>& weights, Color<Top> color)
{
    const std::int64_t sum = std::int64_t{weights[0]} * color.r + std::int64_t{weights[1]} * color.g +
                             std::int64_t{weights[2]} * color.b + kOne / 2;
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(sum >> kFractionBits, 0), Top));
}

// weights[to][from]
void Mix(Image& image, const PerChannel<PerChannel<int>>& weights, Progress& progress)
{
    Recolor(image, progress, [weights]<int Top>(Color<Top> color) {
        return Color<Top>{Weigh(weights[0], color), Weigh(weights[1], color), Weigh(weights[2], color)};
    });
}

} // namespace

void BalanceColors(Image& image, const PerChannel<PerChannel<double>>& shares, Progress& progress)
{
    PerChannel<PerChannel<int>> weights;
    for (int from = 0; from < 3; ++from)
    {
        for (int to = 0; to < 3; ++to)
        {
            Require(shares[from][to] >= 0 && shares[from][to] <= 1);
            weights[to][from] = Fixed(shares[from][to]);
        }
    }
    Mix(image, weights, progress);
}

void ConvertToGray(Image& image, const PerChannel<int>& weights, const PerChannel<int>& tints, Progress& progress)
{
    for (const int weight : weights)
        Require(weight >= -kMaxGrayWeight && weight <= kMaxGrayWeight);
    Require(weights[0] + weights[1] + weights[2] == kPerMille);

    PerChannel<PerChannel<int>> tinted;
    for (int to = 0; to < 3; ++to)
    {
        Require(tints[to] >= -kPerMille && tints[to] <= kPerMille);
        const double gain = static_cast<double>(kPerMille + tints[to]) / kPerMille;
        for (int from = 0; from < 3; ++from)
            tinted[to][from] = Fixed(gain * weights[from] / kPerMille);
    }
    Mix(image, tinted, progress);
}

} // namespace imaging
