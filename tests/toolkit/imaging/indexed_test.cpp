// The rule of every effect on a palette image: outside the region nothing moves, not even an index; inside, a new
// colour gets an entry of its own while one is left that no pixel outside needs, and the nearest entry after that.

#include "tests/toolkit/imaging/test_images.h"
#include "toolkit/imaging/convert.h"
#include "toolkit/imaging/effects/equalize.h"
#include "toolkit/imaging/effects/halftone.h"
#include "toolkit/imaging/effects/tone.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace imaging::test {
namespace {

// Copies Width() bytes from each row, one index to a byte at 1 and 4 bits as well as at 8. Entry y
// * width + x is therefore pixel (x, y), the order in which the test also numbers the colours.
std::vector<std::uint8_t> IndicesOf(const Image& image)
{
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < image.Height(); ++y)
        indices.insert(indices.end(), image.Row(y), image.Row(y) + image.Width());
    return indices;
}

// An effect may change the image in place or assign a new one to it, so format, palette and
// indices are read again after apply.
struct NamedEffect
{
    const char* name;
    std::function<void(Image&)> apply;
};

TEST(PaletteEffects, KeepWhatLiesOutsideAndShareOutTheEntriesLeft)
{
    constexpr int kWidth = 16;
    constexpr int kHeight = 12;
    // Tones for a mosaic of cells of two pixels, black to white through colours that no palette here has.
    std::vector<Image> tones;
    for (const Rgb color : {Rgb{0, 0, 0}, Rgb{90, 10, 200}, Rgb{30, 160, 70}, Rgb{250, 120, 5}, Rgb{255, 255, 255}})
        tones.push_back(Flat(3, 3, Format::Of(24, kOrderBgr), Widen(color)));
    // The pointers refer to elements of tones, so they are taken after its last push_back: growth
    // would move the images and leave the pointers dangling.
    std::vector<const Image*> toneList;
    for (const Image& tone : tones)
        toneList.push_back(&tone);

    Progress progress;
    const NamedEffect effects[] = {
        {"gamma by channel", [&](Image& image) { CorrectGammas(image, 200, 150, 70, progress); }},
        {"local equalisation",
         [&](Image& image) {
             image = EqualizeLocally(image, {4, 4, 1, 1, kEqualizeRgb, 1}, progress);
         }},
        {"mosaic of images", [&](Image& image) { image = HalftoneWithImages(image, 2, toneList, progress); }},
    };
    for (const NamedEffect& effect : effects)
    {
        for (const int bits : {1, 4, 8})
        {
            for (const bool hasRegion : {false, true})
            {
                const std::string what =
                    std::string(effect.name) + ", " + std::to_string(bits) + " bits" + (hasRegion ? ", region" : "");
                // The palette is fitted first, and truth is then made from this image rather than
                // from the 24-bit picture, so both runs of the effect start from the same colours.
                Image image = ConvertDepth(Picture(kWidth, kHeight, Format::Of(24, kOrderBgr)), bits,
                                           kConvertOptimizedPalette, {}, progress);
                // Pixels are numbered row by row, so the remainder by 16 is the column: 23 gives 7
                // and lies inside, 24 gives 8 and lies outside. This must agree with LeftHalf
                // below.
                const auto isInside = [&](std::size_t pixel) { return !hasRegion || pixel % kWidth < kWidth / 2; };
                // The true colours: the same picture and region without a palette.
                Image truth = ConvertDepth(image, 24, kConvertOrderBgr, {}, progress);
                if (hasRegion)
                {
                    image.SetRegion(LeftHalf(kWidth, kHeight));
                    truth.SetRegion(LeftHalf(kWidth, kHeight));
                }
                effect.apply(truth);
                const std::vector<Rgb> wanted = ColorsOf(truth);

                const std::vector<Rgb> colorsBefore = ColorsOf(image);
                const std::vector<std::uint8_t> indicesBefore = IndicesOf(image);
                effect.apply(image);
                ASSERT_EQ(image.GetFormat().bitsPerPixel, bits) << what;
                const std::vector<Rgb> colors = ColorsOf(image);
                const std::vector<std::uint8_t> indices = IndicesOf(image);

                // Entries that pixels outside still point to, which the effect may not give away.
                std::set<std::uint8_t> usedOutside;
                std::set<std::uint32_t> outsideColors;
                // Distinct colours wanted inside that no pixel outside has. A colour that also
                // occurs outside can share that entry and costs nothing.
                std::set<std::uint32_t> needed;
                // Packs a colour into one number, {1, 2, 3} into 0x010203, because std::set needs
                // an order.
                const auto key = [](Rgb color) { return color.r << 16 | color.g << 8 | color.b; };
                int moved = 0;
                for (std::size_t pixel = 0; pixel < indices.size(); ++pixel)
                {
                    if (isInside(pixel))
                        continue;
                    usedOutside.insert(indicesBefore[pixel]);
                    outsideColors.insert(key(colorsBefore[pixel]));
                    // Both are compared: an index can stay while its palette entry changes, and an
                    // index can move to another entry of the same colour.
                    moved += indices[pixel] != indicesBefore[pixel] || colors[pixel] != colorsBefore[pixel];
                }
                // A second pass, since outsideColors must be complete before a wanted colour is
                // known to be new.
                for (std::size_t pixel = 0; pixel < indices.size(); ++pixel)
                {
                    if (isInside(pixel) && !outsideColors.contains(key(wanted[pixel])))
                        needed.insert(key(wanted[pixel]));
                }
                // At 4 bits, 10 entries used outside and 6 new colours just fit into 16; a seventh
                // leaves no room, and the nearest entry will do. Without a region nothing is used
                // outside, so the whole palette is free.
                const bool hasRoom = usedOutside.size() + needed.size() <= (1u << bits);
                const Palette& palette = image.GetPalette();
                const auto errorOf = [&](Rgb color, Rgb want) { return SquaredDistance(color, want); };
                int missed = 0;
                for (std::size_t pixel = 0; pixel < indices.size(); ++pixel)
                {
                    if (!isInside(pixel))
                        continue;
                    const Rgb best = hasRoom ? wanted[pixel] : palette[palette.Nearest(wanted[pixel])];
                    // Distances are compared rather than colours, so either of two equally near
                    // entries passes. With room the best distance is 0, which demands the exact
                    // colour.
                    missed += errorOf(colors[pixel], wanted[pixel]) != errorOf(best, wanted[pixel]);
                }
                EXPECT_EQ(moved, 0) << what << ": pixels outside that moved";
                EXPECT_EQ(missed, 0) << what << ": pixels inside that missed their colour";
                // With a region the fixture has room at 8 bits only, so that both rules are tried.
                if (hasRegion)
                {
                    EXPECT_EQ(hasRoom, bits == 8) << what;
                }
            }
        }
    }
}

} // namespace
} // namespace imaging::test
