/*
 * Runs the dialog in which a palette is put together: it wires the controls, shows those the flags
 * ask for, and opens, saves and closes the palette. The edit list holds the colours, while
 * m_changed, m_untitled and m_path tell whether they could be lost and where Save writes them.
 * SetParams must succeed before the dialog starts, because setup reads the host's record and
 * palette. Notifications then go to the source pane or to the command methods, and commands that
 * add, load or clear colours finish with EnablePaletteCommands. OnOK writes the result into the
 * host's record.
 */
#include "color/palette/customize_palette_dlg.h"

#include "color/palette/palette_files.h"

namespace {

// A file that parses but holds no colours is accepted here, so OnOpen can leave the edit list
// empty with a file name attached.
constexpr PaletteReaderTraits kPaletteReader{
    .badFile = Text::PaletteBadFile,
    .badFileCaption = Text::PaletteBadFileCaption,
    .errorCaption = Text::PaletteReadErrorCaption,
    .icon = MB_ICONEXCLAMATION,
    .needsColors = false,
};

// Cancel hangs on the flag that makes the dialog generate a palette. Without that flag, IDOK is
// the button that ends the dialog, and LoadTexts captions it Close.
constexpr struct
{
    DWORD flag;
    int id;
} kOptionalControls[] = {
    {CUSTOMIZEPALETTE_SHOW_SORT, IDC_PALETTE_SORT},
    {CUSTOMIZEPALETTE_SHOW_FINDCLOSEST, IDC_PALETTE_FIND_CLOSEST},
    {CUSTOMIZEPALETTE_SHOW_ADDOPTION, IDC_PALETTE_ADD_OPTIONS},
    {CUSTOMIZEPALETTE_SHOW_REMOVEOPTION, IDC_PALETTE_REMOVE_OPTIONS},
    {CUSTOMIZEPALETTE_SHOW_COLORMODEL, IDC_PALETTE_DISPLAY},
    {CUSTOMIZEPALETTE_SHOW_RGBLEFTPAN, IDC_PALETTE_LEFT_RGB},
    {CUSTOMIZEPALETTE_SHOW_HTMLLEFTPAN, IDC_PALETTE_LEFT_HTML},
    {CUSTOMIZEPALETTE_SHOW_INDEXLEFTPAN, IDC_PALETTE_LEFT_INDEX},
    {CUSTOMIZEPALETTE_SHOW_RGBRIGHTPAN, IDC_PALETTE_RIGHT_RGB},
    {CUSTOMIZEPALETTE_SHOW_HTMLRIGHTPAN, IDC_PALETTE_RIGHT_HTML},
    {CUSTOMIZEPALETTE_SHOW_INDEXRIGHTPAN, IDC_PALETTE_RIGHT_INDEX},
    {CUSTOMIZEPALETTE_SHOW_NEW, IDC_PALETTE_NEW},
    {CUSTOMIZEPALETTE_SHOW_OPEN, IDC_PALETTE_OPEN},
    {CUSTOMIZEPALETTE_SHOW_SAVE, IDC_PALETTE_SAVE},
    {CUSTOMIZEPALETTE_SHOW_SAVEAS, IDC_PALETTE_SAVE_AS},
    {CUSTOMIZEPALETTE_GENERATE_PALETTE, IDCANCEL},
    {CUSTOMIZEPALETTE_SHOW_APPLYPALETTEWHENEXIT, IDC_PALETTE_APPLY_WHEN_EXIT},
};

// The HLS model counts beside the colour spaces, so the check can pass even if no entry of
// kColorSpaces is available.
bool IsAnyColorModelAvailable()
{
    return std::ranges::any_of(kColorSpaces, IsColorSpaceAvailable) || IsHlsColorModelInitialized() == kSuccess;
}

// Moves the shown buttons of a column into its first places.
void CloseGaps(const CWnd& dialog, std::initializer_list<int> column)
{
    // The places are read before any button moves, since a move would change what is read
    // afterwards. With Open hidden in the column New, Open, Save, Save As, Save takes the second
    // place, Save As the third, and the fourth stays free.
    std::vector<CRect> places;
    for (const int id : column)
        places.push_back(dialog.Item(id).RectInParent());
    auto place = places.begin();
    for (const int id : column)
    {
        if (dialog.Item(id).IsShown())
            dialog.Item(id).Move(*place++);
    }
}

// A button whose drop-down part is hidden takes its room, and so stays as wide as its neighbours.
void CoverHiddenDropDown(const CWnd& button, const CWnd& dropDown)
{
    if (!dropDown.IsShown())
        button.Move(button.RectInParent().Union(dropDown.RectInParent()));
}

} // namespace

CMVCustomizePaletteDlg::CMVCustomizePaletteDlg(CWnd* parent, DWORD flags)
    : CMVBaseDialog(IDD_CUSTOMIZE_PALETTE, parent, DlgFromId::CustomizePalette), m_flags(flags)
{
    MapOwnCommands();
    MapEditingCommands();
}

