#pragma once

#include "toolkit/include/mvcore.h"

#include <utility>

// A record that frees its image. It never moves, since shared-bitmap handles point at it.
class OwnedBitmap
{
public:
    OwnedBitmap() = default;
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;
    ~OwnedBitmap() { Reset(); }

    BitmapRecord* Get() { return &m_record; }
    const BitmapRecord* Get() const { return &m_record; }
    const BitmapRecord* operator->() const { return &m_record; }

    // Frees the image and takes over the given one.
    void Reset(const BitmapRecord& image = {})
    {
        if (m_record.HoldsImage())
            FreeBitmap(&m_record);
        m_record = image;
    }

    // Hands the image to the caller.
    BitmapRecord Release() { return std::exchange(m_record, {}); }

private:
    BitmapRecord m_record;
};
