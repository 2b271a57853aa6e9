#pragma once

#include "color/color_picker_ctrl.h"
#include "effects/model/level_window.h"
#include "effects/window_level_preview.h"
#include "framework/base_dialog.h"
#include "framework/controls/marker_slider.h"
#include "framework/controls/value_combo.h"

// Window Level: shows the levels of a 12- or 16-bit gray image in colors. The user sets a window of levels, on a
// slider, by center and width, or by dragging in the image with the right button, and the curve that leads from a start
// to an end color inside or outside it. The caller's lookup table is refilled after every change; the host's image is
// touched only by OK, with the AUTOPROCESS flag.
class CMVWindowLevelDlg : public CMVBaseDialog
{
public:
    explicit CMVWindowLevelDlg(CWnd* parent);

    // Levels and a factor out of range are corrected, the levels in the record too. kErrorInvalidParameter for unknown
    // level flags, a missing table, or bits that the image does not have.
    int SetParams(WindowLevelDlgParams* params);
    int GetParams(WindowLevelDlgParams* params) const;

private:
    bool HasFlag(DWORD flag) const { return (m_flags & flag) != 0; }
    bool IsLinear() const { return m_curveKind == kLevelsLinear; }
    std::optional<LevelRange> TakeImage(const WindowLevelDlgParams& params);

    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    void UpdateControlsByFlags();
    void UpdateCurveControls();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& message) override;
    void OnOK() override;
    void OnCancel() override;

    void FillLut();
    void OnTableChanged();
    bool ApplyEffect(CMVBitmap& bitmap) const;
    int ApplyTable(BitmapRecord* image, bool permanent) const;

    void OnCurveKindChanged();
    template <class Value>
    void ChangeSetting(Value& setting, Value value);

    // The window of levels and its three inputs (window_level_dlg_levels.cpp).
    void InitLevelControls();
    void OnLevelsChanged();
    void OnCenterChanged();
    void OnWidthChanged();
    void OnCenterKillFocus();
    void OnWidthKillFocus();
    void OnViewerRightPress(const ImageViewerNotify& press);
    void OnViewerPointer(const ImageViewerNotify& pointer);

    void ShowEnds() const;
    void ShowCenterAndWidth();
    void ShowMovedWindow();
    void WriteEdit(const CMVEditCtrl& edit, int value);

    BitmapRecord* m_image = nullptr; // null unless it is shown or processed
    BitRange m_bits;
    bool m_signed = false;
    std::span<COLORREF> m_table;
    std::vector<RGBQUAD> m_ramp; // the table as the slider reads it
    LevelWindow m_window;
    unsigned m_curveKind = kLevelsExponential;
    unsigned m_range = kLevelsInside;
    int m_factor = 0;
    COLORREF m_startColor = RGB(0, 0, 0);
    COLORREF m_endColor = RGB(255, 255, 255);

    DWORD m_flags = 0;
    bool m_fitMode = false;
    int m_applyResult = kSuccess;
    CPoint m_dragStart;

    CComboBox m_curveKindList;
    CComboBox m_rangeList;
    CMVValueCombo m_factorBox;
    CMVEditCtrl m_centerEdit;
    CMVEditCtrl m_widthEdit;
    CMVColorPickerCtrl m_startColorButton;
    CMVColorPickerCtrl m_endColorButton;
    CMVMarkerSlider m_slider;
    CMVWindowLevelPreview m_preview;
};
