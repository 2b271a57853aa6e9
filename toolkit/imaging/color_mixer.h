#pragma once

#include "toolkit/imaging/palette.h"
#include "toolkit/imaging/storage.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace imaging {

// Shows a colour that the palette lacks as a mix of up to four of its entries: the mix whose average is the colour,
// or the nearest colour that the palette reaches, with its entries as close together as the palette allows. A
// threshold then picks one entry of the mix for each pixel, each in proportion to its share, so that an area keeps its
// colour on average whatever the spacing of the palette.
//
// Of all the mixes that average to a colour, the one whose entries spread least around it (the least sum of each
// share times its entry's squared distance from the colour) is a body of four entries, and the same body is the best
// mix for every colour within it: that sum is, less a constant, the sum of each share times its entry's squared
// length, which does not depend on the colour. A colour beyond the palette's reach is shown as the nearest colour that
// the palette reaches, on a face, an edge or a corner of the body of all its entries; that nearest colour serves every
// colour in the slab or wedge beyond it, the guards of the mix. So the shares of a mix are a linear function of the
// colour, and one mix serves every colour of its body, or of its slab or wedge. The colour cube is cut into cells, and
// a cell works out a mix whenever a colour falls outside those it has; a small patch of colours remembers which mix
// served it last, since neighbouring pixels mostly fall into the same, and which of its colours that mix holds.
class ColorMixer
{
public:
    static constexpr int kRanks = 64;

    // The palette must not be empty.
    explicit ColorMixer(const Palette& palette);
    ~ColorMixer();

    // The entry for each pixel of a row, whose threshold has the rank of its column in the row of a matrix of this
    // side, 0 to kRanks - 1. The lower ranks take the lighter entries.
    static constexpr int kSide = 8;
    void Pick(std::span<const Rgb> colors, const std::uint8_t (&ranks)[kSide], std::uint8_t* indices);

private:
    static constexpr int kMost = 4;
    static constexpr int kWhole = 1 << 16;
    // Shares are rounded, so a colour on the edge of a mix may come out this far outside.
    static constexpr int kSlack = kWhole / 1024;
    static constexpr int kCellBits = 4;
    static constexpr int kCellMask = (1 << kCellBits) - 1;
    static constexpr int kCellAxisBits = 8 - kCellBits;
    static constexpr int kPatchBits = 2;

    // An entry's share of the whole at the cell's darkest corner, and how it changes per level of each channel.
    struct Share
    {
        int atCorner = 0;
        int perRed = 0;
        int perGreen = 0;
        int perBlue = 0;

        int At(int r, int g, int b) const { return atCorner + perRed * r + perGreen * g + perBlue * b; }
    };
    // From the lightest entry to the darkest; a mix of fewer entries is padded with its last. The last share is what
    // the others leave of the whole, so a mix fills one cache line.
    struct alignas(64) Mix
    {
        Share shares[kMost - 1];
        std::uint8_t entries[kMost] = {};
        std::uint32_t next = 0;       // the slot of the next mix of the same cell, round to the first
        std::uint32_t firstGuard = 0; // in m_guards
        std::uint16_t guards = 0;     // that the colour must keep to as well as the shares
    };
    // The running sums of a mix's first three shares for a colour.
    struct Sums
    {
        int first, second, third;
    };

    // Fills the running sums of the mix's shares for the colour, and tells whether the colour lies within the mix.
    bool Mixes(const Mix& mix, Rgb color, Sums& sums) const
    {
        const int r = color.r & kCellMask;
        const int g = color.g & kCellMask;
        const int b = color.b & kCellMask;
        const int first = mix.shares[0].At(r, g, b);
        const int second = mix.shares[1].At(r, g, b);
        const int third = mix.shares[2].At(r, g, b);
        sums = {first, first + second, first + second + third};
        if (std::min(std::min(first, second), std::min(third, kWhole - sums.third)) < -kSlack)
            return false;
        return mix.guards == 0 || Guarded(mix, r, g, b);
    }
    bool Guarded(const Mix& mix, int r, int g, int b) const;

    // A share of n / kRanks wins n ranks: the threshold of a rank is the middle of its stretch of the whole. A share
    // that rounding left a little below 0 wins none, or at the most one by a hair.
    static int Threshold(int rank) { return (2 * rank + 1) * (kWhole / (2 * kRanks)); }
    static std::uint8_t Choose(const Mix& mix, const Sums& sums, int rank)
    {
        const int threshold = Threshold(rank);
        return mix.entries[(sums.first <= threshold) + (sums.second <= threshold) + (sums.third <= threshold)];
    }

    // The three running sums side by side in one integer, each lifted by kLift into a lane of kLaneBits, so that a
    // pixel adds them up and weighs them against its threshold in a few operations. Within a mix that holds the colour
    // none is further than three slacks outside the whole, so a lane holds it, and a threshold lifted by the lane's
    // top bit less the sum keeps that bit exactly when the sum is at most the threshold.
    using Lanes = std::uint64_t;
    static constexpr int kLaneBits = 21;
    static constexpr int kLift = 4 * kSlack;
    static constexpr Lanes kLaneTop = Lanes{1} << (kLaneBits - 1);
    static_assert(kLift > 3 * kSlack && kWhole + kLift + kLaneTop < 2 * kLaneTop);
    // Wraps round, as whole numbers do modulo 2^64: the lanes of a sum come out right whenever each lies in its lane.
    static constexpr Lanes Pack(std::int64_t first, std::int64_t second, std::int64_t third)
    {
        return static_cast<Lanes>(first) + (static_cast<Lanes>(second) << kLaneBits) +
               (static_cast<Lanes>(third) << 2 * kLaneBits);
    }
    static Lanes PackThreshold(int rank)
    {
        const std::int64_t lifted = Threshold(rank) + kLift + static_cast<std::int64_t>(kLaneTop);
        return Pack(lifted, lifted, lifted);
    }
    static int Below(Lanes thresholds, Lanes sums)
    {
        const Lanes over = thresholds - sums;
        return static_cast<int>((over >> (kLaneBits - 1) & 1) + (over >> (2 * kLaneBits - 1) & 1) +
                                (over >> (3 * kLaneBits - 1) & 1));
    }

