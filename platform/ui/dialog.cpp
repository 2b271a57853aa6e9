#include "platform/ui/dialog.h"

#include "platform/guard.h"
#include "platform/scoped.h"
#include "platform/ui/application.h"
#include "platform/ui/gdi.h"

#include <stdexcept>
#include <uxtheme.h>

namespace {

// Visual styles paint the parts of some controls (the status bar and its progress bar among them) as alpha-blended
// bitmaps, which a palette device cannot show: they come out black. So on such a display our controls draw
// classically.
BOOL CALLBACK DrawClassically(HWND control, LPARAM)
{
    SetWindowTheme(control, L" ", L" ");
    return TRUE;
}

// On a palette display the button face is dithered, but the background of opaque text takes the nearest solid
// colour, which leaves a box behind every label. Over the face that the control has just filled, its text needs
// no background of its own. Read-only edit boxes ask for the same colours; they keep theirs, which their text
// needs when it scrolls.
bool IsLabelOrButton(HWND control)
{
    wchar_t name[16]{};
    GetClassNameW(control, name, std::size(name));
    return CompareStringOrdinal(name, -1, WC_STATICW, -1, TRUE) == CSTR_EQUAL ||
           CompareStringOrdinal(name, -1, WC_BUTTONW, -1, TRUE) == CSTR_EQUAL;
}

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent)
{
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

INT_PTR CDialog::DoModal()
{
    const HWND parent = m_parent ? m_parent->Handle() : GetActiveWindow();
    if (parent && !IsWindow(parent))
        return kFailed;
    const CWnd owner(parent && parent != GetDesktopWindow() ? GetAncestor(parent, GA_ROOT) : nullptr);
    const bool disableOwner = owner && owner.IsEnabled();
    if (disableOwner)
        owner.Enable(false);

    // The owner must be enabled before the dialog goes, or Windows activates another program.
    const ScopeExit close([&] {
        if (disableOwner)
            owner.Enable();
        if (owner && m_hWnd && GetActiveWindow() == m_hWnd)
            SetActiveWindow(owner);
        DestroyWindow();
    });
    if (Create(owner) && !HasEnded())
        RunModalLoop();
    return m_result.value_or(kFailed);
}

bool CDialog::CreateModeless()
{
    return Create(m_parent ? m_parent->Handle() : nullptr);
}

bool CDialog::Create(HWND owner)
{
    m_result.reset();
    const HWND window = CreateDialogParamW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(m_templateId), owner, DialogProc,
                                           reinterpret_cast<LPARAM>(this));
    if (window && !m_hWnd)
        ::DestroyWindow(window);
    return m_hWnd != nullptr;
}

void CDialog::RunModalLoop()
{
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    UpdateWindow(m_hWnd);
    while (!HasEnded())
    {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            PostQuitMessage(static_cast<int>(message.wParam)); // It is meant for the host's own loop.
        if (got <= 0)
            return;
        DispatchDialogMessage(m_hWnd, message);
    }
}

void CDialog::EndDialog(INT_PTR result)
{
    if (HasEnded())
        return;
    m_result = result;
    Post(WM_NULL); // A sent message does not make GetMessage return.
}

void CDialog::CenterWindow() const
{
    const CWnd owner(GetWindow(m_hWnd, GW_OWNER));
    const bool overOwner = owner && owner.IsShown() && !IsIconic(owner);
    MONITORINFO monitor{sizeof(monitor), {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(overOwner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);

    const CRect area = monitor.rcWork;
    const CPoint center = (overOwner ? owner.WindowRect() : area).Center();
    const CSize size = WindowRect().Size();
    const CPoint corner(std::max(area.left, std::min(center.x - size.cx / 2, area.right - size.cx)),
                        std::max(area.top, std::min(center.y - size.cy / 2, area.bottom - size.cy)));
    Move({corner, size});
}

void CDialog::EnableItem(int id, bool enable) const
{
    const CWnd control = Item(id);
    if (!enable && control && GetFocus() == control)
        Send(WM_NEXTDLGCTL);
    control.Enable(enable);
}

bool CDialog::PreTranslateMessage(MSG& message)
{
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && IsDialogMessageW(m_hWnd, &message);
}

bool CDialog::OnInitDialog()
{
    CenterWindow();
    const ScopedValue locked(m_notificationsLocked, true);
    DoDataExchange();
    return true;
}

void CDialog::Bind(int id, CWnd& control) const
{
    if (!control.SubclassWindow(GetDlgItem(m_hWnd, id)))
        throw std::runtime_error("A control of the dialog could not be set up");
}

void CDialog::OnDestroy()
{
    EndDialog(kFailed);
    Default();
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SHOWWINDOW:
        if (wParam && IsPaletteDisplay())
            EnumChildWindows(m_hWnd, DrawClassically, 0);
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    {
        const LRESULT brush = Default();
        if (IsPaletteDisplay() && IsLabelOrButton(reinterpret_cast<HWND>(lParam)))
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return brush;
    }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM self)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog& dialog = *reinterpret_cast<CDialog*>(self);
    if (!dialog.SubclassWindow(window))
        return FALSE;
    const auto defaultFocus = Guard(std::optional<bool>(), [&] { return std::optional(dialog.OnInitDialog()); });
    if (!defaultFocus)
        dialog.EndDialog(kFailed);
    return defaultFocus.value_or(false) && !dialog.HasEnded();
}

void DispatchDialogMessage(HWND dialog, MSG& message)
{
    if (CWnd::WalkPreTranslateTree(dialog, message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
