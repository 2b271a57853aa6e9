#include "platform/ui/image_list.h"

#include "platform/ui/application.h"
#include "platform/ui/gdi.h"

bool CImageList::Create(UINT bitmapId, CSize imageSize, int initialCount, COLORREF mask, UINT flags)
{
    const CBitmap bitmap(static_cast<HBITMAP>(LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(bitmapId),
                                                         IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE)));
    Reset(ImageList_Create(imageSize.cx, imageSize.cy, flags | ILC_MASK, initialCount, 0));
    return bitmap && Get() && ImageList_AddMasked(Get(), bitmap, mask) != -1;
}
