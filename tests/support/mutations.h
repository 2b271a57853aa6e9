#pragma once

// Damaged copies of a file, for testing parsers. Portable, so that the sanitizers watch the parser.

#include <cstdint>
#include <random>
#include <vector>

// Hands `parse` copies of `original` with a few bytes changed, inserted or removed: the same copies on every run.
// Each copy's block is exactly as long as its contents, so that a read past the end is caught.
template <class Parse>
void ForEachMutation(const std::vector<std::uint8_t>& original, int copies, Parse parse)
{
    constexpr std::uint8_t kExtremes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    std::mt19937 random(1);
    for (int copy = 0; copy < copies; ++copy)
    {
        std::vector<std::uint8_t> bytes = original;
        for (int changes = 1 + random() % 4; changes > 0 && !bytes.empty(); --changes)
        {
            const auto at = bytes.begin() + random() % bytes.size();
            switch (random() % 4)
            {
            case 0: *at = static_cast<std::uint8_t>(random()); break;
            case 1: *at = kExtremes[random() % std::size(kExtremes)]; break;
            case 2: bytes.insert(at, static_cast<std::uint8_t>(random())); break;
            default: bytes.erase(at); break;
            }
        }
        parse(std::vector(bytes.begin(), bytes.end()));
    }
}

// Hands `parse` every proper beginning of `original`, the empty one included.
template <class Parse>
void ForEachTruncation(const std::vector<std::uint8_t>& original, Parse parse)
{
    for (auto end = original.begin(); end != original.end(); ++end)
        parse(std::vector(original.begin(), end));
}
