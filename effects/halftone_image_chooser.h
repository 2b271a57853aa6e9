#pragma once

#include "automation/dialog_params.h"
#include "framework/controls/bitmap_button.h"
#include "framework/viewers/image_viewer.h"
#include "platform/ui/dialog.h"

// The section of the Halftone dialog in which the user lines up the host's own images: those available with a
// thumbnail, and those selected. The images stay the host's. The dialog passes on what the section's controls report.
class HalftoneImageChooser
{
public:
    // `onChange` hears of every change of the selected images.
    HalftoneImageChooser(CDialog& dialog, std::function<void()> onChange);
    ~HalftoneImageChooser() { m_thumbnail.DetachBitmap(nullptr, false); }

    // Before Create. False when a preselected index names no item.
    bool SetItems(std::span<const HalftoneItem> items, std::span<const int> preselected);
    bool HasItems() const { return !m_items.empty(); }

    bool Create();
    void Hide() const;
    void Enable(bool enable) const;

    int GetSelectedCount() const { return std::ssize(m_selected); }

    // Puts the selected images, in their order, at the front of a list. Returns a ToolkitStatus.
    int InsertSelectedImages(BitmapList list) const;

    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnAvailableSelChange();
    void OnInsertModeDropDown() const;
    void OnInsertMode(int command) { m_insertMode = command; }

private:
    struct Item
    {
        BitmapRecord image;
        std::wstring description;
    };

    void Insert(int position, int item);
    void ShowEntry(const CListBox& list, int position, int item) const;
    void FinishEdit(int selection);

    CDialog& m_dialog;
    std::function<void()> m_onChange;
    CListBox m_availableList;
    CListBox m_selectedList;
    CMVBitmapButton m_addOptions;
    CMVImageViewer m_thumbnail;

    std::vector<Item> m_items;
    std::vector<int> m_selected; // indices into m_items, one for each entry of the selected list
    int m_insertMode;
};
