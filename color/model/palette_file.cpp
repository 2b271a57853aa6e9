/*
 * Writes a palette as a signature, a count and one 32-bit word per colour, low byte first, and
 * reads it back in the same order.
 */
#include "color/model/palette_file.h"

#include <algorithm>

namespace {

constexpr size_t kWordSize = 4;

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint32_t word)
{
    for (size_t i = 0; i < kWordSize; ++i)
        bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

// Takes the word off the front of the caller's span, which must hold at least four bytes.
// ParsePaletteFile checks the size before each group of reads.
std::uint32_t TakeWord(std::span<const std::uint8_t>& bytes)
{
    std::uint32_t word = 0;
    for (size_t i = 0; i < kWordSize; ++i)
        word |= std::uint32_t{bytes[i]} << (8 * i);
    bytes = bytes.subspan(kWordSize);
    return word;
}

} // namespace

std::vector<std::uint8_t> FormatPaletteFile(std::span<const PackedColor> colors)
{
    std::vector<std::uint8_t> bytes(kPaletteSignature.begin(), kPaletteSignature.end());
    AppendWord(bytes, static_cast<std::uint32_t>(colors.size()));
    for (const PackedColor color : colors)
        AppendWord(bytes, color);
    return bytes;
}

std::optional<PaletteColors> ParsePaletteFile(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kPaletteSignature.size() + kWordSize ||
        !std::ranges::equal(bytes.first(kPaletteSignature.size()), kPaletteSignature))
        return std::nullopt;
    bytes = bytes.subspan(kPaletteSignature.size());

    // The count is read as signed, so 0xFFFFFFFF is -1 and becomes 0, an empty palette. A count of
    // 300 becomes 256, and the file then needs only that many colours.
    const size_t count = std::clamp(static_cast<std::int32_t>(TakeWord(bytes)), 0, kMaxPaletteColors);
    if (bytes.size() < count * kWordSize)
        return std::nullopt;

    PaletteColors colors(count);
    for (PackedColor& color : colors)
        color = TakeWord(bytes);
    return colors;
}
