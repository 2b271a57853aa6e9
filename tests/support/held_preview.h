#pragma once

#include "tests/support/driver.h"
#include "tests/support/import_patch.h"

#include <atomic>

// Holds the product's previews open, so that a test can act in the middle of one without racing it. While it holds,
// an effect stays at its first progress report and repeats it until it is released or the dialog aborts it.
// Make one after the Host and on its thread, whose previews it holds; only one at a time.
class HeldPreview
{
public:
    HeldPreview();
    ~HeldPreview();

    void Hold() { m_holding = true; }
    void Release() { m_holding = false; }
    void WaitUntilHeld(const Driver& dialog) const;

    // The effects that have begun, and those of them that the dialog stopped.
    int Started() const { return m_started; }
    int Aborted() const { return m_aborted; }

private:
    static int WINAPI Install(StatusCallback callback, void* user, StatusCallback* oldCallback, void** oldUser);
    static int CALLBACK Report(int percent, void* user);

    ImportPatch m_patch;
    StatusCallback m_dialogCallback = nullptr;
    std::atomic<bool> m_holding;
    std::atomic<bool> m_held;
    std::atomic<int> m_heldPumps; // the dialog's progress reports that went on while held
    std::atomic<int> m_started;
    std::atomic<int> m_aborted;
};
