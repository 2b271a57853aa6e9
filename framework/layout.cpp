#include "framework/layout.h"

#include "platform/ui/dialog.h"
#include "resources/framework_ids.h"

namespace {

constexpr int kMeasuredUnits = 50;

// Never shown: it exists to be asked what its font makes of dialog units.
class CMVDlgUnitsDlg : public CDialog
{
public:
    CMVDlgUnitsDlg() : CDialog(IDD_DLG_UNITS, nullptr) { CreateModeless(); }

    CSize Measure() const
    {
        CRect rect(0, 0, kMeasuredUnits, kMeasuredUnits);
        MapDialogRect(*this, &rect);
        return rect.Size();
    }

private:
    bool OnInitDialog() override { return false; }
};

bool Contains(const std::vector<int>& ids, int id)
{
    return std::ranges::find(ids, id) != ids.end();
}

template <class Visit>
void ForEachChild(HWND parent, Visit visit)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        visit(CWnd(child));
}

// The rectangle around the visible controls whose ids are wanted, or the client area when there are none. Windows
// inside a control are clipped to it, so they add nothing.
template <class Wanted>
CRect BoundsOfControls(const CWnd& dialog, Wanted wanted)
{
    CRect bounds;
    ForEachChild(dialog, [&](const CWnd& control) {
        if (control.IsShown() && LOWORD(control.Id()) != LOWORD(-1) && wanted(control.Id()))
            bounds = bounds.Union(control.RectInParent().Normalized());
    });
    return bounds.IsEmpty() ? dialog.ClientRect() : bounds;
}

void ResizeTo(const CWnd& dialog, const CRect& contents)
{
    MoveChildren(dialog, -contents.TopLeft());
    CPoint origin;
    ClientToScreen(dialog, &origin);
    CRect frame(origin, contents.Size());
    AdjustWindowRectEx(&frame, dialog.GetStyle(), FALSE, dialog.GetExStyle());
    dialog.Move(frame);
    dialog.Invalidate();
}

void ArrangeRow(const CWnd& dialog, const std::vector<int>& ids, const FitOptions& options)
{
    const CRect content =
        BoundsOfControls(dialog, [&](int id) { return !Contains(ids, id) && !Contains(options.ignored, id); });
    const CRect row = BoundsOfControls(dialog, [&](int id) { return Contains(ids, id); });

    if (row.Width() < content.Width())
    {
        const CRect band(0, row.top, dialog.ClientRect().right, row.bottom);
        const int shift = MulDiv(content.Width() - row.Width(), 1, 2) + content.left - row.left;
        ForEachChild(dialog, [&](const CWnd& control) {
            if (!band.Intersection(control.RectInParent()).IsEmpty())
                control.MoveBy({shift, 0});
        });
        return;
    }

    const int gapX = options.margin.cx < 1 ? kFitMargin : options.margin.cx;
    const int gapY = options.margin.cy < 1 ? kFitMargin : options.margin.cy;
    for (const int id : ids)
    {
        const CWnd control = dialog.Item(id);
        if (!control)
            continue;
        const CRect rect = control.RectInParent();
        const int down = MulDiv(rect.left - row.left, rect.Height() + gapY, rect.Width() + gapX);
        control.Move({{content.right + gapX, content.top + gapY + down}, rect.Size()});
    }
}

// How far OK and Cancel, stacked, can move down toward the places of Cancel and Help.
int RoomToMoveDown(const CRect& ok, const CRect& cancel, int clientBottom)
{
    const int gap = cancel.top - ok.bottom;
    const int step = cancel.Height() + gap;
    if (cancel.top + step >= clientBottom)
        return 0;
    const int cutOff = cancel.bottom + step - clientBottom;
    return cutOff > 0 ? step - cutOff - gap : step;
}

} // namespace

CSize DlgUnitsToPixels(CSize units)
{
    static const CSize measured = CMVDlgUnitsDlg().Measure();
    return {MulDiv(units.cx, measured.cx, kMeasuredUnits), MulDiv(units.cy, measured.cy, kMeasuredUnits)};
}

void FitDialogToControls(HWND dialog, const FitOptions& options)
{
    const CWnd window(dialog);
    std::vector<int> row = options.row;
    if (options.arrangeButtons)
        row.insert(row.end(), {IDOK, IDCANCEL, IDHELP});
    if (!row.empty())
        ArrangeRow(window, row, options);

    const CRect bounds = BoundsOfControls(window, [&](int id) { return !Contains(options.ignored, id); });
    ResizeTo(window, bounds.Inflated(options.margin.cx, options.margin.cy));
}

void ArrangeOkCancel(HWND dialog, ButtonLayout layout)
{
    const CWnd window(dialog);
    const CRect client = window.ClientRect();
    const CRect ok = window.Item(IDOK).RectInParent();
    const CRect cancel = window.Item(IDCANCEL).RectInParent();
    const CPoint offset = layout == ButtonLayout::Row
                              ? CPoint((client.Width() - (cancel.right - ok.left)) / 2 - ok.left, 0)
                              : CPoint(0, RoomToMoveDown(ok, cancel, client.bottom));
    window.Item(IDOK).MoveBy(offset);
    window.Item(IDCANCEL).MoveBy(offset);
}

void MoveChildren(HWND parent, CPoint offset)
{
    ForEachChild(parent, [&](const CWnd& child) { child.MoveBy(offset); });
}
