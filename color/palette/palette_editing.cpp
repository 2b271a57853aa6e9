// The palette editor's commands that change or search the edit list.

#include "color/palette/customize_palette_dlg.h"

#include "color/model/palette_sorts.h"
#include "framework/controls/drop_down_menu.h"

namespace {

using ChosenColors = std::vector<PaletteSourcePane::ChosenColor>;

// What the user is told when a command stops before it has changed the edit list.
struct Refusal
{
    Text message;
    Text caption;
};

constexpr Refusal kNothingChosen{Text::PaletteNothingChosen, Text::PaletteNothingChosenCaption};
constexpr Refusal kSizesDiffer{Text::PaletteSizesDiffer, Text::PaletteSizesDifferCaption};
constexpr Refusal kManyTargets{Text::PaletteManyTargets, Text::PaletteManyTargetsCaption};
constexpr Refusal kNoAnchor{Text::PaletteNoAnchor, Text::PaletteNoAnchorCaption};
constexpr Refusal kManyAnchors{Text::PaletteManyAnchors, Text::PaletteManyAnchorsCaption};
constexpr Refusal kFull{Text::PaletteFull, Text::PaletteFullCaption};
constexpr Refusal kEmpty{Text::PaletteEmpty, Text::PaletteEmptyCaption};
constexpr Refusal kManySought{Text::PaletteManySought, Text::PaletteManySoughtCaption};
constexpr Refusal kNoClosest{Text::PaletteNoClosest, Text::PaletteNoClosestCaption};

void Refuse(HWND dialog, const Refusal& refusal)
{
    ShowDialogMessage(dialog, LoadDialogString(refusal.message), refusal.caption);
}

// True lets the command go on; Cancel must leave everything as it is, so callers ask before they
// change the list.
bool Ask(HWND dialog, const std::wstring& question, Text caption)
{
    return ShowDialogMessage(dialog, question, caption, MB_ICONEXCLAMATION | MB_OKCANCEL);
}

// Keeps the first entry of each colour and the order of the rest. If entries 3 and 7 of the source
// list are both black, only entry 3 remains, and a later question names index 3.
ChosenColors WithoutRepeats(const ChosenColors& chosen)
{
    ChosenColors distinct;
    for (const auto& entry : chosen)
    {
        if (std::ranges::count(distinct, entry.color, &PaletteSourcePane::ChosenColor::color) == 0)
            distinct.push_back(entry);
    }
    return distinct;
}

// Wraps the conversion through pointers in the form that takes and returns values, which is what
// the palette sorts are given.
HsbColorRecord KernelHsb(const RgbColorRecord& rgb)
{
    HsbColorRecord hsb;
    ConvertRgbToHsb(&rgb, &hsb);
    return hsb;
}

bool IsUnderCursor(const CWnd& list)
{
    return list.ClientRect().Contains(list.CursorPosition());
}

} // namespace

void CMVCustomizePaletteDlg::MapEditingCommands()
{
    MapCommand(IDC_PALETTE_REPLACE, [this] { OnReplace(); });
    MapCommand(IDC_PALETTE_ADD, [this] { OnAdd(); });
    MapCommand(IDC_PALETTE_REMOVE, [this] { OnRemove(); });
    MapCommand(IDC_PALETTE_FIND_CLOSEST, [this] { OnFindClosest(); });

    MapNotify(IDC_PALETTE_ADD_OPTIONS, kButtonNotifyDropDown, [this] { OnAddDropDown(); });
    // The menu only records where colours will go; OnAdd and InsertColors read the choice later.
    // The identifiers must be consecutive, from adding at the end to adding before.
    for (int command = ID_PALETTE_ADD_AT_END; command <= ID_PALETTE_ADD_BEFORE; ++command)
        MapCommand(command, [this, command] { m_insertPosition = command; });
    MapNotify(IDC_PALETTE_REMOVE_OPTIONS, kButtonNotifyDropDown, [this] { OnRemoveDropDown(); });
    MapCommand(ID_PALETTE_CONFIRM_REMOVE, [this] { m_confirmRemove = !m_confirmRemove; });
    MapNotify(IDC_PALETTE_SORT, kButtonNotifyDropDown, [this] { OnSortDropDown(); });
    for (int command = ID_PALETTE_SORT_HSB; command <= ID_PALETTE_REVERSE; ++command)
        MapCommand(command, [this, command] { OnSort(command); });

    MapNotify(IDC_PALETTE_SOURCE_LIST, kColorListDragging, [this] { OnSourceListDragging(); });
    MapNotify(IDC_PALETTE_SOURCE_LIST, kColorListDragEnded, [this] { OnSourceListDragEnd(); });
    MapNotify(IDC_PALETTE_EDIT_LIST, kColorListDragging, [this] { OnEditListDragging(); });
    MapNotify(IDC_PALETTE_EDIT_LIST, kColorListDragEnded, [this] { OnEditListDragEnd(); });
}

// Commands

