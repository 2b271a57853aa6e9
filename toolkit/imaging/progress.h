#pragma once

#include <cstdint>
#include <utility>

namespace imaging {

// Tells a listener how far an operation has come, once for each percent, and throws kErrorUserAbort when the listener
// asks to stop. The listener may run any code, including other operations on the same image.
//
// Work only ever reports 0 to 99: listeners take 100 to mean that the operation is over.
class Progress
{
public:
    // Answers false to stop.
    using Listener = bool (*)(int percent, void* user);

    Progress() = default;
    Progress(Listener listener, void* user) : m_listener(listener), m_user(user) {}

    // Call it before each step, so that the first report is the start.
    void Report(std::int64_t done, std::int64_t total);

    // The following reports fill this part of the whole, for an operation of several passes.
    void BeginPass(int fromPercent, int toPercent);
    // The part of the whole that the current pass fills, so that a pass can be cut into passes of its own.
    std::pair<int, int> Pass() const { return {m_from, m_to}; }

    // Reports 100, once the result is in place. It is too late to stop by then.
    void Finish();

private:
    Listener m_listener = nullptr;
    void* m_user = nullptr;
    int m_from = 0;
    int m_to = 100;
    int m_reported = -1;
};

} // namespace imaging
