#pragma once

#include "framework/bitmap.h"
#include "framework/model/progress_pace.h"
#include "framework/preview/preview_bars.h"

// Computes a dialog's previews on the dialog's own thread without freezing it.
//
// The kernel's progress reports pump the thread's messages, so the dialog's handlers run in the middle of a
// computation. A change or a close that arrives there only aborts it, and is acted on once it has stopped. A request
// is always posted: no computation starts inside a control's handler, and many changes cost one preview.
class CMVProgressPump
{
public:
    using Effect = std::function<bool(CMVBitmap&)>;

    // The dialog answers `updateMessage` by calling OnUpdateMessage.
    CMVProgressPump(CWnd& dialog, CMVPreviewBars& bars, UINT updateMessage)
        : m_dialog(dialog), m_bars(bars), m_updateMessage(updateMessage)
    {
    }

    bool IsBusy() const { return m_busy; }

    // Asks for a preview of the current values, aborting the one that runs.
    void RequestUpdate();

    // Runs `update`, unless the dialog is closing or busy.
    void OnUpdateMessage(const std::function<void()>& update);

    // Makes `copy` a copy of the source, in the pixels that it holds when they fit, and applies the effect to it,
    // showing the progress of both as one run. An effect that goes over the picture several times, each pass
    // reporting from 0 to 100, says how many.
    bool Compute(CMVBitmap& copy, const BitmapRecord* source, const Effect& effect, int effectPasses = 1);

    // Runs something that may pump messages, holding changes and closes back as a computation does.
    void RunBusy(const std::function<void()>& work);

    // Whether the dialog may close now with IDOK or IDCANCEL; if not, the command is posted again when it may.
    // For IDOK it hides the dialog and shows the hourglass, since the effect is applied next.
    bool PrepareClose(int command);

private:
    static int CALLBACK ProgressCallback(int percent, void* self);

    bool OnProgress(int percent);
    bool PumpMessages();
    void LockTools();
    void ActOnDeferred();

    CWnd& m_dialog;
    CMVPreviewBars& m_bars;
    UINT m_updateMessage;
    ProgressPace m_pace;
    ProgressPace::Time m_lastPump{};
    std::optional<std::vector<int>> m_lockedTools; // the commands to enable again
    bool m_updatePosted = false;
    bool m_busy = false;
    bool m_abortRequested = false;
    std::optional<int> m_pendingClose; // stays set, so that no preview starts after it
};
