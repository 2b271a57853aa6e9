/*
 * Checks the window of gray levels between a low and a high end, and the functions that work out
 * the range it must stay in. The range comes from the bits of the image and is cut to the table
 * size. A window corrects the ends it is given, whereas Widen and Raise refuse a step that does
 * not fit and leave it as it was. SetCenter and FitWidthIntoRange are called here with values that
 * fit, which IsCenterValid and IsWidthInRange can tell beforehand.
 */
#include "effects/model/level_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

constexpr LevelRange k12Bits{0, 4095};
constexpr LevelRange kSigned{-2048, 2047};

std::pair<int, int> Ends(const LevelWindow& window)
{
    return {window.Low(), window.High()};
}

TEST(LevelWindow, TheRangeComesFromTheBitsAndEndsWithTheTable)
{
    EXPECT_EQ(LevelRangeOf({0, 11}, false, 4096), k12Bits);
    // Bits 4 to 15 are 12 bits, which signed run from -2048 to 2047.
    EXPECT_EQ(LevelRangeOf({4, 15}, true, 65536), kSigned);
    EXPECT_EQ(LevelRangeOf({0, 15}, true, 65536), (LevelRange{-32768, 32767}));
    // Twelve bits would reach 4095, but a table of 256 entries ends at 255.
    EXPECT_EQ(LevelRangeOf({0, 11}, false, 256), (LevelRange{0, 255}));

    EXPECT_EQ(StandByLevelRange(65536), (LevelRange{0, 16}));
    EXPECT_EQ(StandByLevelRange(4), (LevelRange{0, 3}));
    EXPECT_EQ(StandByLevelRange(1), (LevelRange{0, 0}));
}

TEST(LevelWindow, TheFirstEndsAreCorrected)
{
    // Equal ends are kept here, unlike in SetEnds. INT_MIN is there because even 1 cannot be
    // subtracted from it without overflow.
    const struct
    {
        LevelRange range;
        std::pair<int, int> given;
        std::pair<int, int> corrected;
    } cases[] = {
        {k12Bits, {100, 100}, {100, 100}},     {k12Bits, {5000, 0}, {0, 1}},    {k12Bits, {-7, 9000}, {0, 4095}},
        {k12Bits, {5000, 9000}, {4094, 4095}}, {k12Bits, {3, INT_MIN}, {0, 0}}, {kSigned, {-9000, -5}, {-2048, -5}},
        {{-1, 0}, {-1, 0}, {-1, 0}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Ends(LevelWindow(test.range, test.given.first, test.given.second)), test.corrected) << &test - cases;
}

TEST(LevelWindow, EqualEndsMoveApartTowardsWhereThereIsRoom)
{
    LevelWindow window(k12Bits, 10, 20);
    // At the top only the low end has room to move, at the bottom only the high one.
    window.SetEnds(4095, 4095);
    EXPECT_EQ(Ends(window), std::pair(4094, 4095));
    window.SetEnds(0, 0);
    EXPECT_EQ(Ends(window), std::pair(0, 1));
}

TEST(LevelWindow, AWidthKeepsTheCenterUnlessTheWindowWouldStickOut)
{
    LevelWindow window(k12Bits, 90, 110);
    window.FitWidthIntoRange(5);
    // The center is 100, so a width of 5 starts at 97.5, rounded down to 97.
    EXPECT_EQ(Ends(window), std::pair(97, 102));
    EXPECT_EQ(window.Center(), 99);
    window.FitWidthIntoRange(1000);
    // Around 99 the window would start below 0, so it slides up until it fits.
    EXPECT_EQ(Ends(window), std::pair(0, 1000));

    // With a width of 1000 the center needs 500 levels on each side, which leaves 500 to 3595.
    EXPECT_FALSE(window.IsCenterValid(499));
    EXPECT_FALSE(window.IsCenterValid(3596));
    ASSERT_TRUE(window.IsCenterValid(3595));
    window.SetCenter(3595);
    window.FitWidthIntoRange(2000);
    EXPECT_EQ(Ends(window), std::pair(2095, 4095));
}

TEST(LevelWindow, ADragSpreadsTheLevelsOverTheRestOfTheScreen)
{
    // 4096 levels over the remaining 524 pixels give 7. The result is at least 1, even with no
    // pixels left.
    EXPECT_EQ(LevelsPerPixel(4096, 500, 1024), 7);
    EXPECT_EQ(LevelsPerPixel(256, 500, 1024), 1);
    EXPECT_EQ(LevelsPerPixel(4096, 1024, 1024), 1);
}

TEST(LevelWindow, ADragStepWidensAndRaisesOnlyWhileTheWindowFits)
{
    LevelWindow window(k12Bits, 1000, 2000);
    ASSERT_TRUE(window.Widen(70));
    // The 70 levels are shared by both ends, 35 each.
    EXPECT_EQ(Ends(window), std::pair(965, 2035));
    ASSERT_TRUE(window.Raise(-21));
    EXPECT_EQ(Ends(window), std::pair(944, 2014));
    EXPECT_EQ(window.Center(), 1479);

    EXPECT_FALSE(window.Raise(2700));
    EXPECT_FALSE(window.Widen(3100));
    // This would bring the width of 1070 down to 0.
    EXPECT_FALSE(window.Widen(-1070));
    EXPECT_EQ(Ends(window), std::pair(944, 2014));
}

TEST(LevelWindow, NoSequenceOfChangesLeavesTheRange)
{
    // The fixed seed repeats the same steps in each run.
    std::mt19937 random(1);
    for (const LevelRange range : {LevelRange{0, 15}, LevelRange{-8, 7}, LevelRange{0, 1}, LevelRange{0, 0}})
    {
        // Gives -20 to 20, beyond both ends of each range.
        const auto any = [&] { return static_cast<int>(random() % 41) - 20; };
        LevelWindow window(range, any(), any());
        for (int step = 0; step < 5000; ++step)
        {
            const int value = any();
            switch (random() % 5)
            {
            case 0: window.SetEnds(value, any()); break;
            case 1: window.Widen(value); break;
            case 2: window.Raise(value); break;
            case 3: window.SetCenter(window.IsCenterValid(value) ? value : window.Center()); break;
            default: window.FitWidthIntoRange(window.IsWidthInRange(value) ? value : 0); break;
            }
            ASSERT_TRUE(range.lowest <= window.Low() && window.Low() <= window.High() &&
                        window.High() <= range.highest);
            ASSERT_TRUE(window.Center() >= range.lowest && window.Center() <= range.highest);
        }
    }
}

} // namespace
