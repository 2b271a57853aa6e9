#pragma once

#include "framework/model/text_string.h"
#include "platform/ui/controls.h"

enum EditCtrlNotifyCode : UINT
{
    kEditFocusLost = 1,
};

// An edit box that, in numeric mode, lets only a number through, typed or pasted, and that tells its parent when it
// loses the focus.
class CMVEditCtrl : public CEdit
{
public:
    void SetNumeric(bool on) { m_numeric = on; }
    // Turning either off also takes it out of the text.
    void AllowDecimalPoint(bool on);
    void AllowNegative(bool on);

    // The number at the start of the text; 0 when there is none or the box is not numeric.
    double GetDouble() const;
    // The same without its fraction.
    int GetInt() const;
    void SetInt(int value) const;

    // Sets the text and puts the caret behind it.
    void Write(const std::wstring& text) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKillFocus() override;

private:
    struct Selection
    {
        int start = 0;
        int end = 0;

        bool IsEmpty() const { return start == end; }
    };

    Selection GetSelection() const;
    void SetCaret(int position) const;

    // False refuses the character with a beep.
    bool OnChar(wchar_t character);
    void OnDigit();
    bool OnMinus() const;
    bool OnPlus() const;
    void MoveMinusToFront(int caret) const;
    bool AcceptsPaste(const CMVString& pasted) const;

    static constexpr int kDecimals = 2;

    bool m_numeric = false;
    bool m_pointAllowed = false;
    bool m_minusAllowed = false;
};
