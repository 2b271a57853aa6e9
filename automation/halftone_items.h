#pragma once

#include "automation/dialog_params.h"
#include "platform/unique_handle.h"
#include "toolkit/include/owned_bitmap.h"

#include <deque>
#include <string>
#include <vector>

// The user's own halftone images, and the list of those that were last selected in the Halftone dialog. The list
// shares the items' pixels, so it is emptied whenever any are freed. Indices must be valid.
class HalftoneItems
{
public:
    enum class TextKind
    {
        FileName,
        Description,
    };

    HalftoneItems();
    ~HalftoneItems() { ClearSelectedBitmaps(); }

    const HalftoneItemHeader* Header() const { return &m_header; }
    int Count() const { return m_header.count; }
    bool HasIndex(int index) const { return index >= 0 && index < Count(); }

    // Keeps the items that stay. False, with no item left, when memory runs out.
    bool Resize(int count);

    BitmapRecord* Image(int index) { return m_items[index].image; }
    bool Owns(const BitmapRecord* record) const;

    // Takes the image over.
    void SetImage(int index, const BitmapRecord& image);

    // Null until a text has been set.
    const char* GetText(int index, TextKind kind) const;
    void SetText(int index, TextKind kind, std::string text);

    // Whether every item has an image and a description.
    bool AreHalftoneItemsValid() const;

    BitmapList SelectedList() const { return m_selected; }
    int SelectedCount() const;
    void ClearSelectedBitmaps();

private:
    struct Storage
    {
        OwnedBitmap image;
        std::string fileName;
        std::string description;
    };

    void FreeItemsFrom(std::size_t first);

    std::deque<Storage> m_storage;     // never moves its elements, which m_items points into
    std::vector<HalftoneItem> m_items; // as the dialog reads them
    HalftoneItemHeader m_header;
    UniqueHandle<BitmapList, DestroyBitmapList> m_selected;
};
