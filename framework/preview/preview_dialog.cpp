/*
 * Runs the before and after panes of an effect dialog and keeps zoom, scrolling and the host's
 * screen in line with the computed effect. A change posts a request through the pump, whose
 * message leads to UpdatePreview; that computes into m_spare, swaps it with m_preview and shows
 * the result. Code that calls the host runs inside the pump's RunBusy, so changes and closes that
 * arrive meanwhile are held back. The panes share the pixels of m_source and m_preview, so a pane
 * is detached before these are swapped or the effect is applied to the host's image.
 */
#include "framework/preview/preview_dialog.h"

#include "framework/status_callbacks.h"
#include "platform/guard.h"
#include "resources/framework_ids.h"
#include "toolkit/include/mvuikern.h"

namespace {

// The dialog manager's DM_SETDEFID has the same number, and always a button's id with it.
constexpr UINT kUpdatePreviewMessage = WM_USER + 1;

constexpr CMVPreviewBars::Ids kBarIds{IDR_PREVIEW_TOOLBAR, ID_ZOOM_NORMAL, ID_ZOOM_TO_FIT, IDS_PANE_STATE,
                                      IDS_PANE_PROGRESS};

// Hands an image to the host's dialog callback and returns its answer; kGeneralFailure when the host has none.
int NotifyHost(BitmapRecord* image)
{
    // Whatever status callback was in force is off while the host's code runs, and comes back on
    // return.
    const ScopedStatusCallback noProgress;
    HostPreviewImage preview{.image = image};
    HostPreviewRecord record{.preview = &preview};
    void* user = nullptr;
    const DialogCallback callback = GetDialogCallback(&user);
    return callback ? callback(&record, user) : kGeneralFailure;
}

// Copies the leader's scroll position as it stands, which fits the follower because both panes are
// given the same zoom and paint options.
void ScrollInStep(CMVImageViewer& follower, const CMVImageViewer& leader)
{
    follower.ScrollToDevicePosition(leader.GetDeviceScrollPosition());
    follower.RedrawNow();
}

} // namespace

// An invalid record leaves m_source null, and the preview requests and the final apply test for
// that. The three on-screen commands go through RunBusy because they end in a call to the host,
// which may pump messages.
CMVPreviewDialog::CMVPreviewDialog(const PreviewDialogTraits& traits, BitmapRecord* image, CWnd* parent)
    : CMVBaseDialog(traits.templateId, parent, traits.from), m_traits(traits),
      m_source(CMVBitmap::IsValidRecord(image) ? image : nullptr), m_bars(*this, kBarIds),
      m_pump(*this, m_bars, kUpdatePreviewMessage)
{
    MapCommand(ID_ZOOM_NORMAL, [this] { ZoomNormal(); });
    MapCommand(ID_ZOOM_TO_FIT, [this] { ZoomToFit(); });
    MapCommand(ID_ON_SCREEN, [this] { m_pump.RunBusy([this] { OnToggleOnScreen(); }); });
    MapCommand(ID_SHOW_EFFECT, [this] { m_pump.RunBusy([this] { OnShowEffect(); }); });
    MapCommand(ID_RESET_SCREEN, [this] { m_pump.RunBusy([this] { OnResetScreen(); }); });
    // The viewer sends this after it has scrolled itself, so only the other pane is left to move.
    MapNotify(IDC_SOURCE_VIEWER, kViewerPanned, [this] { ScrollInStep(m_previewViewer, m_sourceViewer); });
    MapNotify(IDC_PREVIEW_VIEWER, kViewerPanned, [this] { ScrollInStep(m_sourceViewer, m_previewViewer); });
    for (const UINT code : {TTN_NEEDTEXTA, TTN_NEEDTEXTW})
    {
        MapNotify(kAnyId, code, [this](NMHDR& request) {
            m_bars.OnToolTipText(request, {{ID_ON_SCREEN, Text::OnScreenTip},
                                           {ID_SHOW_EFFECT, Text::ShowEffectTip},
                                           {ID_RESET_SCREEN, Text::ResetTip}});
        });
    }
}

