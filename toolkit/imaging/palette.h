#pragma once

#include "toolkit/imaging/pixel.h"

#include <array>
#include <span>
#include <vector>

namespace imaging {

// Up to 256 colours. Any byte is a safe index: the entries past the size are black.
class Palette
{
public:
    static constexpr int kCapacity = 256;

    Palette() = default;
    // Takes the first kCapacity colours.
    explicit Palette(std::span<const Rgb> colors);

    // 1 << bits even steps from black to white.
    static Palette GrayRamp(int bits);
    // The palette of a depth when nobody chose one: greys for 1 and 2 bits, an even colour cube from 3 bits on.
    static Palette Fixed(int bits);
    // The 216 colours whose channels are multiples of 51.
    static Palette Web();

    int Size() const { return m_size; }
    Rgb& operator[](std::uint8_t index) { return m_colors[index]; }
    Rgb operator[](std::uint8_t index) const { return m_colors[index]; }
    std::span<Rgb> Colors() { return std::span(m_colors).first(m_size); }
    std::span<const Rgb> Colors() const { return std::span(m_colors).first(m_size); }

    // The palette must not be full.
    void Add(Rgb color) { m_colors[m_size++] = color; }

    bool IsGray() const;
    // The first of the entries at the least Euclidean distance.
    std::uint8_t Nearest(Rgb color) const;

    bool operator==(const Palette&) const = default;

private:
    std::array<Rgb, kCapacity> m_colors{};
    int m_size = 0;
};

// Each colour once, in the order of its first appearance.
std::vector<Rgb> DistinctColors(std::span<const Rgb> colors);

constexpr int SquaredDistance(Rgb a, Rgb b)
{
    const int red = a.r - b.r;
    const int green = a.g - b.g;
    const int blue = a.b - b.b;
    return red * red + green * green + blue * blue;
}

} // namespace imaging
