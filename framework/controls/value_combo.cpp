#include "framework/controls/value_combo.h"

#include "framework/layout.h"
#include "platform/scoped.h"

#include <cstdint>
#include <cwchar>

namespace {

constexpr wchar_t kClassName[] = L"MVValueComboClass";
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;
constexpr int kSpinWidthInDialogUnits = 10;

CFont CreateEditFont()
{
    constexpr int kPoints = 8;
    constexpr int kPointsPerInch = 72;
    LOGFONTW font{};
    font.lfHeight = -MulDiv(kPoints, GetDeviceCaps(CClientDC(nullptr), LOGPIXELSY), kPointsPerInch);
    font.lfWeight = FW_THIN;
    lstrcpyW(font.lfFaceName, L"MS Sans Serif");
    return CFont(CreateFontIndirectW(&font));
}

} // namespace

CMVValueCombo::CMVValueCombo(int minimum, int maximum, int value)
    : m_minimum(minimum), m_maximum(maximum), m_value(value)
{
    MapCommand(kEditId, EN_CHANGE, [this] { OnTextChanged(); });
    MapNotify(kEditId, kEditFocusLost, [this] { OnEditFocusLost(); });
    MapNotify(kSpinId, kSpinReleased, [this] { OnSpinReleased(); });
    MapNotify(kSpinId, kSpinActivated, [this] { SetFocus(m_edit); });
}

bool CMVValueCombo::Create(HWND parent, const CRect& rect, int id, UINT notifyFlags)
{
    m_overPlaceholder = false;
    m_notifyFlags = notifyFlags;
    return AfxRegisterClass(kClassName, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)) &&
           CreateEx(WS_EX_CONTROLPARENT, kClassName, L"", kChildStyle, rect, parent, id);
}

bool CMVValueCombo::OnAttach()
{
    ModifyStyle(0, kChildStyle);
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);

    const CSize size = ClientRect().Size();
    const int margin = m_overPlaceholder ? 1 : 0;
    m_spinSize = {DlgUnitsToPixels({kSpinWidthInDialogUnits, 0}).cx + margin, size.cy};
    const int split = size.cx - m_spinSize.cx;
    if (!CreateEdit({0, 0, split, size.cy}) || !CreateSpin({split, 0, size.cx - margin, size.cy}))
        return false;
    SetValueMuted(m_value);
    ApplyRange();
    return true;
}

bool CMVValueCombo::CreateEdit(const CRect& rect)
{
    if (!m_edit.CreateEx(WS_EX_CLIENTEDGE, WC_EDITW, L"", kChildStyle | WS_TABSTOP | ES_AUTOHSCROLL, rect, m_hWnd,
                         kEditId))
        return false;
    m_font = CreateEditFont();
    m_edit.Send(WM_SETFONT, m_font.Get(), TRUE);
    m_edit.SetNumeric(true);
    return true;
}

bool CMVValueCombo::CreateSpin(const CRect& rect)
{
    constexpr DWORD kStyle = kChildStyle | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    if (!m_spin.CreateEx(0, UPDOWN_CLASSW, L"", kStyle, rect, m_hWnd, kSpinId))
        return false;
    m_spin.Send(UDM_SETBUDDY, m_edit.Handle());
    m_spin.SetRange32(m_minimum, m_maximum);
    m_spin.SetDragMode(SpinDragMode::Scaled);
    return true;
}

int CMVValueCombo::GetValue() const
{
    return std::wcstol(m_edit.GetText().c_str(), nullptr, 10);
}

void CMVValueCombo::SetValue(int value)
{
    if (!m_hWnd)
    {
        m_value = value;
        return;
    }
    m_edit.Write(std::to_wstring(value));

    // The parent may have answered the change with another value. One outside the range is kept from the spin button,
    // which would write a bound over it.
    if (const int shown = GetValue(); IsInRange(shown))
        m_spin.SetPos32(shown);
}

void CMVValueCombo::SetValueMuted(int value)
{
    const ScopedValue<UINT> muted(m_notifyFlags, m_notifyFlags | kValueComboMuted);
    SetValue(value);
}

void CMVValueCombo::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    if (m_hWnd)
        ApplyRange();
}

void CMVValueCombo::ApplyRange()
{
    const ScopedValue<UINT> muted(m_notifyFlags, m_notifyFlags | kValueComboMuted);
    m_spin.SetRange32(m_minimum, m_maximum);
    if (IsInRange(m_value))
        m_spin.SetPos32(m_value);
    SetDigitLimit();
    m_edit.AllowNegative(m_minimum < 0 || m_maximum < 0);
}

// One character more than any value of the range needs, so that a digit can be typed before another is deleted.
void CMVValueCombo::SetDigitLimit()
{
    const std::int64_t largest = std::max(std::abs(std::int64_t{m_minimum}), std::abs(std::int64_t{m_maximum}));
    const int digits = static_cast<int>(std::to_string(largest).size());
    m_edit.LimitText(digits + (m_minimum < 0 ? 1 : 0) + 1);
}

void CMVValueCombo::ClampValue()
{
    const int value = GetValue();
    if (IsInRange(value))
        return;
    m_value = value < m_minimum ? m_minimum : m_maximum;
    SetValue(m_value);
    Notify(kValueComboChanged);
}

LRESULT CMVValueCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_ENABLE)
        return CWnd::WindowProc(message, wParam, lParam);
    m_edit.Enable(wParam != FALSE);
    m_spin.Enable(wParam != FALSE);
    RedrawNow();
    return 0;
}

// F1 asks for help on the focused window, which is our edit box; the dialog and its host know only the box.
bool CMVValueCombo::OnHelpInfo(const HELPINFO& request)
{
    if (request.iContextType != HELPINFO_WINDOW || GetParent(static_cast<HWND>(request.hItemHandle)) != m_hWnd)
        return Default() != 0;
    HELPINFO ours = request;
    ours.iCtrlId = Id();
    ours.hItemHandle = m_hWnd;
    return Parent().Send(WM_HELP, 0, &ours) != 0;
}

void CMVValueCombo::OnSize(CSize size)
{
    Default();
    const int split = size.cx - m_spinSize.cx;
    m_edit.Move({0, 0, split - 1, size.cy});
    m_spin.Move({{split, 0}, m_spinSize});
}

void CMVValueCombo::OnKillFocus()
{
    ClampValue();
    Notify(kValueComboFocusLost);
    Default();
}

void CMVValueCombo::OnTextChanged()
{
    const int value = GetValue();
    if (value == m_value || !IsInRange(value))
        return;
    m_value = value;
    Notify(kValueComboChanged);
}

void CMVValueCombo::OnEditFocusLost()
{
    ClampValue();
    if (m_edit.GetText().empty())
        m_edit.SetInt(m_minimum);
    Notify(kValueComboFocusLost);
}

void CMVValueCombo::OnSpinReleased()
{
    if (m_notifyFlags & kValueComboNotifyOnRelease)
        Notify(kValueComboChanged);
}

void CMVValueCombo::Notify(ValueComboNotifyCode code) const
{
    if ((m_notifyFlags & kValueComboMuted) || ((m_notifyFlags & kValueComboNotifyOnRelease) && m_spin.IsPressed()))
        return;
    ValueComboNotify record{{}, m_value};
    SendNotify(code, record.header);
}
