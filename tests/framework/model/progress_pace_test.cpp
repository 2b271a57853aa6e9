#include "framework/model/progress_pace.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using Time = ProgressPace::Time;

struct Step
{
    Time at;
    int position;

    bool operator==(const Step&) const = default;
};

// Runs passes that each report every percent from 0 to 100, one report each `every`, and gives the bar's moves.
std::vector<Step> RunPasses(ProgressPace& pace, Time start, int passes, Time every)
{
    std::vector<Step> moves;
    Time now = start;
    for (int pass = 0; pass < passes; ++pass)
    {
        for (int percent = 0; percent <= 100; ++percent, now += every)
        {
            if (const auto position = pace.Report(now, percent))
                moves.push_back({now, *position});
        }
    }
    return moves;
}

TEST(ProgressPace, ShortWorkShowsNothing)
{
    ProgressPace pace;
    const int shares[] = {10, 90};
    pace.Begin(1000ms, shares);
    // Two passes of 101 reports, over 99 ms in all.
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(pace.Report(1000ms + Time(percent * 49 / 100), percent), std::nullopt);
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(pace.Report(1049ms + Time(percent * 50 / 100), percent), std::nullopt);
    EXPECT_FALSE(pace.IsShown());
    EXPECT_FALSE(pace.End());
}

TEST(ProgressPace, LongWorkMovesByTheClockNotByTheReports)
{
    ProgressPace pace;
    const int shares[] = {100};
    pace.Begin(0ms, shares);
    // One report each 4 ms: 400 ms of work.
    const std::vector<Step> moves = RunPasses(pace, 0ms, 1, 4ms);
    // The first report at 100 ms, then the first one 50 ms or more after the last move.
    EXPECT_EQ(moves, (std::vector<Step>{{100ms, 25}, {152ms, 38}, {204ms, 51}, {256ms, 64}, {308ms, 77}, {360ms, 90}}));
    EXPECT_TRUE(pace.End());
    EXPECT_FALSE(pace.IsShown());
}

TEST(ProgressPace, SeveralPassesMakeOneRun)
{
    ProgressPace pace;
    // A copy and five passes of an effect, each reporting 0 to 100.
    const int shares[] = {10, 18, 18, 18, 18};
    pace.Begin(0ms, shares);
    const std::vector<Step> moves = RunPasses(pace, 0ms, 6, 1ms);
    ASSERT_GE(moves.size(), 9U);
    // 101 reports a pass: the bar first shows in the effect's first pass, at 10 + 18 * 0 / 100 ...
    EXPECT_EQ(moves.front(), (Step{100ms, 10}));
    for (size_t i = 1; i < moves.size(); ++i)
        EXPECT_GT(moves[i].position, moves[i - 1].position) << "never restarts, at " << moves[i].at.count() << " ms";
    EXPECT_GE(moves.back().position, 90);

    // Passes that end without reporting 100 start again below where they were.
    pace.Begin(0ms, shares);
    std::vector<int> positions;
    Time now = 0ms;
    for (int pass = 0; pass < 6; ++pass)
    {
        for (int percent = 0; percent < 100; percent += 10, now += 20ms)
        {
            if (const auto position = pace.Report(now, percent))
                positions.push_back(*position);
        }
    }
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::ranges::is_sorted(positions));
    EXPECT_GE(positions.back(), 90);
}

TEST(ProgressPace, EachRunStartsHidden)
{
    ProgressPace pace;
    const int shares[] = {10, 90};
    pace.Begin(0ms, shares);
    EXPECT_EQ(pace.Report(0ms, 0), std::nullopt);
    EXPECT_EQ(pace.Report(150ms, 100), (std::optional<int>{10}));
    EXPECT_EQ(pace.Report(160ms, 50), std::nullopt); // within the interval
    EXPECT_EQ(pace.Report(210ms, 60), (std::optional<int>{64}));
    EXPECT_TRUE(pace.End());

    // A new run counts its delay from its own start, and its bar from nothing.
    pace.Begin(300ms, shares);
    EXPECT_EQ(pace.Report(399ms, 100), std::nullopt);
    EXPECT_EQ(pace.Report(400ms, 0), (std::optional<int>{10}));
    EXPECT_TRUE(pace.End());
    EXPECT_FALSE(pace.End());
}

} // namespace
