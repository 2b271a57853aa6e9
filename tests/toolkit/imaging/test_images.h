#pragma once

// Small pictures in every format that the kernel stores, for the tests of the pixel algorithms.

#include "toolkit/imaging/image.h"
#include "toolkit/imaging/simd_level.h"

#include <ostream>
#include <string>
#include <vector>

namespace imaging {

// Colours in failure messages, as (red, green, blue).
void PrintTo(Rgb color, std::ostream* out);

} // namespace imaging

namespace imaging::test {

struct Depth
{
    std::string name;
    Format format;
};

// 1 to 8 bits with a palette, deep grey (12 bits, 16 bits, 16 signed, 12 significant of 16), 16-bit colour in both
// orders, and 24, 32, 48 and 64 bits in both orders.
std::vector<Depth> AllDepths();

Format SignedGray16();

// Every level of instructions that this machine has, lowest first, for a test to hold each in turn.
std::vector<SimdLevel> LevelsOfThisMachine();
std::string NameOf(SimdLevel level);

// The 8-bit colour formats, for which the effects have kernels of their own.
std::vector<Depth> ByteColorDepths();

// A picture with many colours and levels, written through Image::Write, so any format can hold it.
Image Picture(int width, int height, const Format& format);

// A flat picture of one colour.
Image Flat(int width, int height, const Format& format, Pixel color);

// Every pixel, in stored order.
std::vector<Pixel> PixelsOf(const Image& image);
std::vector<Rgb> ColorsOf(const Image& image);

// The mean of the green channel, which a grey image shares with the others.
double MeanGreen(const Image& image);

// A region of the pixels left of the middle column.
Grid LeftHalf(int width, int height);

// Records what an operation reports, and asks it to stop at a percentage if told to.
struct Listener
{
    std::vector<int> percents;
    int stopAt = 1000;

    Progress Make() { return Progress(&Tell, this); }
    static bool Tell(int percent, void* self);
};

} // namespace imaging::test
