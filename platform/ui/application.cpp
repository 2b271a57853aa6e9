/*
 * Keeps two pieces of module-wide state: the instance handle and a list of registered window
 * classes. AfxWinInit stores the handle, and AfxRegisterClass reads it for each class, so a class
 * belongs to the instance set at that moment. AfxWinTerm and the list's destructor both unregister
 * what was recorded. AfxIsValidAddress stands apart and keeps no state.
 */
#include "platform/ui/application.h"

#include <commctrl.h>

#include <atomic>
#include <mutex>
#include <vector>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

class WindowClasses
{
public:
    ~WindowClasses() { UnregisterAll(); }

    bool Register(const WNDCLASSW& description)
    {
        const std::lock_guard lock(m_mutex);
        // Makes room first, so that push_back cannot throw once Windows has the class and leave it
        // unrecorded.
        m_registered.reserve(m_registered.size() + 1);
        // A class that already exists counts as success but is not added to the list.
        if (!RegisterClassW(&description))
            return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
        m_registered.push_back(description);
        return true;
    }

    // Takes no lock: nothing else runs at a failed start or at unload, and at process exit a killed thread may hold it.
    void UnregisterAll()
    {
        for (const WNDCLASSW& description : m_registered)
            UnregisterClassW(description.lpszClassName, description.hInstance);
        // Emptied so that the destructor finds nothing left to do after AfxWinTerm.
        m_registered.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<WNDCLASSW> m_registered;
};

CWinApp g_application;
WindowClasses g_windowClasses;
std::atomic<HINSTANCE> g_instance;

} // namespace

bool AfxWinInit(HINSTANCE instance)
{
    AfxSetInstanceHandle(instance);
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
    return InitCommonControlsEx(&controls);
}

void AfxWinTerm()
{
    g_windowClasses.UnregisterAll();
}

CWinApp* AfxGetApp()
{
    return &g_application;
}

HINSTANCE AfxGetInstanceHandle()
{
    // Read once, so that the test and the result see the same value even if another thread sets it
    // in between.
    const HINSTANCE instance = g_instance;
    return instance ? instance : reinterpret_cast<HINSTANCE>(&__ImageBase);
}

void AfxSetInstanceHandle(HINSTANCE instance)
{
    g_instance = instance;
}

bool AfxIsValidAddress(const void* address, size_t size, bool writable)
{
    constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const DWORD wanted = writable ? kWritable : kWritable | PAGE_READONLY | PAGE_EXECUTE_READ;

    auto next = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = next + size;
    if (!address || end < next)
        return false;
    while (next < end)
    {
        MEMORY_BASIC_INFORMATION pages;
        if (!VirtualQuery(reinterpret_cast<const void*>(next), &pages, sizeof(pages)) || pages.State != MEM_COMMIT ||
            !(pages.Protect & wanted) || (pages.Protect & PAGE_GUARD))
            return false;
        // Goes on to the next region: for 0x20 bytes at 0x1FF0, a region ending at 0x2000 leaves
        // 0x10 bytes, which need another query.
        next = reinterpret_cast<uintptr_t>(pages.BaseAddress) + pages.RegionSize;
    }
    return true;
}

bool AfxRegisterClass(const wchar_t* name, UINT style, HBRUSH background, HICON icon)
{
    WNDCLASSW description{};
    description.style = style;
    description.lpfnWndProc = DefWindowProcW;
    description.hInstance = AfxGetInstanceHandle();
    description.hIcon = icon;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = background;
    description.lpszClassName = name;
    return g_windowClasses.Register(description);
}