CMVPreviewDialog::~CMVPreviewDialog()
{
    // The panes let go of the shared pixels here, before the viewers' own destructors run.
    m_sourceViewer.DetachBitmap(nullptr, false);
    m_previewViewer.DetachBitmap(nullptr, false);
}

// Setting up

bool CMVPreviewDialog::OnInitDialog()
{
    CMVBaseDialog::OnInitDialog();
    if (HasEnded())
        return false;
    // The panes take the rectangles of their placeholders before MakeRoom, which then moves them
    // down together with the other controls.
    if (!m_bars.CreateStatusBar() || !CreatePanes() || !m_bars.CreateToolBar())
    {
        EndDialog(IDCANCEL);
        return false;
    }
    Item(m_traits.beforeLabel).SetText(LoadDialogString(Text::Before));
    Item(m_traits.afterLabel).SetText(LoadDialogString(Text::After));
    m_bars.ToolBar().SetButtonStyle(ID_ON_SCREEN, BTNS_CHECK);
    // Nothing has been shown on the host's screen yet, so there is nothing to reset.
    m_bars.ToolBar().EnableButton(ID_RESET_SCREEN, false);
    m_bars.MakeRoom();
    CenterWindow();
    // Applies the mode that SetCommonParams may have stored, and checks the matching button in
    // place of the one that CreateToolBar checked.
    SelectZoom(m_fitMode);
    return true;
}

bool CMVPreviewDialog::CreatePanes()
{
    if (!m_sourceViewer.CreatePane(*this, Item(IDC_SOURCE_PLACEHOLDER).RectInParent(), IDC_SOURCE_VIEWER) ||
        !m_previewViewer.CreatePane(*this, Item(IDC_PREVIEW_PLACEHOLDER).RectInParent(), IDC_PREVIEW_VIEWER))
        return false;
    // Attached without a redraw, since SetPaintOptions lays out and paints the image next. It has
    // to come first, because the middle is taken from the size of the attached image.
    m_sourceViewer.AttachBitmap(m_source, nullptr, false);
    SetPaintOptions(kShowRegionOnly);
    return true;
}

// Both panes get the same options, or their scroll positions would not correspond. The saved
// centre is lost: for a shown size of 800 by 600 it becomes (400, 300), and the panes scroll
// there.
void CMVPreviewDialog::SetPaintOptions(const ViewerPaintOptions& options)
{
    m_sourceViewer.SetPaintOptions(options);
    m_previewViewer.SetPaintOptions(options);

    // The options decide how much of the image is shown, and so where its middle is.
    m_savedCenter = CRect({}, m_sourceViewer.GetTotalSize()).Center();
    ScrollPanesTo(m_savedCenter);
}

// An 8-bit image is shown whole, a 24-bit one by its region. Without an image the region options
// apply.
void CMVPreviewDialog::ShowRegionUnlessPaletteImage()
{
    SetPaintOptions(m_source && m_source->bitsPerPixel <= 8 ? kShowWholeImage : kShowRegionOnly);
}

void CMVPreviewDialog::FinishInitDialog(ButtonLayout buttons)
{
    // The flags come first, so that the fit sees which controls are hidden.
    UpdateControlsByFlags();
    FitDialogToControls(*this);
    if (!GetHelpCallback())
        ArrangeOkCancel(*this, buttons);
}

void CMVPreviewDialog::UpdateControlsByFlags()
{
    const bool preview = HasFlag(BRIGHTNESS_SHOW_PREVIEW);
    for (const int id : {IDC_SOURCE_VIEWER, IDC_PREVIEW_VIEWER, m_traits.beforeLabel, m_traits.afterLabel})
        Item(id).Show(preview);
    // Without a preview the status bar is destroyed, and later calls for its text or progress find
    // no bar and do nothing. The tools are removed before the buttons are counted below, so an
    // emptied toolbar is hidden.
    if (preview)
        KeepToolsByFlags();
    else
        m_bars.StatusBar().DestroyWindow();
    m_bars.ToolBar().Show(preview && m_bars.ToolBar().GetButtonCount() > 0);
    ShowHelpControls(HasFlag(BRIGHTNESS_SHOW_CONTEXTHELP));
}

