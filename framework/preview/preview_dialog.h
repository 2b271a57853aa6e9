#pragma once

#include "framework/base_dialog.h"
#include "framework/layout.h"
#include "framework/preview/progress_pump.h"
#include "framework/viewers/image_viewer.h"

// The bits of the flag word that keep the on-screen tools. Two dialogs have them in other places.
struct PreviewToolFlags
{
    DWORD onScreen = BRIGHTNESS_SHOW_TOOL_ONSCREEN;
    DWORD showEffect = BRIGHTNESS_SHOW_TOOL_SHOWEFFECT;
    DWORD reset = BRIGHTNESS_SHOW_TOOL_RESET;
};

// What each preview dialog tells the base: its template, its name to the help callback, the labels above its two
// panes, and where its flag word keeps the on-screen tools.
struct PreviewDialogTraits
{
    UINT templateId;
    DlgFromId from;
    int beforeLabel;
    int afterLabel;
    PreviewToolFlags tools{};
};

// An effect dialog that shows the host's image before and after the effect, between a toolbar and a status bar.
//
// A dialog built on it says how to apply its effect, to a copy and to the host's image; its OnInitDialog calls ours,
// sets up its controls and ends with FinishInitDialog; and it calls RequestPreviewUpdate after every change. The
// host's image is touched only by OK, with the AUTOPROCESS flag.
class CMVPreviewDialog : public CMVBaseDialog
{
public:
    ~CMVPreviewDialog() override;

protected:
    // A record without an image counts as none.
    CMVPreviewDialog(const PreviewDialogTraits& traits, BitmapRecord* image, CWnd* parent);

    // Applies the current values to a copy of the image; true when the library succeeded. The dialog's handlers are
    // re-entered while it runs.
    virtual bool ApplyEffect(CMVBitmap& bitmap) = 0;

    // Applies the same to the host's image, and returns the library's code.
    virtual int ApplyToHostImage(BitmapRecord& image) = 0;

    // How many times ApplyEffect reports its progress from 0 to 100, for the progress bar to make one run of them.
    virtual int EffectPasses() const { return 1; }

    void RequestPreviewUpdate();

    // For SetParams: takes the fields that every record has. Returns kSuccess.
    template <class Params>
    int SetCommonParams(const Params& params)
    {
        m_fitMode = params.zoomToFit;
        m_flags = params.flags;
        return kSuccess;
    }

    // For GetParams: writes the fit mode back. Returns the result of the final apply.
    template <class Params>
    int GetCommonParams(Params& params) const
    {
        params.zoomToFit = m_fitMode;
        return m_applyResult;
    }

    bool OnInitDialog() override;

    // Hides what the flags switch off, fits the dialog to what is left and closes the gap of a hidden Help button.
    void FinishInitDialog(ButtonLayout buttons = ButtonLayout::Column);
    virtual void UpdateControlsByFlags();

    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& message) override;

    void SetPaintOptions(const ViewerPaintOptions& options);
    // An effect changes all of a palette image, so the panes then show all of it.
    void ShowRegionUnlessPaletteImage();

    bool HasFlag(DWORD flag) const { return (m_flags & flag) != 0; }
    bool IsAutoProcess() const { return HasFlag(BRIGHTNESS_AUTOPROCESS); }
    BitmapRecord* Source() const { return m_source; }
    CMVImageViewer& SourceViewer() { return m_sourceViewer; }
    CMVImageViewer& PreviewViewer() { return m_previewViewer; }
    CMVPreviewBars& Bars() { return m_bars; }

private:
    bool CreatePanes();
    void KeepToolsByFlags();
    int GetHelpControlId(const HELPINFO& request) const override;

    void ZoomNormal();
    void ZoomToFit();
    void SelectZoom(bool fit);
    void ScrollPanesTo(CPoint center);

    void UpdatePreview();
    void ShowPreview();

    void OnToggleOnScreen();
    void OnShowEffect();
    void OnResetScreen();
    void ShowOnScreen(CMVBitmap& image);

    PreviewDialogTraits m_traits;
    BitmapRecord* m_source;
    CMVBitmap m_preview;
    CMVBitmap m_spare; // the preview before it, whose pixels the next one reuses
    CMVImageViewer m_sourceViewer;
    CMVImageViewer m_previewViewer;
    CMVPreviewBars m_bars;
    CMVProgressPump m_pump;
    CPoint m_savedCenter; // where 100 percent comes back to
    DWORD m_flags = 0;
    int m_applyResult = kSuccess;
    bool m_fitMode = false;
    bool m_onScreen = false;
};