    // What a mix shows of a patch: which of its 64 colours it is known to hold and not to hold, bit 16 r + 4 g + b for
    // a colour r, g and b levels beyond the patch's darkest; and the running sums of the darkest, wrapped round, from
    // which those of the colours it holds follow.
    static constexpr int kPatchSide = 1 << kPatchBits;
    static constexpr int kWithin = kPatchSide - 1;
    static_assert(kPatchSide * kPatchSide * kPatchSide == 64);
    struct Reach
    {
        Lanes atDarkest;
        std::uint64_t holds, known;
    };
    static unsigned Within(Rgb color)
    {
        return (color.r & kWithin) << 2 * kPatchBits | (color.g & kWithin) << kPatchBits | (color.b & kWithin);
    }
    // Each level's part of a colour's patch, and above it of its place within the patch, so that three look-ups and
    // two additions find both.
    static constexpr int kWithinShift = 24;
    static constexpr std::uint32_t kPlaceMask = (1u << kWithinShift) - 1;
    struct Splits
    {
        std::uint32_t red[256], green[256], blue[256];
    };
    static constexpr Splits kSplits = [] {
        Splits splits{};
        for (std::uint32_t level = 0; level < 256; ++level)
        {
            const std::uint32_t patch = level >> kPatchBits, within = level & kWithin;
            splits.red[level] = patch << 2 * (8 - kPatchBits) | within << (kWithinShift + 2 * kPatchBits);
            splits.green[level] = patch << (8 - kPatchBits) | within << (kWithinShift + kPatchBits);
            splits.blue[level] = patch | within << kWithinShift;
        }
        return splits;
    }();
    Reach ReachOf(const Mix& mix, Rgb color) const;
    // Whether the mix of the slot holds the colour, asking it when the reach does not know yet.
    bool Holds(Reach& reach, std::uint32_t slot, Rgb color) const
    {
        const std::uint64_t bit = std::uint64_t{1} << Within(color);
        if ((reach.known & bit) == 0)
        {
            Sums sums;
            reach.known |= bit;
            if (Mixes(m_mixes[slot - 1], color, sums))
                reach.holds |= bit;
        }
        return (reach.holds & bit) != 0;
    }
    // The mix that served the patch last, what it shows of it, and the first node of the patch's list in m_served.
    struct Patch
    {
        Reach reach{};
        std::uint32_t hint = 0;
        std::uint32_t firstServed = 0;
    };
    static constexpr std::size_t kPatches = std::size_t{1} << 3 * (8 - kPatchBits);
    // How a mix's running sums change with 0 to 3 levels of each channel, and its entries.
    struct alignas(128) Steps
    {
        Lanes red[kPatchSide], green[kPatchSide], blue[kPatchSide];
        std::uint8_t entries[kMost];
    };
    static Steps StepsOf(const Mix& mix);

    // A face, an edge or a corner of the body of all the palette's colours, and the guards of the colours beyond it.
    struct Feature;
    // A mix for any cell.
    struct Body;

    // The slot of a mix that holds the colour: one that served its patch lately, one of its cell, or a new one.
    std::uint32_t Find(Rgb color, Patch& patch);
    // Adds the best mix for the colour, relative to the corner of its cell, and its guards.
    Mix Settle(Rgb color);
    Body Shape(Rgb color) const;
    void FindFeatures();

    Palette m_palette;
    std::vector<std::uint8_t> m_distinct; // the first entry of each colour
    // The frame of the affine space that the colours span: an origin, and as many orthonormal directions as it has.
    double m_origin[3] = {};
    double m_directions[3][3] = {};
    int m_dimensions = 0;
    // A slot is a mix's place in m_mixes plus 1, so that 0 can mean none.
    std::vector<Mix> m_mixes;
    std::vector<Share> m_guards;
    std::vector<std::uint32_t> m_cells; // a slot in the ring of the cell's mixes
    // The patches that colours have met, in the order they met them, after the patch of no colour, which holds none;
    // and the place of each. The places are zeros from the heap, so that a small picture touches the pages of the few
    // patches it meets and no more.
    std::vector<Patch> m_patches = std::vector<Patch>(1);
    Storage m_placeStorage;
    std::uint32_t* m_places = nullptr;
    std::vector<Steps> m_steps; // of each mix
    // The slots that served each patch, the latest first: a list through m_served from the patch's first node, a
    // node's place plus 1.
    struct Served
    {
        std::uint32_t slot, next;
        Reach reach;
    };
    std::vector<Served> m_served;
    std::vector<Feature> m_features;
    std::vector<Body> m_bodies;
    std::vector<std::uint32_t> m_bodyOf; // of each mix
    unsigned m_stamp = 0;
};

} // namespace imaging