// Deletes by position, so it expects the toolbar as loaded from the resource; a second run would
// delete other buttons. Reset stays only beside one of the two on-screen tools, and the separator
// only with tools on both sides.
void CMVPreviewDialog::KeepToolsByFlags()
{
    const bool zoom = HasFlag(BRIGHTNESS_SHOW_TOOL_ZOOMLEVEL);
    const bool onScreen = HasFlag(m_traits.tools.onScreen);
    const bool showEffect = HasFlag(m_traits.tools.showEffect);
    const bool anyOnScreen = onScreen || showEffect;

    // In the toolbar's order; the third is the separator.
    const bool keep[] = {zoom,     zoom,       zoom && anyOnScreen,
                         onScreen, showEffect, anyOnScreen && HasFlag(m_traits.tools.reset)};
    // Runs backwards, because a deletion moves the later buttons down. With zoom off and the rest
    // on, 2, 1 and 0 go in turn. Forwards, after 0 was deleted, index 1 would be the separator and
    // index 2 the effect button.
    for (int index = std::size(keep) - 1; index >= 0; --index)
    {
        if (!keep[index])
            m_bars.ToolBar().DeleteButton(index);
    }
}

int CMVPreviewDialog::GetHelpControlId(const HELPINFO& request) const
{
    return m_bars.GetHelpControlId(request).value_or(request.iCtrlId);
}

// Zoom

void CMVPreviewDialog::ZoomNormal()
{
    // The panes switch modes together, so the source pane answers for both.
    if (!m_sourceViewer.IsFitMode())
        return;
    for (CMVImageViewer* viewer : {&m_sourceViewer, &m_previewViewer})
    {
        viewer->SetFitMode(false);
        viewer->SetZoom(CMVScrollWnd::kNormalZoom, ZoomAnchor::Stored, false);
    }
    ScrollPanesTo(m_savedCenter);
    m_fitMode = false;
}

void CMVPreviewDialog::ZoomToFit()
{
    if (m_sourceViewer.IsFitMode())
        return;
    // Read before the mode changes, while the anchor still tells which point was in the middle at
    // normal zoom. ZoomNormal scrolls back to it.
    m_savedCenter = m_sourceViewer.GetAnchorPoint();
    for (CMVImageViewer* viewer : {&m_sourceViewer, &m_previewViewer})
    {
        viewer->SetFitMode(true);
        viewer->ZoomToFit(true);
    }
    m_fitMode = true;
}

// For a change that does not come from a click on the zoom buttons, which are therefore checked
// here.
void CMVPreviewDialog::SelectZoom(bool fit)
{
    if (fit)
        ZoomToFit();
    else
        ZoomNormal();
    m_bars.CheckZoomButton(fit);
}

void CMVPreviewDialog::ScrollPanesTo(CPoint center)
{
    for (CMVImageViewer* viewer : {&m_sourceViewer, &m_previewViewer})
    {
        viewer->ScrollToAnchoredPosition(center);
        viewer->RedrawNow();
    }
}

bool CMVPreviewDialog::PreTranslateMessage(MSG& message)
{
    const bool hotkey = HasFlag(BRIGHTNESS_SHOW_PREVIEW) && HasFlag(BRIGHTNESS_SHOW_TOOL_ZOOMLEVEL);
    // F6 toggles: if normal zoom is checked, fit is true, and the other way round. Both flags are
    // required, since without them the zoom buttons are hidden or deleted. The message still goes
    // on to the base.
    if (hotkey && message.message == WM_KEYUP && message.wParam == VK_F6)
        SelectZoom(m_bars.IsZoomNormalChecked());
    return CMVBaseDialog::PreTranslateMessage(message);
}

// The preview

LRESULT CMVPreviewDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A nonzero wParam means DM_SETDEFID, which must reach the base.
    if (message == kUpdatePreviewMessage && wParam == 0)
    {
        m_pump.OnUpdateMessage([this] { UpdatePreview(); });
        return 0;
    }
    // Being shown brings the first preview, without any change by the user.
    if (message == WM_SHOWWINDOW && wParam)
        RequestPreviewUpdate();
    return CMVBaseDialog::WindowProc(message, wParam, lParam);
}

