#pragma once

#include "framework/preview/progress_pump.h"
#include "framework/viewers/window_level_viewer.h"

// The upper half of the Window Level dialog: one viewer between a zoom toolbar and a status bar. It shows the host's
// image at first, and then a copy with the effect applied. The dialog passes its commands and messages on.
class CMVWindowLevelPreview
{
public:
    static constexpr UINT kUpdateMessage = WM_USER + 2;

    CMVWindowLevelPreview(CWnd& dialog, CMVProgressPump::Effect effect);
    ~CMVWindowLevelPreview() { ReleaseImage(); }

    // Creates the windows and makes room for the bars. The image, which may be null, stays the caller's.
    bool Create(const BitmapRecord* image);

    // When it is off, the windows are hidden and nothing is computed.
    void EnablePreview(bool on);

    void RequestPreviewUpdate();
    void OnUpdateMessage();
    bool PrepareClose(int command) { return m_pump.PrepareClose(command); }

    // Makes the viewer let go of its pixels, before their owner changes or frees them.
    void ReleaseImage() { m_viewer.DetachBitmap(nullptr, false); }

    void SelectZoom(bool fit);
    void OnZoomCommand(bool fit);
    bool IsZoomedToFit() const { return m_viewer.IsFitMode(); }
    void OnToolTipText(NMHDR& request) const { m_bars.OnToolTipText(request); }

private:
    bool CreateViewer();
    void UpdatePreview();

    CWnd& m_dialog;
    CMVProgressPump::Effect m_effect;
    const BitmapRecord* m_source = nullptr;
    CMVBitmap m_processed;
    CMVWindowLevelDlgViewerCtrl m_viewer;
    CMVPreviewBars m_bars;
    CMVProgressPump m_pump;
    CPoint m_savedCenter; // where 100 percent comes back to
    bool m_enabled = false;
};
