/*
 * Draws an owner-drawn button and keeps its pressed and checked bits in the object itself.
 * DrawItem paints into a memory bitmap in a fixed order, background, arrow, face, focus, and
 * copies the result to the target at the end. Caption and tool tip share the window text, so
 * changing either one rewrites both. UpdateClickState advances the state bits, and a change of
 * them repaints the button. Mouse messages pass through PreTranslateMessage, which creates the tip
 * when it is first needed.
 */
#include "platform/ui/button_kit.h"

namespace {

constexpr UINT kToolId = 1000;
constexpr wchar_t kTextSeparator = L'\n';
constexpr CPoint kPressedOffset{1, 1};
constexpr int kFocusInset = 3;
constexpr int kSeparatorInset = 4;

// Calls `draw(offset, color)` as the button's state asks: once, or twice for the embossed look of a disabled button.
template <class Draw>
void DrawInButtonColors(UINT state, Draw draw)
{
    // The highlight goes first, one pixel down and right, so that the shadow-coloured copy lies on
    // top of it.
    if (state & ODS_DISABLED)
        draw(CPoint(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    draw(CPoint(), GetSysColor(state & ODS_DISABLED ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
}

} // namespace

bool COXBitmapButton::EnableButton(bool enable)
{
    const bool wasEnabled = IsButtonEnabled();
    Enable(enable);
    return wasEnabled;
}

void COXBitmapButton::SetButtonStyleBits(DWORD style, bool redraw)
{
    m_style = style;
    if (redraw)
        RedrawNow();
}

void COXBitmapButton::SetButtonState(DWORD state, bool redraw)
{
    // The new state is stored even when redraw is false; an unchanged one does not repaint.
    if (std::exchange(m_state, state) != state && redraw)
        RedrawNow();
}

bool COXBitmapButton::UpdateClickState()
{
    // With three states, successive calls take a toggle button from 0 to 1 (pressed), to 3
    // (pressed and checked) and back to 0. Two-state toggles and drop-down buttons flip the
    // pressed bit alone. Other buttons keep their state.
    if (IsToggleButton() && (m_style & kButtonThreeStates) && IsPressed())
        SetButtonState(IsChecked() ? 0 : kButtonPressed | kButtonChecked);
    else if (IsToggleButton() || HasDropDownPart())
        SetButtonState(m_state ^ kButtonPressed);
    return IsPressed();
}

std::wstring COXBitmapButton::GetCaptionText() const
{
    const std::wstring text = GetText();
    // Without a separator find returns npos, and substr then takes the whole text.
    return text.substr(0, text.find(kTextSeparator));
}

std::wstring COXBitmapButton::GetToolTipText() const
{
    const std::wstring text = GetText();
    const size_t separator = text.find(kTextSeparator);
    return separator == text.npos ? std::wstring() : text.substr(separator + 1);
}

void COXBitmapButton::SetTexts(const std::wstring& caption, const std::wstring& toolTip)
{
    SetText(toolTip.empty() ? caption : caption + kTextSeparator + toolTip);
    m_toolTip.SetToolText(toolTip);
    Invalidate();
}

// A tip shows only once the pointer has rested on its button, so its window comes with the first mouse message that
// it is to see: under Wine each took 4 ms to create, 12 of a Remap dialog's opening.
void COXBitmapButton::EnableTooltip(bool enable)
{
    m_toolTipEnabled = enable;
    // Turning tips on again leads to a new window at the next mouse message.
    if (!enable)
        m_toolTip.DestroyWindow();
}

void COXBitmapButton::ShowSeparator(bool show)
{
    m_showSeparator = show;
    Invalidate();
}

void COXBitmapButton::SetImageMargins(CSize margins)
{
    m_imageMargins = margins;
    Invalidate();
}

void COXBitmapButton::SizeToImage() const
{
    const CSize image = ImageSize();
    // An image of 16 by 16 with margins of 5 and no arrow makes a button of 26 by 26.
    const CSize size(image.cx + 2 * m_imageMargins.cx + ArrowWidth(), image.cy + 2 * m_imageMargins.cy);
    Move({RectInParent().TopLeft(), size});
}

bool COXBitmapButton::PreTranslateMessage(MSG& message)
{
    const bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST;
    if (mouse && m_toolTipEnabled && !m_toolTip)
        m_toolTip.Create(m_hWnd, kToolId, ClientRect(), GetToolTipText());
    m_toolTip.RelayEvent(message);
    // The tip only listens; false lets the message go on to the button.
    return false;
}

LRESULT COXBitmapButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows treats an owner-drawn button as no push button: Enter would go to the dialog's default button, and
    // the second of two quick clicks would be lost.
    if (message == WM_GETDLGCODE && wParam == VK_RETURN)
        return Default() | DLGC_WANTMESSAGE;
    // Enter sends the parent the same WM_COMMAND as a mouse click.
    if (message == WM_KEYDOWN && wParam == VK_RETURN)
        return Parent().Send(WM_COMMAND, MAKEWPARAM(Id(), BN_CLICKED), m_hWnd);
    if (message == WM_LBUTTONDBLCLK)
        return Send(WM_LBUTTONDOWN, wParam, lParam);
    return CButton::WindowProc(message, wParam, lParam);
}

void COXBitmapButton::OnSize(CSize size)
{
    Default();
    m_toolTip.SetToolRect({{}, size});
}

CSize COXBitmapButton::ImageSize() const
{
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(m_images, &width, &height);
    return {width, height};
}

int COXBitmapButton::ArrowWidth() const
{
    return HasDropDownPart() && !(m_style & kButtonNoArrow) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
}

void COXBitmapButton::DrawItem(const DRAWITEMSTRUCT& item)
{
    // Whether the button is disabled comes from the window itself, overriding the bit in the item.
    const UINT state = (item.itemState & ~ODS_DISABLED) | (IsButtonEnabled() ? 0 : ODS_DISABLED);
    const CRect rect = item.rcItem;
    const CDC target(item.hDC);
    const auto targetPalette = SelectButtonPalette(target);
    const CMemoryDC dc(target, rect.Size());
    if (!dc.IsValid())
        return;
    const auto palette = SelectButtonPalette(dc);

    dc.FillFace(rect);
    DrawBackground(dc, state, rect);

    // Only the arrow and the face shift when the button is down; the background and the focus
    // rectangle stay.
    CRect face = IsPressed() || (state & ODS_SELECTED) ? rect.Moved(kPressedOffset) : rect;
    if (const int arrowWidth = ArrowWidth())
    {
        // A button with no room for a face is all arrow.
        const CRect arrow(face.Width() < 2 * arrowWidth ? face.left : face.right - arrowWidth, face.top, face.right,
                          face.bottom);
        DrawArrow(dc, state, arrow);
        // With an arrow 17 pixels wide, a 60 pixel button keeps a face of 43, while one of 30,
        // less than twice 17, keeps an empty face.
        face.right = arrow.left;
    }
    DrawFace(dc, state, face);
    if ((state & ODS_FOCUS) && !(state & ODS_NOFOCUSRECT))
        DrawFocus(dc, rect);
    dc.CopyTo(target);
}

void COXBitmapButton::DrawFace(const CDC& dc, UINT state, const CRect& rect) const
{
    if (m_images)
        DrawImage(dc, state, rect);
    else
        DrawCaption(dc, state, rect);
}

void COXBitmapButton::DrawImage(const CDC& dc, UINT state, const CRect& rect) const
{
    const CSize size = ImageSize();
    const CPoint at(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
    if (!(state & ODS_DISABLED))
    {
        ImageList_Draw(m_images, 0, dc, at.x, at.y, ILD_TRANSPARENT);
        return;
    }
    // ImageList_GetIcon makes a new icon, which the handle destroys after DrawStateW has used it
    // to paint the disabled look.
    const UniqueHandle<HICON, DestroyIcon> icon(ImageList_GetIcon(m_images, 0, ILD_TRANSPARENT));
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon.Get()), 0, at.x, at.y, size.cx, size.cy,
               DST_ICON | DSS_DISABLED);
}

void COXBitmapButton::DrawCaption(const CDC& dc, UINT state, const CRect& rect) const
{
    const std::wstring caption = GetCaptionText();
    const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER | (state & ODS_NOACCEL ? DT_HIDEPREFIX : 0);
    const auto font = dc.Select(GetFont());
    SetBkMode(dc, TRANSPARENT);
    DrawInButtonColors(state, [&](CPoint offset, COLORREF color) {
        // A fresh copy for each pass, since DrawTextW takes a rectangle that it may change.
        CRect area = rect.Moved(offset);
        SetTextColor(dc, color);
        DrawTextW(dc, caption.c_str(), -1, &area, format);
    });
}

void COXBitmapButton::DrawArrow(const CDC& dc, UINT state, const CRect& rect) const
{
    // An arrow that fills a button of another width has no face beside it to be divided from.
    if (m_showSeparator && rect.Width() == ArrowWidth())
    {
        CRect line = rect.Inflated(0, -kSeparatorInset);
        DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
    }

    // A triangle of ever shorter lines, which unlike a polygon comes out symmetric.
    const int depth = ArrowWidth() / 4;
    const CPoint center = rect.Center() - CPoint(1, 1);
    DrawInButtonColors(state, [&](CPoint offset, COLORREF color) {
        for (int step = 0; step < depth; ++step)
        {
            // With an arrow width of 17, depth is 4: along runs -1, 0, 1, 2 and reach 3, 2, 1, 0,
            // so the lines are 7, 5, 3 and 1 pixels long.
            const int along = step - depth / 2 + 1;
            const int reach = depth - 1 - step;
            const CRect line = m_style & kButtonArrowRight ? CRect(along, -reach, along + 1, reach + 1)
                                                           : CRect(-reach, along, reach + 1, along + 1);
            dc.FillSolidRect(line.Moved(center + offset), color);
        }
    });
}

void COXBitmapButton::DrawFocus(const CDC& dc, const CRect& rect) const
{
    const CRect focus = rect.Inflated(-kFocusInset, -kFocusInset);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawFocusRect(dc, &focus);
}