void CMVCustomizePaletteDlg::MapOwnCommands()
{
    MapCommand(IDC_PALETTE_NEW, [this] { OnNew(); });
    MapCommand(IDC_PALETTE_OPEN, [this] { OnOpen(); });
    MapCommand(IDC_PALETTE_SAVE, [this] { OnSave(); });
    MapCommand(IDC_PALETTE_SAVE_AS, [this] { OnSaveAs(); });

    MapCommand(IDC_PALETTE_CHOICE, CBN_SELCHANGE, [this] { m_source.OnPaletteSelChange(); });
    MapNotify(IDC_PALETTE_DISPLAY, kButtonNotifyDropDown, [this] { m_source.OnColorDisplayDropDown(); });
    // This loop and the next need consecutive identifiers, with the named ones first and last. The
    // lambda copies command because the loop variable is gone when the menu reports.
    for (int command = ID_PALETTE_DISPLAY_LIST; command <= ID_PALETTE_DISPLAY_LAB; ++command)
        MapCommand(command, [this, command] { m_source.OnColorDisplay(command); });
    for (int id = IDC_PALETTE_RGB_WND; id <= IDC_PALETTE_HUE_WND; ++id)
        MapNotify(id, kColorWndChanged, [this] { m_source.OnColorWndChanged(); });

    for (const UINT code : {kColorListSelChanged, kColorListDoubleClick})
        MapNotify(IDC_PALETTE_SOURCE_LIST, code, [this] { m_source.OnListSelChange(); });
    for (const UINT code : {kColorListSelChanged, kColorListDoubleClick, kColorListContentsChanged})
        MapNotify(IDC_PALETTE_EDIT_LIST, code, [this] { m_editLabels.ShowSelection(m_editList); });
}

int CMVCustomizePaletteDlg::SetParams(CustomizePaletteDlgParams* params)
{
    // Generating already hands the palette over on OK, so the apply check box is refused beside
    // it. Both checks come before anything is stored, and a refused call leaves the dialog as it
    // was.
    if (GeneratesPalette() && HasFlag(CUSTOMIZEPALETTE_SHOW_APPLYPALETTEWHENEXIT))
        return kErrorInvalidParameter;
    if (HasFlag(CUSTOMIZEPALETTE_SHOW_COLORMODEL) && !IsAnyColorModelAvailable())
        return kErrorColorNotInitialized;
    // The colours are taken from the handle now, because the pane fills its combo box during
    // OnInitDialog and offers the host's entry only if there are any.
    m_source.SetHostPalette(params->palette);
    m_params = params;
    return kSuccess;
}

// Setting up

void CMVCustomizePaletteDlg::DoDataExchange()
{
    Bind(IDC_PALETTE_ADD_OPTIONS, m_addOptions);
    Bind(IDC_PALETTE_REMOVE_OPTIONS, m_removeOptions);
    Bind(IDC_PALETTE_SORT, m_sort);
    Bind(IDC_PALETTE_DISPLAY, m_colorDisplay);
    Bind(IDC_PALETTE_APPLY_WHEN_EXIT, m_applyWhenExit);
}

void CMVCustomizePaletteDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::PaletteCaption,
                   {{IDOK, GeneratesPalette() ? Text::Ok : Text::PaletteClose},
                    {IDC_PALETTE_CHOICE_LABEL, Text::PaletteSourceLabel},
                    {IDC_PALETTE_REPLACE, Text::PaletteReplace},
                    {IDC_PALETTE_ADD, Text::PaletteAdd},
                    {IDC_PALETTE_REMOVE, Text::PaletteRemove},
                    {IDC_PALETTE_FIND_CLOSEST, Text::PaletteFindClosest},
                    {IDC_PALETTE_NEW, Text::PaletteNew},
                    {IDC_PALETTE_OPEN, Text::PaletteOpen},
                    {IDC_PALETTE_SAVE, Text::PaletteSave},
                    {IDC_PALETTE_SAVE_AS, Text::PaletteSaveAs},
                    {IDC_PALETTE_APPLY_WHEN_EXIT, Text::PaletteApplyWhenExit}});
    m_sort.SetCaptionText(LoadDialogString(Text::PaletteSort));
    m_colorDisplay.SetCaptionText(LoadDialogString(Text::PaletteColorDisplay));
    m_editLabels.Reset();
}

bool CMVCustomizePaletteDlg::OnInitDialog()
{
    CMVBaseDialog::OnInitDialog();
    if (HasEnded())
        return false;
    if (!m_source.Create() || !m_editList.Create(L"Color Edit Palette", Item(IDC_PALETTE_EDIT_FRAME).RectInParent(),
                                                 this, IDC_PALETTE_EDIT_LIST))
    {
        EndDialog(kFailed);
        return false;
    }
    m_editList.AllowReorder(true);
    for (CMVBitmapButton* button : {&m_addOptions, &m_removeOptions, &m_sort, &m_colorDisplay})
        button->SetButtonStyleBits(kButtonDropDown);
    m_addOptions.ShowSeparator(false);
    m_removeOptions.ShowSeparator(false);
    m_applyWhenExit.SetCheck(m_params->applyWhenExit);

    // The edit list starts empty. The flags must be applied before the buttons are arranged, since
    // ArrangeButtons goes by which of them are shown.
    EnablePaletteCommands(false);
    UpdateControlsByFlags();
    ArrangeButtons();
    return true;
}

