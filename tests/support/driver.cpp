#include "tests/support/driver.h"

#include "framework/dialog_text.h"
#include "platform/scoped.h"
#include "platform/ui/application.h"
#include "platform/ui/files.h"
#include "platform/ui/gdi.h"
#include "resources/framework_ids.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

constexpr DWORD kTimeOut = 60'000;
constexpr DWORD kPollInterval = 5;
constexpr int kDragSteps = 4;
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kMenuClass[] = L"#32768";

// The driver's foothold on the dialog's thread.
class Agent : public CWnd
{
public:
    static constexpr UINT kInvoke = WM_APP;

    Agent() { CreateEx(0, L"Static", nullptr, 0, {}, HWND_MESSAGE, 0); }

    std::atomic<int> idleCount;

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kInvoke)
            return CWnd::WindowProc(message, wParam, lParam);
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return TRUE;
    }

    // A timer message comes only when the queue holds nothing else.
    void OnTimer(UINT_PTR id) override
    {
        KillTimer(*this, id);
        ++idleCount;
    }
};

bool HasClass(HWND window, std::wstring_view name)
{
    wchar_t actual[32];
    return name == std::wstring_view(actual, GetClassNameW(window, actual, std::size(actual)));
}

// The thread's top-level windows of a class that take input, front first.
std::vector<HWND> LiveWindows(DWORD thread, std::wstring_view className)
{
    std::vector<HWND> windows;
    const auto collect = [](HWND window, LPARAM list) WINAPI -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumThreadWindows(thread, collect, reinterpret_cast<LPARAM>(&windows));
    std::erase_if(windows,
                  [&](HWND w) { return !IsWindowVisible(w) || !IsWindowEnabled(w) || !HasClass(w, className); });
    return windows;
}

// The stamp for input. It runs ahead of the clock by a gap for each click, which keeps clicks apart.
DWORD InputTime(DWORD gap = 0)
{
    static std::atomic<DWORD> lead;
    return GetTickCount() + (lead += gap);
}

// Page Up to Delete are the cursor keys, which are extended to tell them from the number pad's.
DWORD ExtendedFlag(WORD key)
{
    return key >= VK_PRIOR && key <= VK_DELETE ? KEYEVENTF_EXTENDEDKEY : 0;
}

void SendKey(WORD key, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    const bool character = flags & KEYEVENTF_UNICODE;
    input.ki = {character ? WORD{0} : key, character ? key : static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)),
                flags, 0, 0};
    SendInput(1, &input, sizeof(input));
}

BITMAPINFOHEADER TopDownHeader(CSize size)
{
    return {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
}

// Blue first, as in a bitmap file.
std::vector<RGBQUAD> ReadPixels(HDC dc, const CRect& rect)
{
    const BITMAPINFO info{TopDownHeader(rect.Size()), {}};
    void* bits = nullptr;
    const CBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const CMemoryDC memory(dc, {1, 1});
    const auto selected = memory.Select(bitmap);
    BitBlt(memory, 0, 0, rect.Width(), rect.Height(), dc, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    return {static_cast<RGBQUAD*>(bits), static_cast<RGBQUAD*>(bits) + rect.Width() * rect.Height()};
}

// The positions that lead from a menu to one of its commands.
bool FindMenuPath(HMENU menu, UINT command, std::vector<std::pair<HMENU, int>>& path)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
    {
        path.emplace_back(menu, position);
        const HMENU submenu = GetSubMenu(menu, position);
        if (submenu ? FindMenuPath(submenu, command, path) : GetMenuItemID(menu, position) == command)
            return true;
        path.pop_back();
    }
    return false;
}

} // namespace

struct Driver::Session
{
    DWORD thread = GetCurrentThreadId();
    Agent agent;
    std::atomic<bool> returned;
};

// Looking

CWnd Driver::Item(int id) const
{
    const HWND control = GetDlgItem(m_window, id);
    if (!control)
        throw std::runtime_error("there is no control " + std::to_string(id));
    return CWnd(control);
}

CPoint Driver::PointIn(int id, CPoint client) const
{
    ClientToScreen(Item(id), &client);
    return client;
}

HWND Driver::Focus() const
{
    return OnUiThread(GetFocus);
}

