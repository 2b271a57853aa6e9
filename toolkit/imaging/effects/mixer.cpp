/*
 * Turns checked arguments into a 3x3 matrix of fixed-point weights, one row for each target
 * channel, and has Mix apply it. Both effects check every argument before Mix touches a pixel, so
 * a rejected one leaves the image as it was. Mix uses ByteMixer where that takes the format and
 * the weights, and otherwise weighs each color through Recolor.
 */
#include "toolkit/imaging/effects/mixer.h"

#include "toolkit/imaging/effects/mix_bytes.h"
#include "toolkit/include/effect_constants.h"

#include <cmath>

namespace imaging {
namespace {

// The largest for which a doubled weight still fits an int in fixed point.
constexpr int kMaxGrayWeight = 1000 * kPerMille;

// Rounds to the nearest step, negative weights included, where a plain cast would cut toward zero.
int Fixed(double value)
{
    return static_cast<int>(std::lround(value * kMixOne));
}

void Mix(Image& image, const MixWeights& weights, Progress& progress)
{
    const Format format = image.GetFormat();
    if (ByteMixer::Mixes(format, weights))
    {
        const ByteMixer mixer(format, weights);
        return image.ForEachRun(progress, [&](int y, int begin, int end) {
            mixer.Mix(image.Row(y) + begin * format.Channels(), end - begin);
        });
    }
    Recolor(image, progress, [weights]<int Top>(Color<Top> color) {
        return Color<Top>{Weigh(weights[0], color), Weigh(weights[1], color), Weigh(weights[2], color)};
    });
}

} // namespace

void BalanceColors(Image& image, const PerChannel<PerChannel<double>>& shares, Progress& progress)
{
    MixWeights weights;
    for (int from = 0; from < 3; ++from)
    {
        for (int to = 0; to < 3; ++to)
        {
            Require(shares[from][to] >= 0 && shares[from][to] <= 1);
            // The indices swap here: shares go by source, but Mix needs the three source weights
            // of one target side by side.
            weights[to][from] = Fixed(shares[from][to]);
        }
    }
    Mix(image, weights, progress);
}

void ConvertToGray(Image& image, const PerChannel<int>& weights, const PerChannel<int>& tints, Progress& progress)
{
    for (const int weight : weights)
        Require(weight >= -kMaxGrayWeight && weight <= kMaxGrayWeight);
    // The range check comes first, so this sum cannot overflow.
    Require(weights[0] + weights[1] + weights[2] == kPerMille);

    MixWeights tinted;
    for (int to = 0; to < 3; ++to)
    {
        Require(tints[to] >= -kPerMille && tints[to] <= kPerMille);
        // From 0 to 2. A tint of 500 and a weight of 300 give 1.5 * 300 / 1000 = 0.45.
        const double gain = static_cast<double>(kPerMille + tints[to]) / kPerMille;
        for (int from = 0; from < 3; ++from)
            tinted[to][from] = Fixed(gain * weights[from] / kPerMille);
    }
    Mix(image, tinted, progress);
}

} // namespace imaging