// The user is asked about each colour of the list that the palette already has, and told about a window's. Nothing
// when that ends the command.
std::optional<PaletteColors> CMVCustomizePaletteDlg::ColorsNotYetPresent(const ChosenColors& chosen) const
{
    // An empty result differs from no result: it means that each chosen colour was present and the
    // user agreed to skip it. Of three chosen colours with the second present, OK keeps the first
    // and third, while Cancel ends the command for all three.
    PaletteColors kept;
    for (const auto& [index, color] : chosen)
    {
        const RgbColorRecord rgb = ToRgbRecord(color);
        if (!m_editList.FindColor(color))
        {
            kept.push_back(color);
        }
        else if (!m_source.ShowsList())
        {
            ShowDialogMessage(*this, FormatDialogString(Text::PalettePresent, rgb.red, rgb.green, rgb.blue),
                              Text::PalettePresentCaption);
            return std::nullopt;
        }
        else if (!Ask(*this, FormatDialogString(Text::PaletteSkipPresent, index, rgb.red, rgb.green, rgb.blue),
                      Text::PaletteSkipPresentCaption))
        {
            return std::nullopt;
        }
    }
    return kept;
}

void CMVCustomizePaletteDlg::OnReplace()
{
    const ChosenColors chosen = m_source.GetChosenColors();
    const std::vector<int> targets = m_editList.GetSelection();
    if (chosen.empty() || targets.empty())
        return Refuse(*this, kNothingChosen);
    // A colour window always gives one colour, so a mismatch there can only mean several targets.
    // With the list, three chosen colours need exactly three selected targets.
    if (chosen.size() != targets.size())
        return Refuse(*this, m_source.ShowsList() ? kSizesDiffer : kManyTargets);
    const auto colors = ColorsNotYetPresent(chosen);
    if (!colors)
        return;

    for (size_t i = 0; i < colors->size(); ++i)
        m_editList.SetColors(std::span(*colors).subspan(i, 1), targets[i]);
    m_editList.SetSelection(targets);
    // The number of colours stays the same and is at least one here, so the commands need no new
    // enabling.
    m_changed = true;
}

void CMVCustomizePaletteDlg::OnAdd()
{
    // Repeats are dropped first because ColorsNotYetPresent compares only with the edit list and
    // would let two equal chosen colours through.
    const ChosenColors chosen = WithoutRepeats(m_source.GetChosenColors());
    if (chosen.empty())
        return Refuse(*this, kNothingChosen);
    const size_t anchors = m_editList.GetSelection().size();
    // Adding before or after needs exactly one selected colour as anchor. An empty list has none
    // to offer, so it is let through, and InsertColors then appends.
    if (m_insertPosition != ID_PALETTE_ADD_AT_END && m_editList.GetCount() > 0 && anchors != 1)
        return Refuse(*this, anchors == 0 ? kNoAnchor : kManyAnchors);
    const auto colors = ColorsNotYetPresent(chosen);
    if (!colors)
        return;
    // Checked after the questions, since skipped colours take no room. With 250 colours held, 8
    // chosen and 3 skipped, 255 fit within the limit of 256. The addition is all or nothing: no
    // part of the colours goes in when they do not all fit.
    if (m_editList.GetCount() + std::ssize(*colors) > kMaxPaletteColors)
        return Refuse(*this, kFull);

    InsertColors(*colors);
    EnablePaletteCommands(true);
    m_changed = true;
}

// What was selected stays selected, wherever it ends up.
void CMVCustomizePaletteDlg::InsertColors(const PaletteColors& colors)
{
    const std::vector<int> selection = m_editList.GetSelection();
    // An empty selection gets here with the other two positions only when the list is empty, since
    // OnAdd has refused the remaining cases.
    if (m_insertPosition == ID_PALETTE_ADD_AT_END || selection.empty())
    {
        m_editList.SetColors(colors, m_editList.GetCount());
        m_editList.SetSelection(selection);
        return;
    }
    const bool before = m_insertPosition == ID_PALETTE_ADD_BEFORE;
    const int anchor = selection.front();
    // Each insertion moves the later entries up by one, and place moves along, which keeps the
    // colours in their chosen order.
    int place = before ? anchor : anchor + 1;
    for (const COLORREF color : colors)
        m_editList.InsertColor(color, place++);
    // Inserting before the anchor pushes it up. With anchor 5 and two colours, they go to 5 and 6,
    // and place ends at 7, where the anchor now is. Inserting after it leaves it at 5.
    m_editList.SelectColor(before ? place : anchor);
}

void CMVCustomizePaletteDlg::OnRemove()
{
    std::vector<int> selection = m_editList.GetSelection();
    if (selection.empty())
        return Refuse(*this, kNothingChosen);
    // Dragging colours out of the list ends in this method too, so the same question guards both
    // ways of removing.
    if (m_confirmRemove && !Ask(*this, LoadDialogString(Text::PaletteAskRemove), Text::PaletteAskRemoveCaption))
        return;

    // From the top down, so that the indices still to come stay right.
    std::ranges::sort(selection, std::greater());
    for (const int index : selection)
        m_editList.DeleteColor(index);
    const bool colorsRemain = m_editList.GetCount() > 0;
    EnablePaletteCommands(colorsRemain);
    // A palette emptied by removal has nothing left to save, so it does not set the flag. If
    // colours remain, the flag is set; a flag set earlier is never cleared here.
    m_changed |= colorsRemain;
}

