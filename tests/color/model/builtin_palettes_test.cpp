/*
 * Checks six built-in palettes for their size and for a few of their colors, so that a change in
 * how a palette is made or ordered shows up.
 */
#include "color/model/builtin_palettes.h"

#include <gtest/gtest.h>

namespace {

// The WebSafe entries count down from white with blue changing fastest: index 42 is 1 * 36 + 1 * 6
// + 0, which gives 204, 204, 255. Browser and Standard hold the same color at 173 with red and
// blue exchanged.
TEST(BuiltinPalettes, HoldTheirLandmarks)
{
    struct Entry
    {
        size_t index;
        int red, green, blue;
    };
    using enum BuiltinPaletteId;
    // clang-format off
    const struct
    {
        BuiltinPaletteId id;
        size_t size;
        std::vector<Entry> entries;
    } cases[] = {
        {Grays, 256, {{0, 0, 0, 0}, {77, 77, 77, 77}, {255, 255, 255, 255}}},
        {WebSafe, 216, {{0, 255, 255, 255}, {1, 255, 255, 204}, {42, 204, 204, 255}, {214, 0, 0, 51}}},
        {Browser, 256, {{1, 51, 0, 0}, {6, 0, 51, 0}, {173, 255, 201, 204}, {216, 203, 147, 171},
                        {248, 128, 128, 128}, {252, 0, 0, 255}, {253, 255, 0, 255}}},
        {Svga, 253, {{14, 82, 143, 204}, {15, 128, 0, 0}, {24, 76, 46, 46}, {27, 255, 159, 128}, {33, 255, 128, 0},
                     {49, 255, 255, 0}, {113, 0, 255, 255}, {193, 255, 0, 127}, {210, 128, 128, 128},
                     {214, 230, 228, 234}, {252, 153, 89, 131}}},
        {Standard, 256, {{1, 0, 0, 51}, {173, 204, 201, 255}, {219, 40, 40, 40}, {236, 255, 153, 51},
                         {252, 255, 255, 255}, {254, 0, 255, 255}}},
        {Uniform, 256, {{3, 76, 76, 76}, {11, 0, 0, 255}, {17, 0, 255, 204}, {26, 255, 255, 0}, {36, 255, 0, 255},
                        {37, 51, 0, 102}, {43, 153, 204, 102}, {47, 153, 0, 102}, {48, 0, 0, 0}, {86, 51, 0, 153},
                        {210, 204, 201, 255}, {252, 255, 255, 255}}},
    };
    // clang-format on
    for (const auto& [id, size, entries] : cases)
    {
        SCOPED_TRACE(static_cast<int>(id));
        const PaletteColors colors = GetBuiltinPalette(id);
        // A wrong size ends the test here, before the loop below could index past the end of the
        // colors.
        ASSERT_EQ(colors.size(), size);
        for (const Entry& entry : entries)
            EXPECT_EQ(colors[entry.index], PackColor(entry.red, entry.green, entry.blue)) << entry.index;
    }
}

} // namespace
