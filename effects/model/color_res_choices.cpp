/*
 * Builds the entries of the dialog's four lists and turns a set of choices into conversion flags.
 * Constant tables tie a bit of the caller's mask to a text and a value, and Shown filters a table
 * by that mask; the palette list is then adjusted for depth and palette file. ColorResChoices
 * holds the values picked from the lists and decides by depth which of them count.
 */
#include "effects/model/color_res_choices.h"

#include "resources/dialog_constants.h"

#include <algorithm>
#include <span>

namespace {

struct Offer
{
    ColorResChoiceConstants bit;
    Text text;
    int value;
};

// The order here is the order in the list. IsKnownDepth searches these values too, so a depth
// added here also becomes a known one.
constexpr Offer kDepths[] = {
    {COLORRES_SHOW_1BIT, Text::ColorRes1Bit, 1},    {COLORRES_SHOW_2BIT, Text::ColorRes2Bit, 2},
    {COLORRES_SHOW_3BIT, Text::ColorRes3Bit, 3},    {COLORRES_SHOW_4BIT, Text::ColorRes4Bit, 4},
    {COLORRES_SHOW_5BIT, Text::ColorRes5Bit, 5},    {COLORRES_SHOW_6BIT, Text::ColorRes6Bit, 6},
    {COLORRES_SHOW_7BIT, Text::ColorRes7Bit, 7},    {COLORRES_SHOW_8BIT, Text::ColorRes8Bit, 8},
    {COLORRES_SHOW_12BIT, Text::ColorRes12Bit, 12}, {COLORRES_SHOW_16BIT, Text::ColorRes16Bit, 16},
    {COLORRES_SHOW_24BIT, Text::ColorRes24Bit, 24}, {COLORRES_SHOW_32BIT, Text::ColorRes32Bit, 32},
    {COLORRES_SHOW_48BIT, Text::ColorRes48Bit, 48}, {COLORRES_SHOW_64BIT, Text::ColorRes64Bit, 64},
};

constexpr Offer kDithers[] = {
    {COLORRES_SHOW_DITHER_NONE, Text::ColorResDitherNone, kDitherNone},
    {COLORRES_SHOW_DITHER_FLOYD, Text::ColorResDitherFloyd, kDitherFloydSteinberg},
    {COLORRES_SHOW_DITHER_STUCKI, Text::ColorResDitherStucki, kDitherStucki},
    {COLORRES_SHOW_DITHER_BURKES, Text::ColorResDitherBurkes, kDitherBurkes},
    {COLORRES_SHOW_DITHER_SIERRA, Text::ColorResDitherSierra, kDitherSierra},
    {COLORRES_SHOW_DITHER_STEVENSON, Text::ColorResDitherStevenson, kDitherStevensonArce},
    {COLORRES_SHOW_DITHER_JARVIS, Text::ColorResDitherJarvis, kDitherJarvis},
    {COLORRES_SHOW_DITHER_ORDERED, Text::ColorResDitherOrdered, kDitherOrdered},
    {COLORRES_SHOW_DITHER_CLUSTER, Text::ColorResDitherCluster, kDitherClustered},
};

// The first four values are conversion flags that ReportedFlags passes on as they are. The last
// three are SuppliedPaletteChoice values, which it has to replace.
constexpr Offer kPalettes[] = {
    {COLORRES_SHOW_PAL_FIXED, Text::ColorResPaletteFixed, kConvertFixedPalette},
    {COLORRES_SHOW_PAL_OPTIMIZED, Text::ColorResPaletteOptimized, kConvertOptimizedPalette},
    {COLORRES_SHOW_PAL_NETSCAPE, Text::ColorResPaletteWebSafe, kConvertWebPalette},
    {COLORRES_SHOW_PAL_IDENTITY, Text::ColorResPaletteIdentity, kConvertIdentityPalette},
    {COLORRES_SHOW_PAL_SVGA, Text::ColorResPaletteSvga, kChoiceSvga},
    {COLORRES_SHOW_PAL_UNIFORM, Text::ColorResPaletteUniform, kChoiceUniform},
    {COLORRES_SHOW_PAL_MSIE, Text::ColorResPaletteBrowser, kChoiceBrowser},
};

ColorResEntries Shown(std::span<const Offer> offers, unsigned shown)
{
    ColorResEntries entries;
    for (const Offer& offer : offers)
    {
        if (shown & offer.bit)
            entries.push_back({offer.text, offer.value});
    }
    return entries;
}

} // namespace

ColorResEntries DepthEntries(unsigned shown)
{
    return Shown(kDepths, shown);
}

ColorResEntries DitherEntries(unsigned shown)
{
    return Shown(kDithers, shown);
}

ColorResEntries PaletteEntries(unsigned shown, int bitsPerPixel, bool withFile)
{
    // The 216 web colours need all eight bits.
    ColorResEntries entries = Shown(kPalettes, bitsPerPixel < 8 ? shown & ~COLORRES_SHOW_PAL_NETSCAPE : shown);
    // The file entry has no bit in the mask; withFile alone decides.
    if (withFile)
        entries.push_back({Text::ColorResPaletteFile, kChoiceFile});
    return entries;
}

ColorResEntries OrderEntries(unsigned shown, int bitsPerPixel)
{
    ColorResEntries entries{{Text::ColorResOrderBgr, kConvertOrderBgr}, {Text::ColorResOrderRgb, kConvertOrderRgb}};
    // This mask bit works the other way round: setting it removes the entry.
    if (bitsPerPixel == 16 && !(shown & COLORRES_ORDER_HIDEGRAYSCALE))
        entries.push_back({Text::ColorResOrderGray, kConvertOrderGray});
    return entries;
}

bool IsKnownDepth(int bitsPerPixel)
{
    // The mask plays no part, so a depth hidden from the list still counts as known. The default
    // of -1 does not.
    return std::ranges::find(kDepths, bitsPerPixel, &Offer::value) != std::end(kDepths);
}

std::optional<BuiltinPaletteId> ColorResChoices::BuiltinPalette() const
{
    // The depth is not looked at: a palette of 201 gives Uniform even at 24 bits, where
    // SuppliesPalette is false. kChoiceFile ends in the default.
    switch (palette)
    {
    case kChoiceSvga: return BuiltinPaletteId::Svga;
    case kChoiceUniform: return BuiltinPaletteId::Uniform;
    case kChoiceBrowser: return BuiltinPaletteId::Browser;
    default: return std::nullopt;
    }
}

unsigned ColorResChoices::ReportedFlags() const
{
    if (IsAlwaysGray())
        return kConvertOrderGray;
    // This must come before the last line, or a choice such as 200 would be or-ed in as if it were
    // flag bits. At 8 bits kChoiceSvga gives dither | kConvertSuppliedPalette; at 24 bits the same
    // choice is ignored and order is returned alone.
    if (SuppliesPalette())
        return dither | kConvertSuppliedPalette;
    return HasPalette() ? dither | palette : order;
}
