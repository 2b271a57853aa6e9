/*
 * Maps the reports of successive passes onto one run and holds back positions that come too early,
 * too soon or not further on. Begin must come first, since it fills the pass ends that Report
 * reads. Held reports still advance the passes.
 */
#include "framework/model/progress_pace.h"

#include <algorithm>

namespace {

constexpr int kWhole = 100;

} // namespace

void ProgressPace::Begin(Time now, std::span<const int> shares)
{
    m_start = now;
    m_ends.clear();
    int end = 0;
    for (const int share : shares)
        m_ends.push_back(end = std::min(kWhole, end + std::max(share, 0)));
    if (m_ends.empty())
        m_ends.push_back(kWhole);
    // Shares of 30 and 50 end at 30 and 100.
    m_ends.back() = kWhole;
    m_pass = 0;
    m_lastPercent = 0;
    m_shown.reset();
}

std::optional<int> ProgressPace::Report(Time now, int percent)
{
    percent = std::clamp(percent, 0, kWhole);
    if (percent < m_lastPercent && m_pass + 1 < m_ends.size())
        ++m_pass;
    const int position = Position(percent);
    m_lastPercent = percent;
    if (percent == kWhole)
    {
        // The next pass starts from nothing, at the end of this one.
        m_pass = std::min(m_pass + 1, m_ends.size() - 1);
        m_lastPercent = 0;
    }

    // An empty bar is no news: the first position shown is above 0.
    if (now - m_start < kDelay || position <= m_shown.value_or(0) || (m_shown && now - m_shownAt < kInterval))
        return std::nullopt;
    m_shown = position;
    m_shownAt = now;
    return m_shown;
}

int ProgressPace::Position(int percent) const
{
    const int from = m_pass == 0 ? 0 : m_ends[m_pass - 1];
    // Stops at 99, even when the last pass ends. Halfway through a pass from 30 to 100 gives 30 +
    // 35 = 65.
    return std::min(kWhole - 1, from + (m_ends[m_pass] - from) * percent / kWhole);
}

bool ProgressPace::End()
{
    const bool shown = IsShown();
    m_shown.reset();
    return shown;
}
