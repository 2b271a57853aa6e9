/*
 * Fills three statics from a list's selection or a given colour, or puts them back to their
 * captions.
 */
#include "color/palette/color_labels.h"

#include "framework/dialog_text.h"

void ColorLabels::Reset() const
{
    m_dialog.Item(m_ids.rgb).SetText(LoadDialogString(Text::PaletteRgbLabel));
    m_dialog.Item(m_ids.html).SetText(LoadDialogString(Text::PaletteHtmlLabel));
    SetIndexText(LoadDialogString(Text::PaletteIndexLabel));
}

void ColorLabels::ShowSelection(const CMVColorListCtrl& list) const
{
    const std::vector<int> selection = list.GetSelection();
    // The calls to back() below need an entry, so an empty selection must leave here.
    if (selection.empty())
        return Reset();
    ShowColor(list.GetColors()[selection.back()]);
    SetIndexText(FormatDialogString(Text::PaletteIndexFormat, selection.back()));
}

void ColorLabels::ShowColor(COLORREF color) const
{
    // Both formats get the same three channel values. The index label is left to the caller.
    for (const auto [id, format] :
         {ControlText{m_ids.rgb, Text::PaletteRgbFormat}, {m_ids.html, Text::PaletteHtmlFormat}})
        m_dialog.Item(id).SetText(FormatDialogString(format, GetRValue(color), GetGValue(color), GetBValue(color)));
}
