#include "framework/controls/image_combo_box.h"

#include "platform/ui/gdi.h"

namespace {

constexpr DWORD kRequiredStyles = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr int kGap = 2;
constexpr int kSelectionField = -1;

} // namespace

bool CMVImageComboBox::SetImageList(const CMVImageList& images)
{
    if ((GetStyle() & kRequiredStyles) != kRequiredStyles)
        return false;
    m_images.Duplicate(images);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(m_images, &width, &height);
    m_imageSize = {width, height};

    // At a high resolution the text is the taller of the two.
    const CClientDC dc(m_hWnd);
    const auto font = dc.Select(GetFont());
    const int itemHeight = std::max<int>(height, dc.GetTextExtent(L" ").cy) + 2 * kGap;
    Send(CB_SETITEMHEIGHT, kSelectionField, itemHeight);
    Send(CB_SETITEMHEIGHT, 0, itemHeight);
    return true;
}

std::wstring CMVImageComboBox::GetItemText(int index) const
{
    std::wstring text(std::max<LRESULT>(Send(CB_GETLBTEXTLEN, index), 0), L'\0');
    text.resize(std::max<LRESULT>(Send(CB_GETLBTEXT, index, text.data()), 0));
    return text;
}

void CMVImageComboBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    const int index = static_cast<int>(item.itemID);
    if (index < 0)
        return;
    const CDC dc(item.hDC);
    const CRect rect = item.rcItem;
    const bool selected = item.itemState & ODS_SELECTED;
    dc.FillSolidRect(rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    const std::wstring text = GetItemText(index);
    const CPoint room(rect.Width() - m_imageSize.cx - 2 * kGap, rect.Height() - m_imageSize.cy - 2 * kGap);
    const CPoint image =
        rect.TopLeft() + CPoint(kGap, kGap) + (text.empty() ? CPoint(room.x / 2, room.y / 2) : CPoint());
    if (m_images && index < ImageList_GetImageCount(m_images))
        ImageList_Draw(m_images, index, dc, image.x, image.y, ILD_TRANSPARENT);

    constexpr COLORREF kAllChannels = RGB(255, 255, 255);
    const COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT) ^ (selected ? kAllChannels : 0));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, image.x + m_imageSize.cx + kGap, image.y, text.data(), static_cast<int>(text.size()));
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);

    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &rect);
}
