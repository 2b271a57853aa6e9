#pragma once

#include "platform/ui/rect.h"
#include "platform/unique_handle.h"

#include <commctrl.h>

// The colour that is transparent in this module's bitmaps.
inline constexpr COLORREF kMaskColor = RGB(192, 192, 192);

class CImageList : public UniqueHandle<HIMAGELIST, ImageList_Destroy>
{
public:
    using UniqueHandle::UniqueHandle;

    // Cuts a bitmap resource of this module into images, transparent where it has the mask colour.
    bool Create(UINT bitmapId, CSize imageSize, int initialCount, COLORREF mask, UINT flags);
};