void CMVCustomizePaletteDlg::UpdateControlsByFlags() const
{
    for (const auto& [flag, id] : kOptionalControls)
        Item(id).Show(HasFlag(flag));
    ShowHelpControls(HasFlag(CUSTOMIZEPALETTE_SHOW_CONTEXTHELP));
}

void CMVCustomizePaletteDlg::ArrangeButtons() const
{
    CloseGaps(*this, {IDC_PALETTE_NEW, IDC_PALETTE_OPEN, IDC_PALETTE_SAVE, IDC_PALETTE_SAVE_AS});
    CloseGaps(*this, {IDHELP, IDCANCEL, IDOK});
    CoverHiddenDropDown(Item(IDC_PALETTE_ADD), m_addOptions);
    CoverHiddenDropDown(Item(IDC_PALETTE_REMOVE), m_removeOptions);
}

// The commands that need a palette to work on.
void CMVCustomizePaletteDlg::EnablePaletteCommands(bool enable) const
{
    for (const int id : {IDC_PALETTE_NEW, IDC_PALETTE_SAVE, IDC_PALETTE_SAVE_AS, IDC_PALETTE_APPLY_WHEN_EXIT})
        EnableItem(id, enable);
    // When no palette is to be generated, IDOK merely closes the dialog and must stay usable with
    // an empty list.
    EnableItem(IDOK, enable || !GeneratesPalette());
    // Sorting depends on the count and not on the argument, so callers must change the list before
    // they call this.
    EnableItem(IDC_PALETTE_SORT, m_editList.GetCount() > 1);
}

// Files

bool CMVCustomizePaletteDlg::MayDiscardChanges() const
{
    // The tests run from left to right, so the question appears only when there are changed
    // colours to lose. An emptied list has none, even with m_changed still set.
    return !m_changed || m_editList.GetCount() == 0 ||
           ShowDialogMessage(*this, LoadDialogString(Text::PaletteDiscard), Text::PaletteDiscardCaption,
                             MB_ICONEXCLAMATION | MB_OKCANCEL);
}

void CMVCustomizePaletteDlg::OnNew()
{
    if (!MayDiscardChanges())
        return;
    // The old path stays in m_path, but while m_untitled is set OnSave asks for a new one.
    // m_changed needs no reset, as an empty list is never asked about and the next added colour
    // sets it anyway.
    m_untitled = true;
    m_editList.DeleteAll();
    EnablePaletteCommands(false);
}

void CMVCustomizePaletteDlg::OnOpen()
{
    const auto path = ChoosePaletteFileToOpen(*this, Text::PaletteOpenFilter);
    if (!path || !MayDiscardChanges())
        return;
    // The file is read before the edit list is touched, so an unreadable one leaves the current
    // palette in place.
    const auto colors = ReadPaletteFile(*this, *path, kPaletteReader);
    if (!colors)
        return;
    m_editList.DeleteAll();
    m_editList.SetColors(*colors);
    m_path = *path;
    m_changed = m_untitled = false;
    EnablePaletteCommands(true);
}

void CMVCustomizePaletteDlg::OnSave()
{
    if (m_untitled)
        OnSaveAs();
    else if (WritePaletteFile(*this, m_path, m_editList.GetColors()))
        m_changed = false;
}

void CMVCustomizePaletteDlg::OnSaveAs()
{
    const auto path = ChoosePaletteFileToSave(*this);
    if (!path)
        return;
    m_path = *path;
    if (WritePaletteFile(*this, m_path, m_editList.GetColors()))
        m_changed = m_untitled = false;
}

// Closing

void CMVCustomizePaletteDlg::OnOK()
{
    const bool apply = m_applyWhenExit.IsChecked();
    // Closing loses the edits unless the palette goes to the host. A ticked but hidden check box
    // does not count as the user's decision, so the question about changes is still asked then.
    const bool userKeepsPalette = GeneratesPalette() || (apply && m_applyWhenExit.IsShown());
    if (HasEnded() || (!userKeepsPalette && !MayDiscardChanges()))
        return;

    // Written only after the question, so that staying in the dialog leaves the host's record
    // untouched.
    m_params->applyWhenExit = apply;
    // A palette without colours goes back as a null handle, so a failure must not.
    if ((GeneratesPalette() || apply) && m_editList.GetCount() > 0)
    {
        // The temporary CPalette ends with this statement, so the record gets a duplicate that
        // outlives it.
        m_params->generatedPalette = DuplicatePalette(CPalette(m_editList.GetColors()));
        if (!m_params->generatedPalette)
            return EndDialog(kFailed);
    }
    EndDialog(IDOK);
}

void CMVCustomizePaletteDlg::OnCancel()
{
    // Cancelling a palette that was to be generated drops it without a question. In the other mode
    // the Cancel button is hidden, but Esc and the window's close box still arrive here.
    if (GeneratesPalette() || MayDiscardChanges())
        EndDialog(IDCANCEL);
}
