#pragma once

// The bytes of a palette file; docs/file-formats.md describes them.

#include "color/model/palette_colors.h"

#include <optional>
#include <span>
#include <string_view>

inline constexpr std::string_view kPaletteSignature = "MEROVANCE Palette";

// The parser never looks further into a file: the signature, then the count and the colours at four bytes each.
inline constexpr size_t kPaletteFileLimit = kPaletteSignature.size() + 4 * (1 + kMaxPaletteColors);

std::vector<std::uint8_t> FormatPaletteFile(std::span<const PackedColor> colors);

// The file's first 256 colours, each with its fourth byte. Nothing when the signature is wrong or the bytes end early.
std::optional<PaletteColors> ParsePaletteFile(std::span<const std::uint8_t> bytes);
