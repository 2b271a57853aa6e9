#pragma once

// The dialog kernel: whether the dialogs may run, their texts and font, and the colour spaces.

#include "toolkit/include/dialog_texts.h"
#include "toolkit/include/mvcore.h"

struct HostPreviewImage
{
    std::int32_t size = 8;
    BitmapRecord* image = nullptr;
};

// What the host's dialog callback is handed in on-screen preview. The image stays the dialog's.
struct HostPreviewRecord
{
    std::int32_t size = 12;
    std::int32_t reserved = 0;
    HostPreviewImage* preview = nullptr;
};
static_assert(sizeof(HostPreviewImage) == 8 && sizeof(HostPreviewRecord) == 12);

// Answers kSuccess to go on; anything else cancels the dialog.
using DialogCallback = int(CALLBACK*)(HostPreviewRecord* record, void* user);

enum ColorSpaceSet : unsigned
{
    kInitRgb = 0x01,
    kInitCmy = 0x02,
    kInitCmyk = 0x04,
    kInitHsbHue = 0x08,
    kInitHsbWheel = 0x10,
    kInitHsbBrightness = 0x20,
    kInitHls = 0x40,
    kInitLab = 0x80,
    kInitAllColorSpaces = 0xFF,
};

extern "C" {

// For the host
int WINAPI InitDlgKernel(unsigned colorSpaces);
int WINAPI FreeDlgKernel();
int WINAPI SetDialogCallback(DialogCallback callback, void* user);

// For the dialogs
int WINAPI IsDlgKernelInitialized();
DialogCallback WINAPI GetDialogCallback(void** user);
HFONT WINAPI GetDialogFont();
int WINAPI GetDialogStringLength(Text number, int* length);
int WINAPI GetDialogString(Text number, char* buffer);
}
