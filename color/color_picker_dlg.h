#pragma once

#include "color/color_list_ctrl.h"
#include "color/picker/color_swatch.h"
#include "color/picker/picker_spaces.h"
#include "framework/base_dialog.h"
#include "framework/controls/bitmap_button.h"
#include "framework/controls/value_combo.h"
#include "framework/status_callbacks.h"

#include <map>

// The color chooser. It shows one color in a color-space window, in the value boxes of a color model, and in a swatch
// with its name. Given a palette, it shows that in a list instead of the window, and the user picks one entry.
//
// The dialog holds the color, in the form in which it was last given; the controls are views of it. So a color that
// was typed, or left alone, comes back exactly, however coarse the space on view is.
class CMVColorPickerDlg : public CMVBaseDialog
{
public:
    explicit CMVColorPickerDlg(CWnd* parent);

    // The flags of all the spaces and models that the dialog kernel offers.
    static DWORD AvailableFlags();

    // kErrorColorNotInitialized when a flag asks for any other. The dialog runs only after kSuccess.
    int SetParams(const ColorDlgParams* params);

    // With a palette the color space is -1.
    int GetParams(ColorDlgParams* params) const;

private:
    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;

    void CreateSpaceWindows();
    bool CreateColorList();
    void FillModelList();
    void UpdateControlsByFlags();
    void ChooseInitialSpace();
    std::optional<ColorSpace> DefaultSpace() const;

    bool HasFlag(DWORD flags) const { return (m_flags & flags) != 0; }
    CMVColorSpaceWnd* CurrentWindow() const { return m_space ? m_windows.at(*m_space).get() : nullptr; }

    void OnValueChanged();
    void OnColorWndChanged();
    void OnColorListSelChanged();
    void SetSpace(ColorSpace space);
    void SetModel(ColorModel model);

    void SetCurrentWndColor() const;
    void UpdateValueRanges();
    void UpdateValueBoxes();
    void ShowNewColor();

    // In color_picker_menus.cpp.
    void MapMenus();
    void OnSpaceButtonDropDown() const;
    void ShowContextMenu() const;
    void OnContextModelCommand(ColorModel model);
    void OnRButtonUp(UINT keys, CPoint point) override;

    // The host's progress callback is not to hear of our pictures. It is put back after the windows are gone.
    ScopedStatusCallback m_noStatusCallback;

    bool m_paramsAccepted = false;
    DWORD m_flags = 0;
    DWORD m_requestedSpace = 0;
    DWORD m_requestedModel = 0;
    CPalette m_palette;

    ColorRecords m_color{RGB(0, 0, 0)};
    ColorModel m_model = ColorModel::Rgb;
    std::optional<ColorSpace> m_space; // None with a palette; otherwise a key of m_windows.

    std::map<ColorSpace, std::unique_ptr<CMVColorSpaceWnd>> m_windows;
    CMVColorListCtrl m_colorList;
    CMVColorSwatch m_oldSwatch;
    CMVColorSwatch m_newSwatch;
    CMVBitmapButton m_spaceButton;
    CComboBox m_modelList;
    std::array<CMVValueCombo, kMaxChannels> m_boxes;
};
