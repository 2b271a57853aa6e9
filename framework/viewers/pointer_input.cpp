/*
 * Answers two questions about the mouse for the scrolling windows. TrackRubberBand runs its own
 * message loop for as long as the window holds the capture, and GetWheelScrollLines keeps the
 * first answer for the life of the process.
 */
#include "framework/viewers/pointer_input.h"

#include "platform/scoped.h"
#include "platform/ui/gdi.h"

namespace {

constexpr UINT kDefaultWheelLines = 3;

int AskWheelScrollLines()
{
    const UINT question = RegisterWindowMessageW(L"MSH_SCROLL_LINES_MSG");
    if (const CWnd driver(FindWindowW(L"MouseZ", L"Magellan MSWHEEL")); driver && question)
        return driver.Send(question);

    UINT lines = kDefaultWheelLines;
    if (SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        return static_cast<int>(lines);

    // RegGetValueW ends the text with a null, and text too long for the buffer counts as not
    // stored.
    wchar_t text[16];
    DWORD size = sizeof(text);
    const bool stored = RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"WheelScrollLines", RRF_RT_REG_SZ,
                                     nullptr, text, &size) == ERROR_SUCCESS;
    return stored ? _wtoi(text) : kDefaultWheelLines;
}

} // namespace

std::optional<CRect> TrackRubberBand(const CWnd& window, CPoint start)
{
    if (GetCapture())
        return std::nullopt;
    SetCapture(window);

    // A focus rectangle is drawn in exclusive-or mode: drawing it again erases it.
    const CClientDC dc(window);
    CRect band;
    // Runs on every way out below. It is declared after the device context, which must still exist
    // to erase the band.
    const ScopeExit finish([&] {
        DrawFocusRect(dc, &band);
        if (window.HasCapture())
            ReleaseCapture();
    });

    MSG message;
    while (window.HasCapture())
    {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0)
        {
            // GetMessageW has taken WM_QUIT off the queue, so it is posted again for the outer
            // loop to end on.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (message.message == WM_RBUTTONDOWN || (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE))
            break;
        if (message.message != WM_MOUSEMOVE && message.message != WM_LBUTTONUP)
        {
            DispatchMessageW(&message);
            continue;
        }
        const CPoint end = CPoint::FromLParam(message.lParam);
        DrawFocusRect(dc, &band);
        // Dragging from (50, 40) back to (20, 10) gives the band (20, 10)-(50, 40).
        band = CRect(start.x, start.y, end.x, end.y).Normalized();
        DrawFocusRect(dc, &band);
        if (message.message == WM_LBUTTONUP)
            return band.IsEmpty() ? std::nullopt : std::optional(band);
    }
    return std::nullopt;
}

int GetWheelScrollLines()
{
    static const int lines = AskWheelScrollLines();
    return lines;
}
