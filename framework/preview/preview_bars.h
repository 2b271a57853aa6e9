#pragma once

#include "framework/controls/status_bar.h"
#include "framework/controls/toolbar.h"
#include "framework/dialog_text.h"

// The two bars of a dialog with a preview: above, a toolbar that begins with the two zoom buttons; below, a status
// bar with a state text and a progress bar.
class CMVPreviewBars
{
public:
    struct Ids
    {
        UINT toolBarResource;
        int zoomNormal;
        int zoomToFit;
        UINT statePane;
        UINT progressPane;
    };

    CMVPreviewBars(CWnd& dialog, const Ids& ids) : m_dialog(dialog), m_ids(ids) {}

    CMVToolBar& ToolBar() { return m_toolBar; }
    CMVStatusBar& StatusBar() { return m_statusBar; }

    bool CreateStatusBar();
    bool CreateToolBar();

    // Grows the dialog by the bars' heights, moves its controls below the toolbar and puts the bars in place.
    void MakeRoom();

    // Both do nothing without a status bar. At 100 percent the progress bar is emptied.
    void SetStatusText(Text text) const;
    void SetProgress(int percent) const;

    bool IsZoomNormalChecked() const { return m_toolBar.IsButtonChecked(m_ids.zoomNormal); }
    void CheckZoomButton(bool fit) const;

    // Disables the enabled buttons and returns their commands, which UnlockToolbarButtons enables again.
    std::vector<int> LockToolbarButtons() const;
    void UnlockToolbarButtons(const std::vector<int>& commands) const;

    // Answers TTN_NEEDTEXTA or TTN_NEEDTEXTW for the zoom buttons and the given ones.
    void OnToolTipText(NMHDR& request, std::initializer_list<ControlText> otherTips = {}) const;

    // The id that context help reports for a part of either bar; nothing for any other window.
    std::optional<int> GetHelpControlId(const HELPINFO& request) const;

private:
    CWnd& m_dialog;
    Ids m_ids;
    CMVToolBar m_toolBar;
    CMVStatusBar m_statusBar;
};
