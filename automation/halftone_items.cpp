#include "automation/halftone_items.h"

#include "platform/guard.h"

#include <algorithm>
#include <new>

HalftoneItems::HalftoneItems()
{
    BitmapList list = nullptr;
    if (CreateBitmapList(&list) != kSuccess)
        throw std::bad_alloc();
    m_selected.Reset(list);
}

bool HalftoneItems::Resize(int count)
{
    ClearSelectedBitmaps();
    FreeItemsFrom(count);
    const bool grown = Guard(false, [&] {
        while (std::ssize(m_items) < count)
            m_items.push_back({.image = m_storage.emplace_back().image.Get()});
        return true;
    });
    if (!grown)
        FreeItemsFrom(0);
    m_header.items = m_items.empty() ? nullptr : m_items.data();
    m_header.count = m_items.size();
    return grown;
}

void HalftoneItems::FreeItemsFrom(std::size_t first)
{
    m_items.resize(std::min(first, m_items.size()));
    while (m_storage.size() > first)
        m_storage.pop_back();
}

bool HalftoneItems::Owns(const BitmapRecord* record) const
{
    return std::ranges::find(m_items, record, &HalftoneItem::image) != m_items.end();
}

void HalftoneItems::SetImage(int index, const BitmapRecord& image)
{
    if (Image(index)->HoldsImage())
        ClearSelectedBitmaps();
    m_storage[index].image.Reset(image);
}

const char* HalftoneItems::GetText(int index, TextKind kind) const
{
    return kind == TextKind::FileName ? m_items[index].fileName : m_items[index].description;
}

void HalftoneItems::SetText(int index, TextKind kind, std::string text)
{
    if (kind == TextKind::FileName)
        m_items[index].fileName = (m_storage[index].fileName = std::move(text)).data();
    else
        m_items[index].description = (m_storage[index].description = std::move(text)).data();
}

bool HalftoneItems::AreHalftoneItemsValid() const
{
    return std::ranges::all_of(m_items,
                               [](const HalftoneItem& item) { return item.image->HoldsImage() && item.description; });
}

int HalftoneItems::SelectedCount() const
{
    int count = 0;
    GetBitmapListCount(m_selected, &count);
    return count;
}

void HalftoneItems::ClearSelectedBitmaps()
{
    for (int index = SelectedCount() - 1; index >= 0; --index)
        DeleteBitmapListItem(m_selected, index, nullptr);
}
