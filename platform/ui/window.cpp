#include "platform/ui/window.h"

#include "platform/guard.h"
#include "platform/scoped.h"
#include "platform/slim_lock.h"
#include "platform/ui/application.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

// Which of our objects receives each window that we subclass, and the procedure that it hands messages on to. The
// common controls' subclasses keep this in a window property, which they read two or three times for every message;
// under Wine each read asks the window server, and a dialog of nine value boxes spent a third of its opening waiting
// for those answers. Here it costs a look-up in memory.
class SubclassTable
{
public:
    struct Entry
    {
        CWnd* object; // null once the object has let go and another subclass still calls us
        WNDPROC next;
    };

    // Sends the window's messages to the object; the procedure that it hands them on to, or null on failure. A window
    // that is ours already gets a new object and keeps the procedure that it had.
    WNDPROC Add(HWND window, CWnd* object, WNDPROC ours)
    {
        const std::lock_guard lock(m_lock);
        if (const auto place = m_entries.find(window); place != m_entries.end())
        {
            place->second.object = object;
            return place->second.next;
        }
        // Setting a procedure sends no message, so nothing comes back here while the lock is held.
        const auto next =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ours)));
        if (next)
            m_entries.emplace(window, Entry{object, next});
        return next;
    }

    std::optional<Entry> Find(HWND window) const
    {
        const std::shared_lock lock(m_lock);
        const auto place = m_entries.find(window);
        return place == m_entries.end() ? std::nullopt : std::optional(place->second);
    }

    // The object lets go of a window that it still has. The window's procedure goes back to what it was, unless
    // another subclass came after ours: then ours stays, only handing messages on, until the window is destroyed.
    void Release(HWND window, const CWnd* object, WNDPROC ours)
    {
        const std::lock_guard lock(m_lock);
        const auto place = m_entries.find(window);
        if (place == m_entries.end() || place->second.object != object)
            return;
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(ours))
        {
            place->second.object = nullptr;
            return;
        }
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(place->second.next));
        m_entries.erase(place);
    }

    // The window has had its last message.
    void Forget(HWND window)
    {
        const std::lock_guard lock(m_lock);
        m_entries.erase(window);
    }

private:
    mutable SlimLock m_lock;
    std::unordered_map<HWND, Entry> m_entries;
};

SubclassTable& Subclasses()
{
    static SubclassTable table;
    return table;
}

} // namespace

