#pragma once

#include "color/model/palette_colors.h"
#include "color/palette/source_pane.h"
#include "framework/base_dialog.h"
#include "framework/controls/bitmap_button.h"
#include "resources/dialogs/customize_palette_ids.h"

// Customize Palette: the user builds a palette of at most 256 colours in the edit list, from the colours of the source
// pane, and keeps it in palette files or hands it to the host.
//
// The edit list is the one place where the palette is held. A command that is refused, or cancelled at a question,
// changes nothing. The commands that edit the list are in palette_editing.cpp.
class CMVCustomizePaletteDlg : public CMVBaseDialog
{
public:
    CMVCustomizePaletteDlg(CWnd* parent, DWORD flags);

    // The record must outlive the dialog: OK writes the results into it.
    int SetParams(CustomizePaletteDlgParams* params);

private:
    bool HasFlag(DWORD flag) const { return (m_flags & flag) != 0; }
    bool GeneratesPalette() const { return HasFlag(CUSTOMIZEPALETTE_GENERATE_PALETTE); }

    void MapOwnCommands();
    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    void UpdateControlsByFlags() const;
    void ArrangeButtons() const;
    void EnablePaletteCommands(bool enable) const;

    void OnNew();
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    void OnOK() override;
    void OnCancel() override;
    bool MayDiscardChanges() const;

    // palette_editing.cpp
    void MapEditingCommands();
    void OnReplace();
    void OnAdd();
    void OnRemove();
    void OnFindClosest();
    void OnSort(int command);
    void OnAddDropDown() const;
    void OnRemoveDropDown() const;
    void OnSortDropDown() const;
    void OnSourceListDragging();
    void OnSourceListDragEnd();
    void OnEditListDragging();
    void OnEditListDragEnd();
    std::optional<PaletteColors> ColorsNotYetPresent(const std::vector<PaletteSourcePane::ChosenColor>& chosen) const;
    void InsertColors(const PaletteColors& colors);

    const DWORD m_flags;
    CustomizePaletteDlgParams* m_params = nullptr;

    PaletteSourcePane m_source{*this};
    CMVColorListCtrl m_editList;
    ColorLabels m_editLabels{*this, {IDC_PALETTE_RIGHT_RGB, IDC_PALETTE_RIGHT_HTML, IDC_PALETTE_RIGHT_INDEX}};
    CMVBitmapButton m_addOptions;
    CMVBitmapButton m_removeOptions;
    CMVBitmapButton m_sort;
    CMVBitmapButton m_colorDisplay;
    CButton m_applyWhenExit;
    CCursor m_noDropCursor = LoadModuleCursor(IDC_PALETTE_NO_DROP_CURSOR);
    CCursor m_discardCursor = LoadModuleCursor(IDC_PALETTE_DISCARD_CURSOR);

    int m_insertPosition = ID_PALETTE_ADD_AT_END;
    bool m_confirmRemove = true;
    bool m_changed = false; // by the colours it holds: a new order alone does not count
    bool m_untitled = true;
    std::wstring m_path;
};
