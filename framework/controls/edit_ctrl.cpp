#include "framework/controls/edit_ctrl.h"

#include "platform/scoped.h"

#include <climits>
#include <cwchar>

namespace {

constexpr wchar_t kMinus = L'-';
constexpr wchar_t kPlus = L'+';
constexpr wchar_t kPoint = L'.';
constexpr UINT kSimpleBeep = 0xFFFFFFFF;

bool IsDigit(wchar_t character)
{
    return character >= L'0' && character <= L'9';
}

std::wstring ReadClipboardText(HWND owner)
{
    if (!OpenClipboard(owner))
        return {};
    const ScopeExit close([] { CloseClipboard(); });
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    const auto* text = static_cast<const wchar_t*>(block ? GlobalLock(block) : nullptr);
    if (!text)
        return {};
    const ScopeExit unlock([&] { GlobalUnlock(block); });
    return {text, wcsnlen(text, GlobalSize(block) / sizeof(wchar_t))};
}

} // namespace

void CMVEditCtrl::AllowDecimalPoint(bool on)
{
    m_pointAllowed = on;
    const CMVString text = GetText();
    if (const int point = text.Find(kPoint); !on && point >= 0)
        Write(text.substr(0, point));
}

void CMVEditCtrl::AllowNegative(bool on)
{
    m_minusAllowed = on;
    CMVString text = GetText();
    if (const int minus = text.Find(kMinus); !on && minus >= 0)
    {
        text.Delete(minus, 1);
        Write(text);
    }
}

double CMVEditCtrl::GetDouble() const
{
    return m_numeric ? std::wcstod(GetText().c_str(), nullptr) : 0.0;
}

int CMVEditCtrl::GetInt() const
{
    return static_cast<int>(std::clamp<double>(GetDouble(), INT_MIN, INT_MAX));
}

void CMVEditCtrl::SetInt(int value) const
{
    Write(m_minusAllowed ? std::to_wstring(value) : std::to_wstring(static_cast<unsigned>(value)));
}

void CMVEditCtrl::Write(const std::wstring& text) const
{
    SetText(text);
    SetCaret(GetWindowTextLengthW(*this));
}

CMVEditCtrl::Selection CMVEditCtrl::GetSelection() const
{
    Selection selection;
    Send(EM_GETSEL, &selection.start, &selection.end);
    return selection;
}

void CMVEditCtrl::SetCaret(int position) const
{
    Send(EM_SETSEL, position, position);
    Send(EM_SCROLLCARET);
}

LRESULT CMVEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_numeric && message == WM_CHAR)
    {
        if (!OnChar(static_cast<wchar_t>(wParam)))
            MessageBeep(kSimpleBeep);
        return 0;
    }
    if (m_numeric && message == WM_PASTE && !AcceptsPaste(ReadClipboardText(*this)))
        return 0;
    return CEdit::WindowProc(message, wParam, lParam);
}

void CMVEditCtrl::OnKillFocus()
{
    SendNotify(kEditFocusLost);
    Default();
}

bool CMVEditCtrl::OnChar(wchar_t character)
{
    if (character == kMinus)
        return m_minusAllowed && OnMinus();
    if (character == kPlus)
        return OnPlus();
    if (IsDigit(character))
        OnDigit();
    else if (character < L' ' || (character == kPoint && m_pointAllowed))
        Default();
    else
        return false;
    return true;
}

void CMVEditCtrl::OnDigit()
{
    const CMVString text = GetText();
    const Selection selection = GetSelection();
    const int point = text.Find(kPoint);
    if (selection.IsEmpty() && point >= 0 && selection.start > point && text.GetLength() - point - 1 >= kDecimals)
        return;
    Default();
    MoveMinusToFront(2); // behind the sign and the digit that was typed in front of it
}

bool CMVEditCtrl::OnMinus() const
{
    if (!GetSelection().IsEmpty())
    {
        Send(EM_REPLACESEL, TRUE, L"-");
        MoveMinusToFront(1);
        return true;
    }
    const std::wstring text = GetText();
    if (text.starts_with(kMinus) || text == L"0")
        return false;
    SetText(kMinus + text);
    SetCaret(1);
    return true;
}

bool CMVEditCtrl::OnPlus() const
{
    const std::wstring text = GetText();
    if (!text.starts_with(kMinus))
        return false;
    SetText(text.substr(1));
    return true;
}

void CMVEditCtrl::MoveMinusToFront(int caret) const
{
    CMVString text = GetText();
    const int minus = text.Find(kMinus);
    if (minus <= 0)
        return;
    text.Delete(minus, 1);
    SetText(kMinus + text);
    SetCaret(caret);
}

bool CMVEditCtrl::AcceptsPaste(const CMVString& pasted) const
{
    // What stays of the text counts only when there is a selection.
    CMVString kept;
    if (const Selection selection = GetSelection(); !selection.IsEmpty())
    {
        kept = GetText();
        kept.Delete(selection.start, selection.end - selection.start);
    }
    const auto fitsOnce = [&](wchar_t sign, bool allowed) {
        return allowed && kept.Find(sign) < 0 && std::ranges::count(pasted, sign) == 1;
    };
    return std::ranges::all_of(pasted, [&](wchar_t character) {
        return IsDigit(character) || (character == kMinus && fitsOnce(kMinus, m_minusAllowed)) ||
               (character == kPoint && fitsOnce(kPoint, m_pointAllowed));
    });
}
