#pragma once

#include "platform/ui/window.h"

#include <span>

// A status bar whose owner places it, with panes named by ids. One pane can hold a progress bar.
class COXStatusBar : public CWnd
{
public:
    // The width of a pane that takes what the others leave.
    static constexpr int kStretch = 0;

    bool Create(HWND parent, int id);
    int GetBarHeight() const { return m_height; }

    // One pane an id, showing the string resource of that id.
    bool SetIndicators(std::span<const UINT> ids);
    int CommandToIndex(UINT id) const;
    void SetPaneInfo(int index, int textWidth);
    void SetPaneText(int index, const std::wstring& text) const;

    bool CreateProgressPane(int index, int controlId);
    void SetProgress(int total, int done) const;
    void ResetProgress() const;

    // False for a pane without room. The progress bar takes the rectangle that is not the whole one.
    virtual bool GetPaneRect(int index, CRect& rect, bool whole) const;

protected:
    void OnSize(CSize size) override;

private:
    struct Pane
    {
        UINT id;
        int textWidth = kStretch;
    };

    void LayOutPanes() const;

    std::vector<Pane> m_panes;
    int m_height = 0;
    CWnd m_progress;
    int m_progressPane = -1;
};