void CMVCustomizePaletteDlg::OnFindClosest()
{
    if (m_editList.GetCount() == 0)
        return Refuse(*this, kEmpty);
    const ChosenColors chosen = m_source.GetChosenColors();
    if (chosen.size() != 1)
        return Refuse(*this, chosen.empty() ? kNothingChosen : kManySought);
    // The search runs on a temporary palette built in list order, so the index found is also the
    // index in the edit list.
    const UINT nearest = GetNearestPaletteIndex(CPalette(m_editList.GetColors()), chosen.front().color);
    // GetNearestPaletteIndex reports failure as CLR_INVALID, which is far above any list index, so
    // the range test catches it.
    if (nearest >= m_editList.GetColors().size())
        return Refuse(*this, kNoClosest);
    m_editList.SelectColor(nearest);
}

void CMVCustomizePaletteDlg::OnSort(int command)
{
    PaletteColors colors = m_editList.GetColors();
    // The sorts work on colours stripped of their fourth byte, and these are what goes back into
    // the list. Reversing only changes the order and keeps the entries as they are.
    if (command != ID_PALETTE_REVERSE)
        std::ranges::transform(colors, colors.begin(), WithoutFourthByte);
    switch (command)
    {
    case ID_PALETTE_SORT_HSB: SortPaletteByHsb(colors, KernelHsb); break;
    case ID_PALETTE_SORT_HUE: SortPaletteByHue(colors, KernelHsb); break;
    case ID_PALETTE_SORT_SATURATION: SortPaletteBySaturation(colors, KernelHsb); break;
    case ID_PALETTE_SORT_BRIGHTNESS: SortPaletteByBrightness(colors, KernelHsb); break;
    case ID_PALETTE_SORT_RGB: SortPaletteByRgb(colors); break;
    case ID_PALETTE_REVERSE: std::ranges::reverse(colors); break;
    }
    // The count is unchanged, so this overwrites every entry. m_changed stays as it was, because
    // only the order is new.
    m_editList.SetColors(colors);
}

// Menus

void CMVCustomizePaletteDlg::OnAddDropDown() const
{
    DropDownMenu(m_addOptions, IDR_PALETTE_INSERT_MENU,
                 {{ID_PALETTE_ADD_AT_END, Text::PaletteAddAtEnd},
                  {ID_PALETTE_ADD_AFTER, Text::PaletteAddAfter},
                  {ID_PALETTE_ADD_BEFORE, Text::PaletteAddBefore}},
                 m_insertPosition);
}

void CMVCustomizePaletteDlg::OnRemoveDropDown() const
{
    // The single entry is a toggle: its command flips m_confirmRemove, and 0 stands for no current
    // choice.
    DropDownMenu(m_removeOptions, IDR_PALETTE_CONFIRM_MENU, {{ID_PALETTE_CONFIRM_REMOVE, Text::PaletteConfirmRemove}},
                 m_confirmRemove ? ID_PALETTE_CONFIRM_REMOVE : 0);
}

void CMVCustomizePaletteDlg::OnSortDropDown() const
{
    // No current choice is passed, since a sort is done once and leaves no mode behind.
    DropDownMenu(m_sort, IDR_PALETTE_SORT_MENU,
                 {{ID_PALETTE_SORT_HSB, Text::PaletteSortByHsb},
                  {ID_PALETTE_SORT_HUE, Text::PaletteSortByHue},
                  {ID_PALETTE_SORT_SATURATION, Text::PaletteSortBySaturation},
                  {ID_PALETTE_SORT_BRIGHTNESS, Text::PaletteSortByBrightness},
                  {ID_PALETTE_SORT_RGB, Text::PaletteSortByRgb},
                  {ID_PALETTE_REVERSE, Text::PaletteReverse}},
                 0, TPM_LEFTALIGN);
}

// Drag and drop. Inside the edit list, the list reorders itself.

void CMVCustomizePaletteDlg::OnSourceListDragging()
{
    // The source list itself also keeps the normal cursor, although a drop there does nothing.
    const bool overList = IsUnderCursor(m_source.List()) || IsUnderCursor(m_editList);
    m_source.List().SetDragCursor(overList ? nullptr : m_noDropCursor.Get());
}

void CMVCustomizePaletteDlg::OnSourceListDragEnd()
{
    // A drop is the same as pressing Add, with the same questions and limits. The insert option
    // decides the place, not the point where the colours are dropped.
    if (IsUnderCursor(m_editList))
        OnAdd();
}

void CMVCustomizePaletteDlg::OnEditListDragging()
{
    m_editList.SetDragCursor(IsUnderCursor(m_editList) ? nullptr : m_discardCursor.Get());
}

void CMVCustomizePaletteDlg::OnEditListDragEnd()
{
    // Dropping outside removes the selected colours through the ordinary command, so the user may
    // still be asked and can cancel.
    if (!IsUnderCursor(m_editList))
        OnRemove();
}
