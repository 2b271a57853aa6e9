#pragma once

#include "platform/ui/dialog.h"
#include "tests/support/pictures.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class MouseButton
{
    Left,
    Right,
};

// A user at an open dialog, with the real mouse and keyboard.
//
// The dialog runs on the test's thread and the script on another. Every action returns once the dialog has dealt
// with it. A wait that times out fails the test and ends the script; whatever is still open then is cancelled.
//
//     EXPECT_EQ(Drive(host, &IMERORasterDlgClr::ShowHueDlg, [](Driver& dialog) {
//         dialog.Enter(IDC_HUE_EDIT, L"90");
//         dialog.Ok();
//     }), 0);
class Driver
{
public:
    struct Session;
    Driver(Session& session, HWND window) : m_session(session), m_window(window) {}

    // Looking. Points and rectangles are on the screen, unless said.
    CWnd Window() const { return CWnd(m_window); }
    CWnd Item(int id) const;
    std::wstring TextOf(int id) const { return Item(id).GetText(); }
    CPoint PointIn(int id, CPoint client) const;
    CPoint CenterOf(int id) const { return Item(id).WindowRect().Center(); }
    HWND Focus() const;
    bool IsOpen() const { return IsWindow(m_window); }

    // What a control's client area shows; and the middle of it, which is where a viewer shows a small image.
    Picture Capture(int id) const;
    Picture CaptureCenter(int id, CSize size = kPictureSize) const;

    // Saves the dialog as build/screenshots/<name>.bmp.
    void Screenshot(const std::string& name) const;

    // The mouse. Two clicks never make a double-click.
    void MoveTo(CPoint point) const;
    void MouseDown(CPoint point, MouseButton button = MouseButton::Left) const;
    void MouseUp(MouseButton button = MouseButton::Left) const;
    void Click(CPoint point, MouseButton button = MouseButton::Left) const;
    void Click(int id) const { Click(CenterOf(id)); }
    void DoubleClick(CPoint point) const;
    void Drag(CPoint from, CPoint to, MouseButton button = MouseButton::Left) const;

    // The keyboard
    void KeyDown(WORD key) const;
    void KeyUp(WORD key) const;
    void Press(WORD key, WORD modifier = 0) const;
    void Type(const std::wstring& text) const;

    // Input that returns at once, before the dialog has seen it: for timing what follows. A key pressed and released;
    // a left click where the pointer is; the pointer put on a point, with whatever buttons are held.
    void PressAtOnce(WORD key) const;
    void ClickAtOnce() const;
    void MoveAtOnce(CPoint point) const;

    // Types over the text of an edit box, or of the edit box inside a control.
    void Enter(int id, const std::wstring& text) const;
    // Selects an entry of a drop-down list with the arrow keys, through every entry on the way.
    void Choose(int id, int index) const;
    // The middle of a button of the dialog's toolbar.
    CPoint ToolButton(int command) const;

    // Both click the button and wait until the dialog is gone.
    void Ok() const { CloseWith(IDOK); }
    void Cancel() const { CloseWith(IDCANCEL); }
    void CloseWith(int id) const;

    // The dialog, message box or file dialog that has opened over this one.
    Driver WaitForPopup() const;
    // The popup menu that is open, and a click on one of its commands at any depth.
    HMENU WaitForMenu() const;
    void ClickMenuItem(UINT command) const;

    // Waiting
    void WaitUntil(const char* what, const std::function<bool()>& condition) const;
    void WaitUntilClosed() const;
    // Until the dialog's thread has no message left. A preview may still be running.
    void Settle() const;
    // Until no preview is running or due.
    void WaitForPreview() const;

    // Runs a function on the dialog's thread, where its objects and the host's may be used, and gives its result.
    template <class Function>
    auto OnUiThread(Function function) const
    {
        if constexpr (std::is_void_v<decltype(function())>)
        {
            Invoke(function);
        }
        else
        {
            std::optional<decltype(function())> result;
            Invoke([&] { result.emplace(function()); });
            return std::move(result).value();
        }
    }

private:
    void Invoke(const std::function<void()>& function) const;
    void SendButton(MouseButton button, bool down) const;

    Session& m_session;
    HWND m_window;
};

using Script = std::function<void(Driver&)>;

// Calls `open`, which runs a modal dialog, and runs the script against that dialog.
void Drive(const std::function<void()>& open, const Script& script);

// The same for one of a Host's Show methods, whose short result it gives.
template <class Host, class ShowMethod>
short Drive(Host& host, ShowMethod method, const Script& script)
{
    short result = -1;
    Drive([&] { result = host.Show(method); }, script);
    return result;
}

// An empty dialog in which to try a control on its own.
class ControlBench : public CDialog
{
public:
    using CDialog::Bind;
    using CWnd::MapCommand;
    using CWnd::MapNotify;

    ControlBench();

    // `create` makes the controls, with this as their parent. The client area is 400 x 300 pixels.
    void Run(std::function<void()> create, const Script& script);

private:
    bool OnInitDialog() override;

    std::function<void()> m_create;
};
