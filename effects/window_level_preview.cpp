/*
 * Shows a live picture in a dialog, first the host's own image and, once the effect has run, a
 * processed copy held in m_processed. RequestPreviewUpdate asks the pump for a run, and
 * OnUpdateMessage gives the pump UpdatePreview, which computes a new bitmap and puts it in the
 * viewer. The viewer uses pixels that others own, so it lets go of them before they are freed.
 * Zooming switches between fit and 100 percent, with m_savedCenter remembering the place to return
 * to.
 */
#include "effects/window_level_preview.h"

#include "resources/dialogs/window_level_ids.h"

namespace {

constexpr CMVPreviewBars::Ids kBarIds{IDR_LEVEL_TOOLBAR, ID_LEVEL_ZOOM_NORMAL, ID_LEVEL_ZOOM_TO_FIT,
                                      IDS_LEVEL_PANE_STATE, IDS_LEVEL_PANE_PROGRESS};

} // namespace

CMVWindowLevelPreview::CMVWindowLevelPreview(CWnd& dialog, CMVProgressPump::Effect effect)
    : m_dialog(dialog), m_effect(std::move(effect)), m_bars(dialog, kBarIds), m_pump(dialog, m_bars, kUpdateMessage)
{
}

bool CMVWindowLevelPreview::Create(const BitmapRecord* image)
{
    m_source = image;
    if (!m_bars.CreateStatusBar() || !CreateViewer() || !m_bars.CreateToolBar())
        return false;
    m_bars.MakeRoom();
    for (const int command : {ID_LEVEL_ZOOM_NORMAL, ID_LEVEL_ZOOM_TO_FIT})
        m_bars.ToolBar().EnableButton(command, !m_viewer.IsEmpty());
    return true;
}

bool CMVWindowLevelPreview::CreateViewer()
{
    // The viewer takes over the placeholder's id as well as its place.
    CWnd placeholder = m_dialog.Item(IDC_LEVEL_VIEWER);
    const CRect place = placeholder.RectInParent();
    placeholder.DestroyWindow();
    if (!m_viewer.CreatePane(m_dialog, place, IDC_LEVEL_VIEWER))
        return false;
    m_viewer.SetBackgroundBrush(CBrush(RGB(0, 0, 0)), false);
    m_viewer.SetPaintOptions(kShowWholeImage);
    m_viewer.AttachBitmap(m_source, nullptr, false);
    // A total size of 640 x 480 starts the saved centre at (320, 240).
    m_savedCenter = CRect({}, m_viewer.GetTotalSize()).Center();
    m_viewer.ScrollToAnchoredPosition(m_savedCenter);
    return true;
}

void CMVWindowLevelPreview::EnablePreview(bool on)
{
    m_enabled = on;
    m_viewer.Show(on);
    m_bars.ToolBar().Show(on);
    m_bars.StatusBar().Show(on);
}

void CMVWindowLevelPreview::RequestPreviewUpdate()
{
    if (m_enabled && m_source)
        m_pump.RequestUpdate();
}

void CMVWindowLevelPreview::OnUpdateMessage()
{
    if (m_enabled)
        m_pump.OnUpdateMessage([this] { UpdatePreview(); });
}

void CMVWindowLevelPreview::UpdatePreview()
{
    CMVBitmap result;
    // The result is a local, so a failed run leaves the shown picture as it is.
    if (!m_pump.Compute(result, m_source, m_effect))
        return;

    const CPoint position = m_viewer.GetDeviceScrollPosition();
    // The viewer may still show the pixels that Free is about to release. Detach then hands the
    // new ones over, so the destructor of the local result finds nothing to free.
    ReleaseImage();
    m_processed.Free();
    result.Detach(m_processed.Record());
    m_viewer.AttachBitmap(m_processed.Record(), nullptr, false);
    m_viewer.ScrollToDevicePosition(position);
    m_viewer.RedrawNow();
}

void CMVWindowLevelPreview::OnZoomCommand(bool fit)
{
    SetFocus(m_bars.ToolBar());
    if (!m_pump.IsBusy())
        SelectZoom(fit);
}

void CMVWindowLevelPreview::SelectZoom(bool fit)
{
    m_bars.CheckZoomButton(fit);
    // Choosing fit twice must stop here, or the second time would overwrite m_savedCenter with the
    // fitted view's anchor.
    if (fit == IsZoomedToFit())
        return;
    m_viewer.SetFitMode(fit);
    if (fit)
    {
        m_savedCenter = m_viewer.GetAnchorPoint();
        m_viewer.ZoomToFit(false);
    }
    else
    {
        m_viewer.SetZoom(CMVScrollWnd::kNormalZoom, ZoomAnchor::Stored, false);
        m_viewer.ScrollToAnchoredPosition(m_savedCenter);
    }
    m_viewer.RedrawNow();
}
