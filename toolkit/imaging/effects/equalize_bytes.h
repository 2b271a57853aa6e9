#pragma once

// The steps of local equalisation that go through every pixel of a row of 8-bit colour: the bins of the lumas, and
// the mapping back of a grey or of a move of the luma. Each has a plain version and versions for wider instructions,
// in files of their own (the rules are in toolkit/imaging/simd_level.h), which all give the same bytes;
// ChooseByteKernels picks the best that the processor allows.

#include <cstdint>

namespace imaging::equalizing {

// Where the channels of a pixel lie: `step` bytes a pixel, 3, or 4 with alpha last; green in the middle, red at `red`
// (0 or 2) and blue at the other end.
struct ByteLayout
{
    int step;
    int red;
};

// The weights of red, green and blue in a luma; they add up to 65536.
constexpr int kLumaRed = 19595;
constexpr int kLumaGreen = 38470;
constexpr int kLumaBlue = 7471;

// The green weight does not fit in a signed 16-bit factor, as the kernels that multiply words pairwise need it: they
// take half of it, twice.
constexpr int kHalfGreen = kLumaGreen / 2;
static_assert(2 * kHalfGreen == kLumaGreen);

namespace {

// The bin of one pixel's luma: (257 (19595 red + 38470 green + 7471 blue) + 32768) >> 24, the bin of the luma of the
// channels widened to 16 bits. The kernels for wider instructions take it for the pixels after their last full
// register; it is internal to each file, so that no copy compiled for wider instructions serves another.
inline std::uint8_t LumaBin(const std::uint8_t* pixel, int red)
{
    return static_cast<std::uint8_t>(
        (257u * (kLumaRed * pixel[red] + kLumaGreen * pixel[1] + kLumaBlue * pixel[2 - red]) + 32768u) >> 24);
}

} // namespace

// The bin of each pixel's luma, as LumaBin gives it.
using LumaBinsKernel = void(const std::uint8_t* pixels, int count, ByteLayout layout, std::uint8_t* bins);

// Pixel x of `to` becomes the grey greys[x], with the alpha of pixel x of `from` (which may be `to`).
using SpreadGreysKernel = void(const std::uint8_t* greys, int count, ByteLayout layout, const std::uint8_t* from,
                               std::uint8_t* to);

// Red, green and blue of pixel x of `from` move up by the low byte of moves[x] and down by its high byte, within 0 to
// 255, into pixel x of `to` (which may be `from`); alpha stays. One of the two bytes is 0.
using MoveLevelsKernel = void(const std::uint16_t* moves, int count, ByteLayout layout, const std::uint8_t* from,
                              std::uint8_t* to);

struct ByteKernels
{
    LumaBinsKernel* lumaBins;
    SpreadGreysKernel* spreadGreys;
    MoveLevelsKernel* moveLevels;
};

// The kernels for the level that is active now.
ByteKernels ChooseByteKernels();

void LumaBinsSse2(const std::uint8_t* pixels, int count, ByteLayout layout, std::uint8_t* bins);
void LumaBinsSsse3(const std::uint8_t* pixels, int count, ByteLayout layout, std::uint8_t* bins);
void LumaBinsAvx2(const std::uint8_t* pixels, int count, ByteLayout layout, std::uint8_t* bins);

void SpreadGreysPlain(const std::uint8_t* greys, int count, ByteLayout layout, const std::uint8_t* from,
                      std::uint8_t* to);
void SpreadGreysSsse3(const std::uint8_t* greys, int count, ByteLayout layout, const std::uint8_t* from,
                      std::uint8_t* to);

void MoveLevelsPlain(const std::uint16_t* moves, int count, ByteLayout layout, const std::uint8_t* from,
                     std::uint8_t* to);
void MoveLevelsSsse3(const std::uint16_t* moves, int count, ByteLayout layout, const std::uint8_t* from,
                     std::uint8_t* to);

} // namespace imaging::equalizing
