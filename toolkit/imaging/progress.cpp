/*
 * Scales steps into the current pass's share of the whole; Report calls the listener only when the
 * percent rises.
 */
#include "toolkit/imaging/progress.h"

#include "toolkit/imaging/error.h"

#include <algorithm>

namespace imaging {

void Progress::Report(std::int64_t done, std::int64_t total)
{
    if (!m_listener)
        return;
    // Step 1 of 4 in a pass from 50 to 100 gives 50 + 12 = 62.
    const int percent =
        std::min(99, m_from + static_cast<int>((m_to - m_from) * done / std::max<std::int64_t>(total, 1)));
    if (percent <= m_reported)
        return;
    m_reported = percent;
    Require(m_listener(percent, m_user), kErrorUserAbort);
}

void Progress::BeginPass(int fromPercent, int toPercent)
{
    // m_reported is kept, so a pass that starts lower stays silent until it exceeds it.
    m_from = fromPercent;
    m_to = toPercent;
}

void Progress::Finish()
{
    if (m_listener)
        m_listener(100, m_user);
}

} // namespace imaging
