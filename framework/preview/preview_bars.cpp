/*
 * Creates the toolbar and the status bar of a preview dialog, makes space for them, and lets the
 * dialog drive them with texts, percentages and command ids. MakeRoom belongs after the creation
 * of both bars, because a bar without a window counts as zero height there. Locking and unlocking
 * the tools pair up through the list of commands that the one returns and the other takes.
 */
#include "framework/preview/preview_bars.h"

#include "framework/layout.h"
#include "platform/ui/gdi.h"
#include "resources/framework_ids.h"

namespace {

constexpr int kToolBarIndent = 6; // dialog units
constexpr int kComplete = 100;

// The font is selected before measuring, because the extent is that of whatever font the DC holds.
CSize GetDialogStringExtent(Text text, HFONT font)
{
    const CClientDC screen(nullptr);
    const auto selected = screen.Select(font);
    return screen.GetTextExtent(LoadDialogString(text));
}

} // namespace

bool CMVPreviewBars::CreateStatusBar()
{
    const UINT panes[] = {m_ids.statePane, m_ids.progressPane};
    if (!m_statusBar.Create(m_dialog, IDC_STATUS_BAR) || !m_statusBar.SetIndicators(panes))
        return false;
    // The state pane is sized for the processing text in the status bar's own font, so the bar
    // must exist by now.
    const int textWidth = GetDialogStringExtent(Text::StatusProcessing, m_statusBar.GetFont()).cx;
    m_statusBar.SetPaneInfo(m_statusBar.CommandToIndex(m_ids.statePane), textWidth + 2 * GetSystemMetrics(SM_CYBORDER));
    SetStatusText(Text::StatusReady);
    return m_statusBar.CreateProgressPane(m_statusBar.CommandToIndex(m_ids.progressPane), IDC_PROGRESS_BAR);
}

bool CMVPreviewBars::CreateToolBar()
{
    if (!m_toolBar.Create(m_dialog, IDC_TOOL_BAR) || !m_toolBar.LoadToolBar(m_ids.toolBarResource))
        return false;
    m_toolBar.SetButtonStyle(m_ids.zoomNormal, BTNS_CHECKGROUP);
    m_toolBar.SetButtonStyle(m_ids.zoomToFit, BTNS_CHECKGROUP);
    CheckZoomButton(false);
    m_toolBar.Send(TB_SETINDENT, DlgUnitsToPixels({kToolBarIndent, 0}).cx);
    return true;
}

void CMVPreviewBars::MakeRoom()
{
    const int above = m_toolBar ? m_toolBar.GetBarHeight() : 0;
    const int below = m_statusBar ? m_statusBar.GetBarHeight() : 0;
    MoveChildren(m_dialog, {0, above});
    // With bars of 28 and 20 pixels the controls go down by 28, the dialog becomes 48 taller, and
    // the status bar takes the last 20 rows. The bars are placed last, when the client size is
    // final.
    CRect frame = m_dialog.WindowRect();
    frame.bottom += above + below;
    m_dialog.Move(frame);

    const CRect client = m_dialog.ClientRect();
    m_toolBar.Move({0, 0, client.right, above});
    m_statusBar.Move({0, client.bottom - below, client.right, client.bottom});
}

void CMVPreviewBars::SetStatusText(Text text) const
{
    if (m_statusBar)
        m_statusBar.SetPaneText(m_statusBar.CommandToIndex(m_ids.statePane), LoadDialogString(text));
}

void CMVPreviewBars::SetProgress(int percent) const
{
    if (!m_statusBar)
        return;
    if (percent < kComplete)
        m_statusBar.SetProgress(kComplete, percent);
    else
        m_statusBar.ResetProgress();
}

void CMVPreviewBars::CheckZoomButton(bool fit) const
{
    m_toolBar.CheckButton(m_ids.zoomNormal, !fit);
    m_toolBar.CheckButton(m_ids.zoomToFit, fit);
}

std::vector<int> CMVPreviewBars::LockToolbarButtons() const
{
    std::vector<int> commands = m_toolBar.GetCommands();
    // Buttons that are already disabled leave the list, so that unlocking does not enable them: of
    // commands 1, 2 and 3 with 2 disabled, 1 and 3 are returned.
    std::erase_if(commands, [this](int command) { return !m_toolBar.IsButtonEnabled(command); });
    for (const int command : commands)
        m_toolBar.EnableButton(command, false);
    return commands;
}

void CMVPreviewBars::UnlockToolbarButtons(const std::vector<int>& commands) const
{
    for (const int command : commands)
        m_toolBar.EnableButton(command, true);
}

void CMVPreviewBars::OnToolTipText(NMHDR& request, std::initializer_list<ControlText> otherTips) const
{
    // The text buffer inside the structure is larger in the wide form, so the flags behind it lie
    // at another offset. The notification code decides which view is valid.
    auto& wide = reinterpret_cast<NMTTDISPINFOW&>(request);
    auto& ansi = reinterpret_cast<NMTTDISPINFOA&>(request);
    const bool isWide = request.code == TTN_NEEDTEXTW;
    const bool namedByWindow = (isWide ? wide.uFlags : ansi.uFlags) & TTF_IDISHWND;
    const int id =
        namedByWindow ? GetDlgCtrlID(reinterpret_cast<HWND>(request.idFrom)) : static_cast<int>(request.idFrom);

    std::vector<ControlText> tips{{m_ids.zoomNormal, Text::ZoomNormalTip}, {m_ids.zoomToFit, Text::ZoomToFitTip}};
    tips.insert(tips.end(), otherTips);
    // The first match counts, so the zoom tips win over a given one with the same id. An unknown
    // id gets an empty text.
    const auto tip = std::ranges::find(tips, id, &ControlText::id);
    const std::wstring text = tip == tips.end() ? std::wstring() : LoadDialogString(tip->text);

    // A wide text that is too long is cut to the buffer. An ANSI one that does not fit makes the
    // conversion return 0, and the tip is left empty.
    if (isWide)
        lstrcpynW(wide.szText, text.c_str(), std::size(wide.szText));
    else if (!WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi.szText, std::size(ansi.szText), nullptr, nullptr))
        ansi.szText[0] = '\0';
    CWnd(request.hwndFrom).PlaceAfter(HWND_TOP);
}

std::optional<int> CMVPreviewBars::GetHelpControlId(const HELPINFO& request) const
{
    const auto window = static_cast<HWND>(request.hItemHandle);
    if (request.iCtrlId == IDC_TOOL_BAR)
        return m_toolBar.CommandAt(request.MousePos).value_or(IDC_TOOL_BAR);
    // Without a status bar its handle is null and would equal a null item handle, hence the test
    // before the comparison.
    if (m_statusBar && window == m_statusBar)
        return IDC_STATUS_BAR;
    if (m_statusBar && IsChild(m_statusBar, window))
        return IDC_PROGRESS_BAR;
    return std::nullopt;
}
