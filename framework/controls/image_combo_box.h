#pragma once

#include "framework/controls/image_list.h"
#include "platform/ui/controls.h"

// A drop-down list that shows image i before the text of item i, or in the middle of an item without text. Bind it to
// a combo box with CBS_OWNERDRAWFIXED and CBS_HASSTRINGS.
class CMVImageComboBox : public CComboBox
{
public:
    // Copies the images and makes the items tall enough for them. False when the box lacks one of the two styles.
    bool SetImageList(const CMVImageList& images);

protected:
    void DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    std::wstring GetItemText(int index) const;

    CMVImageList m_images;
    CSize m_imageSize;
};
