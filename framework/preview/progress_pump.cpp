#include "framework/preview/progress_pump.h"

#include "framework/status_callbacks.h"
#include "platform/guard.h"
#include "platform/scoped.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"

namespace {

constexpr int kComplete = 100;

// Each look at the queue is a call into the window system, which costs more than the work between two reports of a
// quick effect. A change or a close that waits a few milliseconds is still acted on at once, as the user sees it.
constexpr ProgressPace::Time kPumpInterval{2};

// The copy takes as long as one quick pass of an effect, and far less than a slow one.
constexpr int kCopyShare = 10;

ProgressPace::Time Now()
{
    return std::chrono::duration_cast<ProgressPace::Time>(std::chrono::steady_clock::now().time_since_epoch());
}

std::vector<int> PassShares(int effectPasses)
{
    effectPasses = std::max(effectPasses, 1);
    std::vector<int> shares{kCopyShare};
    shares.insert(shares.end(), effectPasses, (kComplete - kCopyShare) / effectPasses);
    return shares;
}

// A host's framework may post this to run its idle work; it is not meant for our loop.
constexpr UINT kKickIdleMessage = 0x36A;

} // namespace

void CMVProgressPump::RequestUpdate()
{
    if (m_pendingClose)
        return;
    if (m_busy)
        m_abortRequested = true;
    else if (m_dialog && !std::exchange(m_updatePosted, true))
        m_dialog.Post(m_updateMessage);
}

void CMVProgressPump::OnUpdateMessage(const std::function<void()>& update)
{
    m_updatePosted = false;
    if (m_busy || m_pendingClose)
        RequestUpdate();
    else
        RunBusy(update);
}

void CMVProgressPump::RunBusy(const std::function<void()>& work)
{
    if (m_busy)
        return;
    const ScopeExit finish([this] { ActOnDeferred(); });
    const ScopedValue busy(m_busy, true);
    work();
}

void CMVProgressPump::ActOnDeferred()
{
    if (!std::exchange(m_abortRequested, false))
        return;
    if (m_pendingClose && m_dialog)
        m_dialog.Post(WM_COMMAND, *m_pendingClose);
    else
        RequestUpdate();
}

bool CMVProgressPump::Compute(CMVBitmap& copy, const BitmapRecord* source, const Effect& effect, int effectPasses)
{
    const ProgressPace::Time start = Now();
    m_pace.Begin(start, PassShares(effectPasses));
    m_lastPump = start - kPumpInterval;
    const ScopeExit finish([&] {
        if (m_pace.End())
            m_bars.SetProgress(kComplete);
        if (m_lockedTools)
            m_bars.UnlockToolbarButtons(*std::exchange(m_lockedTools, std::nullopt));
        Guard(0, [this] { return m_bars.SetStatusText(Text::StatusReady), 0; });
    });
    {
        const ScopedCopyStatusCallback progress(ProgressCallback, this);
        m_bars.SetStatusText(Text::StatusCopying);
        if (!copy.Refill(source))
            return false;
    }
    const ScopedStatusCallback progress(ProgressCallback, this);
    m_bars.SetStatusText(Text::StatusProcessing);
    return effect(copy);
}

int CALLBACK CMVProgressPump::ProgressCallback(int percent, void* self)
{
    const bool goOn = self && Guard(false, [&] { return static_cast<CMVProgressPump*>(self)->OnProgress(percent); });
    return goOn ? kSuccess : kErrorUserAbort;
}

bool CMVProgressPump::OnProgress(int percent)
{
    const ProgressPace::Time now = Now();
    if (const std::optional<int> position = m_pace.Report(now, percent))
    {
        LockTools();
        m_bars.SetProgress(*position);
    }
    if (percent >= kComplete || now - m_lastPump < kPumpInterval)
        return true;
    m_lastPump = now;
    return PumpMessages() && !m_abortRequested;
}

// The tools are locked once the work shows, or once the pointer presses on them: short work never touches them.
void CMVProgressPump::LockTools()
{
    if (!m_lockedTools)
        m_lockedTools = m_bars.LockToolbarButtons();
}

// False when the thread is quitting or the dialog is gone.
bool CMVProgressPump::PumpMessages()
{
    // What the handlers ask of the kernel is no part of this computation: it must neither report here nor be aborted.
    const ScopedStatusCallback noProgress;
    const ScopedCopyStatusCallback noCopyProgress;

    // Work that ends before its progress shows paints nothing on the way: input, posts and sent messages still come,
    // but paints and timers wait, as they would behind a busy queue, for the end or for the progress to show.
    const UINT which = m_pace.IsShown() ? 0 : (QS_INPUT | QS_POSTMESSAGE | QS_HOTKEY | QS_SENDMESSAGE) << 16;
    MSG message;
    while (!m_pendingClose && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | which))
    {
        if (message.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (message.message == kKickIdleMessage)
            continue;
        if (message.hwnd == m_bars.ToolBar() && message.message >= WM_LBUTTONDOWN &&
            message.message <= WM_MBUTTONDBLCLK)
            LockTools();
        DispatchDialogMessage(m_dialog, message);
    }
    return m_dialog != nullptr;
}

bool CMVProgressPump::PrepareClose(int command)
{
    if (m_busy)
    {
        m_abortRequested = true;
        m_pendingClose = command;
        return false;
    }
    m_pendingClose = command;
    if (command == IDOK)
    {
        const bool wasActive = GetActiveWindow() == m_dialog;
        SetWindowPos(m_dialog, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (wasActive && m_dialog.Parent())
            SetActiveWindow(m_dialog.Parent());
        SetSystemCursorShape(IDC_WAIT);
    }
    return true;
}
