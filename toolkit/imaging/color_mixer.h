#pragma once

#include "toolkit/imaging/palette.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace imaging {

// Shows a colour that the palette lacks as a mix of up to four of its entries: the mix whose average is the colour,
// or the nearest that the palette reaches, with its entries as close together as the palette allows. A threshold
// then picks one entry of the mix for each pixel, each in proportion to its share, so that an area keeps its colour
// on average whatever the spacing of the palette.
//
// The shares of a mix are a linear function of the colour, so one mix serves every colour within the body of its
// entries. The colour cube is cut into cells, and a cell works out a mix whenever a colour falls outside those it has;
// a small patch of colours remembers which mix served it last, since neighbouring pixels mostly fall into the same.
class ColorMixer
{
public:
    static constexpr int kRanks = 64;

    explicit ColorMixer(const Palette& palette);

    // The entry for a pixel whose threshold has this rank, 0 to kRanks - 1. The lower ranks take the lighter entries.
    std::uint8_t Pick(Rgb color, int rank)
    {
        const unsigned patch = (color.r >> kPatchBits << 2 * (8 - kPatchBits)) |
                               (color.g >> kPatchBits << (8 - kPatchBits)) | color.b >> kPatchBits;
        std::uint32_t slot = m_hints[patch];
        Shares shares;
        if (slot == 0 || !Mixes(m_mixes[slot - 1], color, shares)) [[unlikely]]
            slot = m_hints[patch] = Find(color, shares);
        const Mix& mix = m_mixes[slot - 1];

        // The middle of the rank's stretch of the whole, so that a share of n / kRanks wins n ranks.
        const int threshold = static_cast<int>((2u * rank + 1) * static_cast<unsigned>(shares.whole) / (2 * kRanks));
        const int chosen = (shares.first <= threshold) + (shares.second <= threshold) + (shares.third <= threshold);
        return mix.entries[chosen];
    }

private:
    static constexpr int kMost = 4;
    static constexpr int kWhole = 1 << 16;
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
    };
    // From the lightest entry to the darkest; a mix of fewer entries is padded with its last. The last share is what
    // the others leave of the whole, so a mix fills one cache line.
    struct alignas(64) Mix
    {
        Share shares[kMost - 1];
        std::uint8_t entries[kMost] = {};
        std::uint32_t next = 0; // the slot of the next mix of the same cell, round to the first
    };
    // The running sums of a mix's shares for a colour, the last one the whole.
    struct Shares
    {
        int first, second, third, whole;
    };

    // Fills the running sums of the mix's shares for the colour, and tells whether the colour lies within the mix.
    static bool Mixes(const Mix& mix, Rgb color, Shares& sums)
    {
        const int r = color.r & kCellMask;
        const int g = color.g & kCellMask;
        const int b = color.b & kCellMask;
        const auto part = [&](const Share& share) {
            return share.atCorner + share.perRed * r + share.perGreen * g + share.perBlue * b;
        };
        const int first = part(mix.shares[0]);
        const int second = part(mix.shares[1]);
        const int third = part(mix.shares[2]);
        const int fourth = kWhole - first - second - third;
        sums.first = std::max(first, 0);
        sums.second = sums.first + std::max(second, 0);
        sums.third = sums.second + std::max(third, 0);
        sums.whole = sums.third + std::max(fourth, 0);
        const int least = std::min(std::min(first, second), std::min(third, fourth));
        // The shares are rounded, so a colour on the edge of a mix may come out a hair outside.
        return least >= -kWhole / 1024;
    }

    // The slot of a mix of the colour's cell that holds the colour: one it has, a new one while it has room, or else
    // the nearest it has.
    std::uint32_t Find(Rgb color, Shares& sums);
    // Adds the best mix for the colour, relative to the corner of its cell, and answers its slot.
    std::uint32_t Settle(Rgb color);

    Palette m_palette;
    std::vector<std::uint8_t> m_distinct; // the first entry of each colour
    // A slot is a mix's place in m_mixes plus 1, so that 0 can mean none.
    std::vector<Mix> m_mixes;
    std::vector<std::uint32_t> m_cells; // a slot in the ring of the cell's mixes
    std::vector<std::uint32_t> m_hints; // the slot that served the patch last
};

} // namespace imaging
