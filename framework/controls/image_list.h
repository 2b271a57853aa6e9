#pragma once

#include "platform/ui/image_list.h"

// An image list that is filled from a bitmap resource, through Create, or copied from another.
class CMVImageList : public CImageList
{
public:
    bool Duplicate(const CImageList& other)
    {
        Reset(ImageList_Duplicate(other));
        return Get() != nullptr;
    }
};
