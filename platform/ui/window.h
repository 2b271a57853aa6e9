#pragma once

#include "platform/ui/rect.h"

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// A window. An object that created or subclassed its window receives the window's messages and destroys the window
// with itself; one constructed from a handle only refers to it. It converts to its handle: what is not wrapped here
// is called on Windows directly.
//
// Common messages arrive in the virtual On... handlers, others in WindowProc, and what child controls and menus
// report in the handlers given to MapCommand and MapNotify. A handler that wants default processing calls Default.
class CWnd
{
public:
    CWnd() = default;
    explicit CWnd(HWND window) : m_hWnd(window) {}
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    operator HWND() const { return m_hWnd; }
    HWND Handle() const { return m_hWnd; }

    // The object that receives the window's messages, if it is one of ours.
    static CWnd* FromHandlePermanent(HWND window);

    // Offers a message to its window and that window's parents, up to `root`; true when one consumed it.
    static bool WalkPreTranslateTree(HWND root, MSG& message);

    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, const CRect& rect,
                  HWND parent, int id);
    bool SubclassWindow(HWND window);
    void DestroyWindow();

    template <class W = WPARAM, class L = LPARAM>
    LRESULT Send(UINT message, W wParam = 0, L lParam = 0) const
    {
        return SendMessageW(m_hWnd, message, ToParameter(wParam), static_cast<LPARAM>(ToParameter(lParam)));
    }

    void Post(UINT message, WPARAM wParam = 0) const { PostMessageW(m_hWnd, message, wParam, 0); }

    CWnd Item(int id) const { return CWnd(GetDlgItem(m_hWnd, id)); }
    CWnd Parent() const { return CWnd(GetParent(m_hWnd)); }
    int Id() const { return GetDlgCtrlID(m_hWnd); }

    std::wstring GetText() const;
    void SetText(const std::wstring& text) const { SetWindowTextW(m_hWnd, text.c_str()); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }

    DWORD GetStyle() const { return GetWindowLongW(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return GetWindowLongW(m_hWnd, GWL_EXSTYLE); }
    void ModifyStyle(DWORD remove, DWORD add) const;
    void ModifyStyleEx(DWORD remove, DWORD add) const;

    // Its own state, whatever its parents': a dialog lays itself out before it is shown.
    bool IsShown() const { return (GetStyle() & WS_VISIBLE) != 0; }
    void Show(bool show = true) const { ShowWindow(m_hWnd, show ? SW_SHOWNA : SW_HIDE); }
    bool IsEnabled() const { return IsWindowEnabled(m_hWnd); }
    void Enable(bool enable = true) const { EnableWindow(m_hWnd, enable); }
    bool HasCapture() const { return m_hWnd && GetCapture() == m_hWnd; }

    CRect ClientRect() const;
    CRect WindowRect() const;
    CRect RectInParent() const;
    CPoint CursorPosition() const; // in client coordinates
    void Move(const CRect& rect) const;
    void MoveBy(CPoint offset) const;

    // Puts the window right behind a sibling in the tab order.
    void PlaceAfter(HWND sibling) const;

    void Invalidate(bool erase = true) const;
    void RedrawNow(bool erase = true) const;

    // Sends WM_NOTIFY with the header's window, id and code filled in; the parent's answer, or 0 without a parent.
    LRESULT SendNotify(UINT code, NMHDR& header) const;
    LRESULT SendNotify(UINT code) const;

    // A chance to consume a queued message before it is translated and dispatched.
    virtual bool PreTranslateMessage(MSG&) { return false; }

protected:
    static constexpr int kAnyId = -1;

    // WM_COMMAND from a control with the given code; without a code, from a button or a menu.
    void MapCommand(int id, UINT code, std::function<void()> handler);
    void MapCommand(int id, std::function<void()> handler) { MapCommand(id, BN_CLICKED, std::move(handler)); }

    // WM_NOTIFY. The handler may take the NMHDR, and may return the answer, which is otherwise 0.
    template <class Handler>
    void MapNotify(int id, UINT code, Handler handler)
    {
        m_routes.push_back({WM_NOTIFY, id, code, [handler](NMHDR* header) { return Answer(handler, *header); }});
    }

    // The window exists and its messages now come here: what a control does on creation and on being subclassed.
    // False makes either fail.
    virtual bool OnAttach() { return true; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();

    virtual void OnPaint() { Default(); }
    virtual bool OnEraseBkgnd(HDC) { return Default() != 0; }
    virtual void OnSize(CSize) { Default(); }
    virtual void OnDestroy() { Default(); }
    virtual void OnTimer(UINT_PTR) { Default(); }
    virtual void OnSetFocus() { Default(); }
    virtual void OnKillFocus() { Default(); }
    virtual bool OnSetCursor() { return Default() != 0; }
    virtual void OnMouseMove(UINT /*keys*/, CPoint) { Default(); }
    virtual void OnLButtonDown(UINT /*keys*/, CPoint) { Default(); }
    virtual void OnLButtonUp(UINT /*keys*/, CPoint) { Default(); }
    virtual void OnRButtonDown(UINT /*keys*/, CPoint) { Default(); }
    virtual void OnRButtonUp(UINT /*keys*/, CPoint) { Default(); }
    virtual bool OnHelpInfo(const HELPINFO&) { return Default() != 0; }

    // What a control tells its parent is offered to the control's own object first.
    virtual bool OnReflectedCommand(UINT /*code*/) { return false; }
    virtual std::optional<LRESULT> OnReflectedNotify(NMHDR&) { return std::nullopt; }
    virtual bool OnReflectedScroll() { return false; }
    virtual void DrawItem(const DRAWITEMSTRUCT&) {}

    HWND m_hWnd = nullptr;
    bool m_notificationsLocked = false;

private:
    struct Route
    {
        UINT message;
        int id;
        UINT code;
        std::function<LRESULT(NMHDR*)> handler;
    };

    struct Message
    {
        UINT id = WM_NULL;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    template <class T>
    static WPARAM ToParameter(T value)
    {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<WPARAM>(value);
        else
            return static_cast<WPARAM>(value);
    }

    template <class Handler>
    static LRESULT Answer(const Handler& handler, NMHDR& header)
    {
        if constexpr (std::is_invocable_v<Handler>)
            return Answer([&](NMHDR&) { return handler(); }, header);
        else if constexpr (std::is_void_v<std::invoke_result_t<Handler, NMHDR&>>)
            return handler(header), 0;
        else
            return handler(header);
    }

    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void Unsubclass();
    LRESULT RouteCommand(int id, UINT code, HWND control);
    LRESULT RouteNotify(NMHDR& header);
    LRESULT RunRoute(UINT message, int id, UINT code, NMHDR* header);

    bool m_subclassed = false;
    WNDPROC m_next = nullptr; // the window's procedure before ours
    Message m_current;
    std::vector<Route> m_routes;
};
