#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/image_list.h"
#include "platform/ui/tool_tip.h"

enum ButtonStyleBits : DWORD
{
    kButtonDropDown = 0x1,
    kButtonToggle = 0x2,
    kButtonArrowRight = 0x10000, // The arrow points to the right, where the menu opens, instead of down.
    kButtonNoArrow = 0x20000,
    kButtonThreeStates = 0x40000, // A toggle button goes from pressed to checked before it comes up.
};

enum ButtonStateBits : DWORD
{
    kButtonPressed = 0x1,
    kButtonChecked = 0x2,
};

// What a click tells the parent in a plain NMHDR, before the usual BN_CLICKED.
enum BitmapButtonNotifyCode : UINT
{
    kButtonNotifyDropDown = 0x80D2,
    kButtonNotifyToggle = 0x80DD,
};

// The base of the owner-drawn push buttons: it shows an image or a caption and a drop-down arrow, has a tool tip, and
// can stay down. Its window text is the caption, a line feed and the tool tip. A derived class draws the frame and
// says what a click does.
class COXBitmapButton : public CButton
{
public:
    // Returns whether the button was enabled before.
    bool EnableButton(bool enable);
    bool IsButtonEnabled() const { return IsEnabled(); }

    void SetButtonStyleBits(DWORD style, bool redraw = true);
    bool HasDropDownPart() const { return m_style & kButtonDropDown; }
    bool IsToggleButton() const { return m_style & kButtonToggle; }

    DWORD GetButtonState() const { return m_state; }
    void SetButtonState(DWORD state, bool redraw = true);
    bool IsPressed() const { return m_state & kButtonPressed; }
    bool IsChecked() const { return m_state & kButtonChecked; }

    // Takes a toggle or drop-down button to its next state, and returns whether it is pressed then.
    bool UpdateClickState();

    void SetCaptionText(const std::wstring& caption) { SetTexts(caption, GetToolTipText()); }
    void SetToolTipText(const std::wstring& toolTip) { SetTexts(GetCaptionText(), toolTip); }
    void EnableTooltip(bool enable);

    // The line between the face and the drop-down arrow; on at first.
    void ShowSeparator(bool show);

    // The room between the button's edges and its image; 5 pixels at first.
    void SetImageMargins(CSize margins);

    bool PreTranslateMessage(MSG& message) override;

protected:
    // True when the parent is not to hear BN_CLICKED.
    virtual bool HandleClick() = 0;

    // The steps of drawing. `state` holds ODS_ bits.
    virtual CPaletteSelection SelectButtonPalette(const CDC& dc) const = 0;
    virtual void DrawBackground(const CDC& dc, UINT state, CRect rect) const = 0;
    virtual void DrawFace(const CDC& dc, UINT state, const CRect& rect) const;
    virtual void DrawFocus(const CDC& dc, const CRect& rect) const;

    void SizeToImage() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(CSize size) override;
    bool OnEraseBkgnd(HDC) override { return true; }
    bool OnReflectedCommand(UINT code) override { return code == BN_CLICKED && HandleClick(); }
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    CImageList m_images;
    CSize m_imageMargins{5, 5};

private:
    std::wstring GetCaptionText() const;
    std::wstring GetToolTipText() const;
    void SetTexts(const std::wstring& caption, const std::wstring& toolTip);

    CSize ImageSize() const;
    int ArrowWidth() const;
    void DrawImage(const CDC& dc, UINT state, const CRect& rect) const;
    void DrawCaption(const CDC& dc, UINT state, const CRect& rect) const;
    void DrawArrow(const CDC& dc, UINT state, const CRect& rect) const;

    DWORD m_style = 0;
    DWORD m_state = 0;
    bool m_showSeparator = true;
    bool m_toolTipEnabled = false;
    CToolTipCtrl m_toolTip;
};
