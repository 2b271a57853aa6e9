#pragma once

// What Color Resolution offers, and what a set of choices asks of ConvertColorResolution.

#include "color/model/builtin_palettes.h"
#include "toolkit/include/conversion_flags.h"
#include "toolkit/include/dialog_texts.h"

#include <optional>

// Beside the kernel's own palette flags, the palette list holds these palettes, which go with the call.
enum SuppliedPaletteChoice : int
{
    kChoiceSvga = 200,
    kChoiceUniform = 201,
    kChoiceBrowser = 202,
    kChoiceFile = 203,
};

// An item of one of the lists: the text it shows and the value it stands for.
struct ColorResEntry
{
    Text text;
    int value;
};

using ColorResEntries = std::vector<ColorResEntry>;

// The entries of the four lists. `shown` holds ColorResChoiceConstants.
ColorResEntries DepthEntries(unsigned shown);
ColorResEntries DitherEntries(unsigned shown);
ColorResEntries PaletteEntries(unsigned shown, int bitsPerPixel, bool withFile);
ColorResEntries OrderEntries(unsigned shown, int bitsPerPixel);

bool IsKnownDepth(int bitsPerPixel);

// The user's choices in the four lists.
struct ColorResChoices
{
    int bitsPerPixel = -1;
    int dither = kDitherNone;
    int palette = kConvertFixedPalette; // or a SuppliedPaletteChoice
    int order = kConvertOrderBgr;

    // Dithering and palette count exactly at these depths, the byte order at the others.
    bool HasPalette() const { return bitsPerPixel <= 8; }
    bool IsAlwaysGray() const { return bitsPerPixel == 12; }

    bool SuppliesPalette() const { return HasPalette() && palette >= kChoiceSvga; }
    // Nothing unless the palette choice is a built-in one.
    std::optional<BuiltinPaletteId> BuiltinPalette() const;

    // The flags as the host gets them back, and as the conversion takes them.
    unsigned ReportedFlags() const;
    unsigned ConversionFlags() const { return ReportedFlags() | (SuppliesPalette() ? order : 0); }

    bool operator==(const ColorResChoices&) const = default;
};