CWnd::~CWnd()
{
    if (!m_subclassed)
        return;
    // The derived parts are gone already, so the last messages must not come here.
    const HWND window = m_hWnd;
    Unsubclass();
    ::DestroyWindow(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    const auto entry = window ? Subclasses().Find(window) : std::nullopt;
    return entry ? entry->object : nullptr;
}

bool CWnd::WalkPreTranslateTree(HWND root, MSG& message)
{
    if (message.hwnd != root && !IsChild(root, message.hwnd))
        return false;
    for (HWND window = message.hwnd; window; window = window == root ? nullptr : GetParent(window))
    {
        CWnd* object = FromHandlePermanent(window);
        if (object && object->PreTranslateMessage(message))
            return true;
    }
    return false;
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, const CRect& rect,
                    HWND parent, int id)
{
    const HWND window =
        CreateWindowExW(exStyle, className, text, style, rect.left, rect.top, rect.Width(), rect.Height(), parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
    if (SubclassWindow(window))
        return true;
    ::DestroyWindow(window);
    return false;
}

bool CWnd::SubclassWindow(HWND window)
{
    if (!window || !(m_next = Subclasses().Add(window, this, SubclassProc)))
        return false;
    m_hWnd = window;
    m_subclassed = true;
    if (OnAttach())
        return true;
    Unsubclass();
    return false;
}

void CWnd::Unsubclass()
{
    Subclasses().Release(m_hWnd, this, SubclassProc);
    m_hWnd = nullptr;
    m_subclassed = false;
}

void CWnd::DestroyWindow()
{
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

std::wstring CWnd::GetText() const
{
    std::wstring text(GetWindowTextLengthW(m_hWnd), L'\0');
    text.resize(GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

void CWnd::ModifyStyle(DWORD remove, DWORD add) const
{
    SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~remove) | add));
}

void CWnd::ModifyStyleEx(DWORD remove, DWORD add) const
{
    SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>((GetExStyle() & ~remove) | add));
}

CRect CWnd::ClientRect() const
{
    CRect rect;
    GetClientRect(m_hWnd, &rect);
    return rect;
}

CRect CWnd::WindowRect() const
{
    CRect rect;
    GetWindowRect(m_hWnd, &rect);
    return rect;
}

CRect CWnd::RectInParent() const
{
    CRect rect = WindowRect();
    if (GetStyle() & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

CPoint CWnd::CursorPosition() const
{
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(m_hWnd, &point);
    return point;
}

void CWnd::Move(const CRect& rect) const
{
    MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CWnd::MoveBy(CPoint offset) const
{
    // Without a size: a combo box would take its closed height for that of its list.
    const CPoint to = RectInParent().TopLeft() + offset;
    SetWindowPos(m_hWnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::PlaceAfter(HWND sibling) const
{
    SetWindowPos(m_hWnd, sibling, 0, 0, 0, 0, kKeepPlace);
}

void CWnd::Invalidate(bool erase) const
{
    // A null window would mean every window on the desktop.
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::RedrawNow(bool erase) const
{
    if (m_hWnd)
        RedrawWindow(m_hWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | (erase ? RDW_ERASE : 0));
}

LRESULT CWnd::SendNotify(UINT code, NMHDR& header) const
{
    header = {m_hWnd, static_cast<UINT_PTR>(Id()), code};
    const CWnd parent = Parent();
    return parent ? parent.Send(WM_NOTIFY, header.idFrom, &header) : 0;
}

LRESULT CWnd::SendNotify(UINT code) const
{
    NMHDR header;
    return SendNotify(code, header);
}

void CWnd::MapCommand(int id, UINT code, std::function<void()> handler)
{
    m_routes.push_back({WM_COMMAND, id, code, [handler = std::move(handler)](NMHDR*) {
                            handler();
                            return LRESULT{0};
                        }});
}

LRESULT CALLBACK CWnd::SubclassProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto entry = Subclasses().Find(handle);
    if (!entry)
        return DefWindowProcW(handle, message, wParam, lParam);
    if (!entry->object)
    {
        const LRESULT result = CallWindowProcW(entry->next, handle, message, wParam, lParam);
        if (message == WM_NCDESTROY)
            Subclasses().Forget(handle);
        return result;
    }
    CWnd& window = *entry->object;
    const ScopedValue current(window.m_current, {message, wParam, lParam});
    const LRESULT result = Guard(LRESULT{0}, [&] { return window.WindowProc(message, wParam, lParam); });
    if (message == WM_NCDESTROY)
    {
        Subclasses().Forget(handle);
        window.m_hWnd = nullptr;
        window.m_subclassed = false;
    }
    return result;
}

LRESULT CWnd::Default()
{
    return m_hWnd ? CallWindowProcW(m_next, m_hWnd, m_current.id, m_current.wParam, m_current.lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point = CPoint::FromLParam(lParam);
    switch (message)
    {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_SIZE: OnSize({LOWORD(lParam), HIWORD(lParam)}); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_KILLFOCUS: OnKillFocus(); return 0;
    case WM_SETCURSOR: return OnSetCursor();
    case WM_MOUSEMOVE: OnMouseMove(wParam, point); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(wParam, point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, point); return 0;
    case WM_RBUTTONUP: OnRButtonUp(wParam, point); return 0;
    case WM_HELP: return OnHelpInfo(*reinterpret_cast<const HELPINFO*>(lParam));
    case WM_COMMAND: return RouteCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY: return RouteNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_HSCROLL:
    {
        CWnd* control = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        return control && control->OnReflectedScroll() ? 0 : Default();
    }
    case WM_DRAWITEM:
    {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CWnd* control = item.CtlType == ODT_MENU ? nullptr : FromHandlePermanent(item.hwndItem);
        if (!control)
            return Default();
        control->DrawItem(item);
        return TRUE;
    }
    default: return Default();
    }
}

LRESULT CWnd::RouteCommand(int id, UINT code, HWND control)
{
    if (m_notificationsLocked)
        return 0;
    CWnd* sender = FromHandlePermanent(control);
    if (sender && sender->OnReflectedCommand(code))
        return 0;
    return RunRoute(WM_COMMAND, id, control ? code : BN_CLICKED, nullptr);
}

LRESULT CWnd::RouteNotify(NMHDR& header)
{
    if (m_notificationsLocked)
        return 0;
    CWnd* sender = FromHandlePermanent(header.hwndFrom);
    if (const auto answer = sender ? sender->OnReflectedNotify(header) : std::nullopt)
        return *answer;
    return RunRoute(WM_NOTIFY, static_cast<int>(header.idFrom), header.code, &header);
}

LRESULT CWnd::RunRoute(UINT message, int id, UINT code, NMHDR* header)
{
    for (const Route& route : m_routes)
    {
        if (route.message == message && route.code == code && (route.id == id || route.id == kAnyId))
            return route.handler(header);
    }
    return Default();
}