void CMVPreviewDialog::RequestPreviewUpdate()
{
    if (HasFlag(BRIGHTNESS_SHOW_PREVIEW) && m_source)
        m_pump.RequestUpdate();
}

// The preview is computed in the pixels of the one before the one shown, so that a big picture costs no fresh memory.
// A failed computation leaves them spoilt, which matters to no one: the next one copies the source over them.
void CMVPreviewDialog::UpdatePreview()
{
    // A failed or aborted run leaves m_preview and its pane as they were.
    if (!m_pump.Compute(
            m_spare, m_source, [this](CMVBitmap& copy) { return ApplyEffect(copy); }, EffectPasses()))
        return;

    // The pane lets go first, since it shares the pixels about to move. If m_preview holds A and
    // m_spare the new B, they end with B and A, and the next run may overwrite A, which no pane
    // shows. The first time A is empty.
    m_previewViewer.DetachBitmap(nullptr, false);
    BitmapRecord shown;
    m_preview.Detach(&shown);
    m_spare.Detach(m_preview.Record());
    m_spare.Attach(&shown);
    ShowPreview();
    if (m_onScreen)
        ShowOnScreen(m_preview);
}

// Attaching lays the pane out anew, so it is scrolled back in step with the source, which also
// redraws it.
void CMVPreviewDialog::ShowPreview()
{
    m_previewViewer.AttachBitmap(m_preview.Record(), nullptr, false);
    ScrollInStep(m_previewViewer, m_sourceViewer);
}

// On-screen preview

void CMVPreviewDialog::OnToggleOnScreen()
{
    const CMVToolBar& tools = m_bars.ToolBar();
    // While this is on, UpdatePreview sends each new result to the host, so the effect button is
    // checked and disabled along with Reset. Switching it off sends nothing, but enables both
    // buttons.
    m_onScreen = tools.IsButtonChecked(ID_ON_SCREEN);
    tools.EnableButton(ID_RESET_SCREEN, !m_onScreen);
    tools.CheckButton(ID_SHOW_EFFECT, m_onScreen);
    tools.EnableButton(ID_SHOW_EFFECT, !m_onScreen);
    if (m_onScreen && !m_preview.IsEmpty())
        ShowOnScreen(m_preview);
}

void CMVPreviewDialog::OnShowEffect()
{
    if (m_preview.IsEmpty())
        return;
    ShowOnScreen(m_preview);
    m_bars.ToolBar().EnableButton(ID_RESET_SCREEN, true);
}

void CMVPreviewDialog::OnResetScreen()
{
    // The host gets a copy, because it may convert what it is given in place and the source must
    // stay as it is.
    if (CMVBitmap unprocessed; unprocessed.Assign(m_source))
        ShowOnScreen(unprocessed);
    m_bars.ToolBar().EnableButton(ID_RESET_SCREEN, false);
}

void CMVPreviewDialog::ShowOnScreen(CMVBitmap& image)
{
    const CWaitCursor wait;
    // The cancel is posted, not called, so that the running handler returns first. A host without
    // a callback counts as a failure and closes the dialog too.
    if (NotifyHost(image.Record()) != kSuccess)
        Post(WM_COMMAND, IDCANCEL);
    // The host may have converted the image in place, which gives it other pixels.
    if (&image == &m_preview)
        ShowPreview();
}

// Closing

void CMVPreviewDialog::OnOK()
{
    // While a computation runs, PrepareClose aborts it and returns false; the pump posts IDOK
    // again once the work has stopped.
    if (HasEnded() || !m_pump.PrepareClose(IDOK))
        return;
    if (IsAutoProcess() && m_source)
    {
        // The effect may replace the pixels that the pane shares.
        m_sourceViewer.DetachBitmap(nullptr, false);
        // Kept for GetCommonParams to return. Without the flag or an image it remains kSuccess.
        m_applyResult = Guard<int>(kErrorNoMemory, [this] { return ApplyToHostImage(*m_source); });
    }
    // Ends the hourglass that PrepareClose set for IDOK.
    SetSystemCursorShape(IDC_ARROW);
    EndDialog(IDOK);
}

void CMVPreviewDialog::OnCancel()
{
    if (m_pump.PrepareClose(IDCANCEL))
        EndDialog(IDCANCEL);
}
