#include "tests/support/held_preview.h"

namespace {

constexpr WORD kSetStatusCallbackOrdinal = 148;
constexpr int kHeldPercent = 40;

thread_local HeldPreview* g_current;

} // namespace

HeldPreview::HeldPreview()
    : m_patch(L"mvrasterdlgclr.dll", L"mvcore.dll", MAKEINTRESOURCEA(kSetStatusCallbackOrdinal),
              reinterpret_cast<void*>(&Install))
{
    g_current = this;
}

HeldPreview::~HeldPreview()
{
    g_current = nullptr;
}

void HeldPreview::WaitUntilHeld(const Driver& dialog) const
{
    // A preview that was held when we came may be about to stop for what the test just did: its dialog may be
    // pumping the change right now. The second pump to go on after this point began after it, so by then the dialog
    // has acted on everything done before the call, and the preview that is held is the one that follows from it.
    const int before = m_heldPumps;
    dialog.WaitUntil("a preview is held", [this, before] { return m_held && m_heldPumps - before >= 2; });
}

int WINAPI HeldPreview::Install(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser)
{
    if (g_current && callback && callback != Report)
    {
        g_current->m_dialogCallback = std::exchange(callback, Report);
        ++g_current->m_started;
    }
    return SetStatusCallback(callback, user, oldCallback, oldUser);
}

int CALLBACK HeldPreview::Report(int percent, void* user)
{
    HeldPreview& self = *g_current;
    int answer = self.m_dialogCallback(percent, user);
    while (answer == kSuccess && percent < 100 && self.m_holding)
    {
        self.m_held = true;
        ++self.m_heldPumps;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, USER_TIMER_MINIMUM, QS_ALLINPUT);
        answer = self.m_dialogCallback(kHeldPercent, user);
    }
    self.m_held = false;
    self.m_aborted += answer != kSuccess;
    return answer;
}
