#pragma once

#include "color/color_list_ctrl.h"

// The three statics under a pane of the palette editor, which name one colour.
class ColorLabels
{
public:
    struct Ids
    {
        int rgb;
        int html;
        int index;
    };

    ColorLabels(const CWnd& dialog, const Ids& ids) : m_dialog(dialog), m_ids(ids) {}

    // Only their captions.
    void Reset() const;

    // The colour that was selected last.
    void ShowSelection(const CMVColorListCtrl& list) const;

    void ShowColor(COLORREF color) const;
    void SetIndexText(const std::wstring& text) const { m_dialog.Item(m_ids.index).SetText(text); }

private:
    const CWnd& m_dialog;
    Ids m_ids;
};
