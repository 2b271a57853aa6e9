/*
 * Converts rows between one byte per index and several indices per byte, and checks samples that
 * come in unpacked. The packed depth may differ from the image's: 3-bit indices, for example, fit
 * into 4-bit fields.
 */
#include "toolkit/imaging/packed_rows.h"

#include <algorithm>

namespace imaging {
namespace {

int ShiftOf(int x, int bits)
{
    // At 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0, so the indices 10 and 3 give 0xA3.
    return 8 - bits - x % (8 / bits) * bits;
}

} // namespace

std::size_t PackedRowSize(int width, int bits)
{
    // Rounds up to whole bytes: 10 pixels of 1 bit take 2.
    return static_cast<std::size_t>((std::int64_t{width} * bits + 7) / 8);
}

void PackRow(const Image& image, int y, std::uint8_t* packed, int bits)
{
    if (bits >= 8)
    {
        std::copy_n(image.Row(y), image.RowSize(), packed);
        return;
    }
    // The loop only sets bits, so the bytes must start at 0; this also clears the unused bits at
    // the end.
    std::fill_n(packed, PackedRowSize(image.Width(), bits), 0);
    for (int x = 0; x < image.Width(); ++x)
        packed[x / (8 / bits)] |= image.Row(y)[x] << ShiftOf(x, bits);
}

void UnpackRow(Image& image, int y, const std::uint8_t* packed, int bits)
{
    if (bits >= 8)
    {
        std::copy_n(packed, image.RowSize(), image.Row(y));
        return;
    }
    for (int x = 0; x < image.Width(); ++x)
        image.Row(y)[x] = packed[x / (8 / bits)] >> ShiftOf(x, bits) & ((1 << bits) - 1);
}

void PutRow(Image& image, int y, const std::uint8_t* samples)
{
    const std::span row(samples, image.RowSize());
    const int bits = image.GetFormat().bitsPerPixel;
    // Checked before the copy, so a refused row leaves the image unchanged.
    Require(bits >= 8 || std::ranges::max(row) < 1 << bits);
    // From the pointer, not the span: the C++ library copies a span's iterators byte by byte, several times slower.
    std::copy_n(samples, row.size(), image.Row(y));
}

} // namespace imaging
