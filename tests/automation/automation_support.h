#pragma once

#include "platform/unique_handle.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <string>

using Api = IMERORasterDlgClr;
using Bstr = UniqueHandle<BSTR, SysFreeString>;

inline constexpr HRESULT kInvalidParameter = 0x800A0000 | 20013;
inline constexpr HRESULT kNoBitmap = 0x800A0000 | 20002;

inline BitmapRecord FlatImage(COLORREF color, int bitsPerPixel = 24, int order = kOrderBgr)
{
    BitmapRecord image;
    EXPECT_EQ(AllocateBitmap(&image, kBitmapRecordSize, kAllocateInMemory, 6, 4, bitsPerPixel, order, nullptr,
                             kViewTopLeft, nullptr, 0),
              kSuccess);
    FillBitmap(&image, color);
    return image;
}

// What a shared-bitmap handle holds.
inline SharedBitmapHandle& Shared(LONG handle)
{
    auto* const shared = static_cast<SharedBitmapHandle*>(GlobalLock(LongToHandle(handle)));
    if (!shared)
        throw std::invalid_argument("no shared-bitmap handle");
    GlobalUnlock(LongToHandle(handle));
    return *shared;
}

inline COLORREF ColorBehind(LONG handle)
{
    return GetPixelColor(Shared(handle).image, 0, 0);
}

// Takes the thread's error information; empty when there is none.
inline std::wstring TakeErrorDescription()
{
    ComPtr<IErrorInfo> info;
    BSTR text = nullptr;
    if (GetErrorInfo(0, info.Put()) != S_OK || FAILED(info->GetDescription(&text)))
        return {};
    return Bstr(text).Get();
}
