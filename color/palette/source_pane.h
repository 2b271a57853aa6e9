#pragma once

#include "color/palette/color_labels.h"
#include "color/spaces/color_spaces.h"
#include "platform/ui/controls.h"

#include <array>

// The left half of the palette editor, where colours are taken from. It shows either a list with one of the palettes
// of its combo box or one of the colour-space windows. The dialog passes on what these controls report.
class PaletteSourcePane
{
public:
    struct ChosenColor
    {
        int index; // in the list; 0 for a window's colour
        COLORREF color;
    };

    explicit PaletteSourcePane(CWnd& dialog);

    // Before Create. The host's palette is offered beside the built-in ones, and is the one shown first.
    void SetHostPalette(HPALETTE palette) { m_hostColors = GetPaletteColors(palette); }
    bool Create();

    CMVColorListCtrl& List() { return m_list; }
    bool ShowsList() const { return !m_window; }

    // The list's selection in the order in which it was made, or the window's one colour.
    std::vector<ChosenColor> GetChosenColors() const;

    void OnPaletteSelChange();
    void OnListSelChange() const { m_labels.ShowSelection(m_list); }
    void OnColorWndChanged() const;
    void OnColorDisplayDropDown() const;
    void OnColorDisplay(int command);

private:
    bool CreateColorWindows(const CWnd& frame);
    void FillPaletteCombo();
    void FillSourceList();
    CMVColorSpaceWnd* WindowOf(int command) const;

    CWnd& m_dialog;
    ColorLabels m_labels;
    CComboBox m_paletteCombo;
    CMVColorListCtrl m_list;
    std::array<std::unique_ptr<CMVColorSpaceWnd>, std::size(kColorSpaces)> m_windows; // null where not available
    CMVColorSpaceWnd* m_window = nullptr; // the one shown instead of the list
    std::vector<COLORREF> m_hostColors;
    int m_paletteChoice = 0;
};
