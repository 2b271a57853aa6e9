#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <vector>

// When the progress of one computation is worth showing, and where.
//
// A progress bar repaints itself at every position it is given, and each repaint costs more than a short effect takes
// on a whole picture. So work that is over within the delay shows nothing at all; after it, the bar moves by the clock,
// at most once an interval, whatever the pace of the reports. A computation of several passes (a copy, then an effect
// that may run over the picture more than once) makes one run from 0 to 100, each pass filling its share of it.
class ProgressPace
{
public:
    using Time = std::chrono::milliseconds; // a reading of a steady clock

    static constexpr Time kDelay{100};
    static constexpr Time kInterval{50};

    // The first pass starts at `now`. The shares, one a pass in their order, are parts of the whole run; the last
    // pass takes what they leave of 100.
    void Begin(Time now, std::span<const int> shares);

    // A pass has come to `percent` of its own work; 100 ends it, and so does a report below the one before, which is
    // the next pass's start. The position to give the bar, when it is to move now: always forward, never to 0.
    std::optional<int> Report(Time now, int percent);

    // Whether the bar has been shown since Begin: only then does it need to be emptied.
    bool IsShown() const { return m_shown.has_value(); }

    // Ends the run: true when the bar was shown and is to be emptied.
    bool End();

private:
    int Position(int percent) const;

    Time m_start{};
    std::vector<int> m_ends; // where each pass ends in the run
    size_t m_pass = 0;
    int m_lastPercent = 0;
    std::optional<int> m_shown;
    Time m_shownAt{};
};
