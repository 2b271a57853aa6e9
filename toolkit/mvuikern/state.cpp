// What the host has set up: whether the dialogs may run, with which color spaces, and whom they call back.

#include "toolkit/include/mvuikern.h"

#include <atomic>
#include <mutex>

namespace {

constexpr unsigned kInitialized = 0x80000000;

// kInitialized and a ColorSpaceSet.
std::atomic<unsigned> g_state;

// The lock keeps a callback together with its own user value.
std::mutex g_callbackLock;
DialogCallback g_callback;
void* g_callbackUser;

int Has(unsigned bit)
{
    return (g_state & bit) != 0;
}

} // namespace

int WINAPI InitDlgKernel(unsigned colorSpaces)
{
    if (colorSpaces & ~kInitAllColorSpaces)
        return kErrorInvalidParameter;
    g_state = kInitialized | colorSpaces;
    return kSuccess;
}

int WINAPI FreeDlgKernel()
{
    g_state = 0;
    return SetDialogCallback(nullptr, nullptr);
}

int WINAPI SetDialogCallback(DialogCallback callback, void* user)
{
    const std::lock_guard lock(g_callbackLock);
    g_callback = callback;
    g_callbackUser = user;
    return kSuccess;
}

DialogCallback WINAPI GetDialogCallback(void** user)
{
    const std::lock_guard lock(g_callbackLock);
    if (user)
        *user = g_callbackUser;
    return g_callback;
}

HFONT WINAPI GetDialogFont()
{
    // A stock font outlives any dialog that is still open when the host ends the kernel.
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int WINAPI IsDlgKernelInitialized()
{
    return Has(kInitialized);
}

int WINAPI IsRgbColorSpaceInitialized()
{
    return Has(kInitRgb);
}

int WINAPI IsCmyColorSpaceInitialized()
{
    return Has(kInitCmy);
}

int WINAPI IsCmykColorSpaceInitialized()
{
    return Has(kInitCmyk);
}

int WINAPI IsHsbHueColorSpaceInitialized()
{
    return Has(kInitHsbHue);
}

int WINAPI IsHsbWheelColorSpaceInitialized()
{
    return Has(kInitHsbWheel);
}

int WINAPI IsHsbBrightnessColorSpaceInitialized()
{
    return Has(kInitHsbBrightness);
}

int WINAPI IsHlsColorModelInitialized()
{
    return Has(kInitHls);
}

int WINAPI IsLabColorSpaceInitialized()
{
    return Has(kInitLab);
}