Picture Driver::Capture(int id) const
{
    const CWnd control = Item(id);
    Settle();
    Picture picture{control.ClientRect().Size(), {}};
    for (const RGBQUAD pixel : OnUiThread([&] { return ReadPixels(CClientDC(control), control.ClientRect()); }))
        picture.pixels.push_back(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
    return picture;
}

Picture Driver::CaptureCenter(int id, CSize size) const
{
    const Picture whole = Capture(id);
    return whole.Part({{(whole.size.cx - size.cx) / 2, (whole.size.cy - size.cy) / 2}, size});
}

void Driver::Screenshot(const std::string& name) const
{
    // What was drawn reaches the screen when the thread goes idle, so it takes a second round.
    Settle();
    Settle();
    // Wine's screen holds no windows, so the dialog is read from its own surface; what covers it is not seen.
    const CRect frame({}, Window().WindowRect().Size());
    std::vector<RGBQUAD> pixels = OnUiThread([&] { return ReadPixels(CWindowDC(m_window), frame); });
    // Some controls leave an alpha in the fourth byte, which would make viewers take the file as half transparent.
    for (RGBQUAD& pixel : pixels)
        pixel.rgbReserved = 0;

    const BITMAPINFOHEADER info = TopDownHeader(frame.Size());
    constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(info);
    const BITMAPFILEHEADER file{MAKEWORD('B', 'M'), kHeaders + pixels.size() * sizeof(RGBQUAD), 0, 0, kHeaders};
    std::vector<std::uint8_t> bytes(file.bfSize);
    memcpy(bytes.data(), &file, sizeof(file));
    memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
    memcpy(bytes.data() + kHeaders, pixels.data(), file.bfSize - kHeaders);
    CreateDirectoryW(L"screenshots", nullptr);
    WriteWholeFile(L"screenshots\\" + std::wstring(name.begin(), name.end()) + L".bmp", bytes);
}

// The mouse

void Driver::MoveTo(CPoint point) const
{
    // Wine moves the display's pointer too, and the display reports each move to the thread of the window under it,
    // which puts the cursor where the report says. A report that comes late, as it does when the display is busy,
    // would pull the cursor back from a move made since: a drag's last step would be lost, and the release would come
    // where the one before it ended. A thread disregards reports of moves older than its own last one, so the pointer
    // is moved from the dialog's thread.
    OnUiThread([&] { SetCursorPos(point.x, point.y); });
    Settle();
}

void Driver::SendButton(MouseButton button, bool down) const
{
    const DWORD left = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    const DWORD right = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = button == MouseButton::Left ? left : right;
    input.mi.time = InputTime();
    SendInput(1, &input, sizeof(input));
}

void Driver::MouseDown(CPoint point, MouseButton button) const
{
    MoveTo(point);
    InputTime(2 * GetDoubleClickTime());
    SendButton(button, true);
    Settle();
}

void Driver::MouseUp(MouseButton button) const
{
    SendButton(button, false);
    Settle();
}

void Driver::Click(CPoint point, MouseButton button) const
{
    // In one go, so that nothing takes the press for a held button and repeats.
    MoveTo(point);
    InputTime(2 * GetDoubleClickTime());
    OnUiThread([&] {
        SendButton(button, true);
        SendButton(button, false);
    });
    Settle();
}

void Driver::DoubleClick(CPoint point) const
{
    MoveTo(point);
    InputTime(2 * GetDoubleClickTime());
    OnUiThread([&] {
        for (const bool down : {true, false, true, false})
            SendButton(MouseButton::Left, down);
    });
    Settle();
}

void Driver::Drag(CPoint from, CPoint to, MouseButton button) const
{
    MouseDown(from, button);
    for (int step = 1; step <= kDragSteps; ++step)
        MoveTo(from + CPoint((to.x - from.x) * step / kDragSteps, (to.y - from.y) * step / kDragSteps));
    MouseUp(button);
}

// The keyboard

void Driver::KeyDown(WORD key) const
{
    SendKey(key, ExtendedFlag(key));
    Settle();
}

void Driver::KeyUp(WORD key) const
{
    SendKey(key, KEYEVENTF_KEYUP | ExtendedFlag(key));
    Settle();
}

void Driver::Press(WORD key, WORD modifier) const
{
    if (modifier)
        KeyDown(modifier);
    KeyDown(key);
    KeyUp(key);
    if (modifier)
        KeyUp(modifier);
}

void Driver::Type(const std::wstring& text) const
{
    for (const wchar_t character : text)
    {
        SendKey(character, KEYEVENTF_UNICODE);
        SendKey(character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    }
    Settle();
}

void Driver::PressAtOnce(WORD key) const
{
    SendKey(key, ExtendedFlag(key));
    SendKey(key, KEYEVENTF_KEYUP | ExtendedFlag(key));
}

void Driver::ClickAtOnce() const
{
    InputTime(2 * GetDoubleClickTime());
    SendButton(MouseButton::Left, true);
    SendButton(MouseButton::Left, false);
}

void Driver::MoveAtOnce(CPoint point) const
{
    SetCursorPos(point.x, point.y);
}

// Controls

void Driver::Enter(int id, const std::wstring& text) const
{
    const HWND inner = FindWindowExW(Item(id), nullptr, WC_EDITW, nullptr);
    const CWnd edit(inner ? inner : Item(id).Handle());
    Click(edit.WindowRect().Center());
    edit.Send(EM_SETSEL, 0, -1);
    if (text.empty())
        Press(VK_DELETE);
    Type(text);
}

void Driver::Choose(int id, int index) const
{
    const CWnd list = Item(id);
    Window().Send(WM_NEXTDLGCTL, list.Handle(), TRUE);
    for (int steps = list.Send(CB_GETCOUNT); steps > 0 && list.Send(CB_GETCURSEL) != index; --steps)
        Press(list.Send(CB_GETCURSEL) < index ? VK_DOWN : VK_UP);
    if (list.Send(CB_GETCURSEL) != index)
        throw std::runtime_error("the list " + std::to_string(id) + " does not go to " + std::to_string(index));
}

CPoint Driver::ToolButton(int command) const
{
    CRect rect;
    if (!Item(IDC_TOOL_BAR).Send(TB_GETRECT, command, &rect))
        throw std::runtime_error("there is no tool " + std::to_string(command));
    return PointIn(IDC_TOOL_BAR, rect.Center());
}

void Driver::CloseWith(int id) const
{
    Click(id);
    WaitUntilClosed();
}

Driver Driver::WaitForPopup() const
{
    std::vector<HWND> dialogs;
    WaitUntil("a dialog opens", [&] {
        if (m_session.returned)
            throw std::runtime_error("the call returned without showing the dialog");
        dialogs = LiveWindows(m_session.thread, kDialogClass);
        std::erase(dialogs, m_window);
        return !dialogs.empty();
    });
    // Without a window manager, nothing else hands it the keyboard.
    OnUiThread([&] { SetForegroundWindow(dialogs.front()); });
    Settle();
    return {m_session, dialogs.front()};
}

HMENU Driver::WaitForMenu() const
{
    std::vector<HWND> menus;
    WaitUntil("a menu opens", [&] { return !(menus = LiveWindows(m_session.thread, kMenuClass)).empty(); });
    return reinterpret_cast<HMENU>(CWnd(menus.back()).Send(MN_GETHMENU));
}

void Driver::ClickMenuItem(UINT command) const
{
    std::vector<std::pair<HMENU, int>> path;
    if (!FindMenuPath(WaitForMenu(), command, path))
        throw std::runtime_error("the menu has no command " + std::to_string(command));
    for (size_t depth = 0; depth < path.size(); ++depth)
    {
        WaitUntil("the submenu opens", [&] { return LiveWindows(m_session.thread, kMenuClass).size() > depth; });
        CRect item;
        OnUiThread([&] { GetMenuItemRect(nullptr, path[depth].first, path[depth].second, &item); });
        Click(item.Center());
    }
    WaitUntil("the menu closes", [&] { return LiveWindows(m_session.thread, kMenuClass).empty(); });
    Settle();
}

// Waiting

void Driver::WaitUntil(const char* what, const std::function<bool()>& condition) const
{
    for (const DWORD start = GetTickCount(); !condition(); Sleep(kPollInterval))
    {
        if (GetTickCount() - start > kTimeOut)
            throw std::runtime_error(std::string("timed out waiting until ") + what);
    }
}

void Driver::WaitUntilClosed() const
{
    WaitUntil("the dialog closes", [this] { return !IsOpen(); });
    Settle();
}

void Driver::Settle() const
{
    Agent& agent = m_session.agent;
    const int before = OnUiThread([&] {
        SetTimer(agent, 1, USER_TIMER_MINIMUM, nullptr);
        return agent.idleCount.load();
    });
    WaitUntil("the dialog is idle", [&] { return agent.idleCount != before; });
}

void Driver::WaitForPreview() const
{
    // A restart is posted before the thread next looks at its queue, so "ready" with none waiting is final.
    const CWnd statusBar = Item(IDC_STATUS_BAR);
    const std::wstring ready = LoadDialogString(Text::StatusReady);
    Settle();
    WaitUntil("the preview is ready", [&] {
        return OnUiThread([&] {
            wchar_t state[80]{};
            statusBar.Send(SB_GETTEXTW, 0, state);
            MSG waiting;
            return state == ready &&
                   !PeekMessageW(&waiting, m_window, WM_USER, WM_APP, PM_NOREMOVE | PM_QS_POSTMESSAGE);
        });
    });
    Settle();
}

void Driver::Invoke(const std::function<void()>& function) const
{
    if (!m_session.agent.Send(Agent::kInvoke, 0, &function))
        throw std::runtime_error("a function on the dialog's thread threw");
}

// Running a script

namespace {

void RunScript(Driver::Session& session, const Script& script)
{
    const Driver desktop(session, nullptr);
    try
    {
        Driver dialog = desktop.WaitForPopup();
        script(dialog);
    }
    catch (const std::exception& error)
    {
        ADD_FAILURE() << error.what();
    }

    for (const WORD key : {VK_SHIFT, VK_CONTROL, VK_MENU})
    {
        if (GetAsyncKeyState(key) < 0)
            SendKey(key, KEYEVENTF_KEYUP);
    }
    for (const auto& [key, release] : {std::pair{VK_LBUTTON, MOUSEEVENTF_LEFTUP}, {VK_RBUTTON, MOUSEEVENTF_RIGHTUP}})
    {
        if (GetAsyncKeyState(key) < 0)
            mouse_event(release, 0, 0, 0, 0);
    }

    // A question that cancelling raises is answered with No.
    while (!session.returned)
    {
        for (const HWND window : LiveWindows(session.thread, kDialogClass))
        {
            PostMessageW(window, WM_CANCELMODE, 0, 0);
            const bool hasCancel = GetDlgItem(window, IDCANCEL) || !GetDlgItem(window, IDOK);
            PostMessageW(window, WM_COMMAND, GetDlgItem(window, IDNO) ? IDNO : hasCancel ? IDCANCEL : IDOK, 0);
        }
        desktop.Settle();
    }
}

// A WM_QUIT stays in the queue, for the test to find.
void PumpUntil(const std::atomic<bool>& done)
{
    std::optional<int> exitCode;
    while (!done)
    {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollInterval, QS_ALLINPUT);
        else if (message.message == WM_QUIT)
            exitCode = static_cast<int>(message.wParam);
        else
            DispatchMessageW(&message);
    }
    if (exitCode)
        PostQuitMessage(*exitCode);
}

} // namespace

void Drive(const std::function<void()>& open, const Script& script)
{
    Driver::Session session;
    std::atomic<bool> done;
    std::thread user([&] {
        RunScript(session, script);
        done = true;
    });
    const ScopeExit finish([&] {
        session.returned = true;
        PumpUntil(done);
        user.join();
    });
    open();
}

// ControlBench

ControlBench::ControlBench() : CDialog(IDD_DLG_UNITS, nullptr)
{
    AfxWinInit(nullptr);
}

void ControlBench::Run(std::function<void()> create, const Script& script)
{
    m_create = std::move(create);
    Drive([this] { DoModal(); }, script);
}

bool ControlBench::OnInitDialog()
{
    Item(IDC_DLG_UNITS_STATIC).DestroyWindow();
    Move({100, 100, 500, 400});
    if (m_create)
        m_create();
    return true;
}
