#pragma once

#include "framework/viewers/scroll_wnd.h"
#include "platform/ui/cursor.h"
#include "platform/ui/gdi.h"
#include "platform/ui/tool_tip.h"

// What the list tells its parent in a plain NMHDR.
enum ColorListNotifyCode : UINT
{
    kColorListHover = 1,
    kColorListSelChanged = 2, // Also after a press that leaves the selection as it was.
    kColorListDoubleClick = 3,
    kColorListContentsChanged = 4,
    kColorListDragging = 5, // At every move of a drag.
    kColorListDragEnded = 6,
    kColorListRButtonUp = 7,
};

// A scrolling grid of color cells, with a tool tip for the one under the pointer. The user selects cells, several with
// Ctrl and Shift, and drags them; the parent decides what a drop means, except that the list can reorder itself.
//
// An operation that refuses its index returns false. Every edit clears the selection and reports
// kColorListContentsChanged.
class CMVColorListCtrl : public CMVScrollWnd
{
public:
    static constexpr int kNone = -1;

    bool Create(const wchar_t* windowName, const CRect& rect, CWnd* parent, int id);

    // Overwrites the colors from index `first` on, and appends those that reach past the end.
    bool SetColors(std::span<const COLORREF> colors, int first = 0);
    bool InsertColor(COLORREF color, int index);
    bool DeleteColor(int index);
    void DeleteAll();
    bool SetCount(int count); // Added cells are black.

    int GetCount() const { return static_cast<int>(m_colors.size()); }
    const std::vector<COLORREF>& GetColors() const { return m_colors; }
    std::optional<COLORREF> GetColor(int index) const;
    std::optional<int> FindColor(COLORREF color) const;

    // The selected indices, in the order in which they were selected.
    std::vector<int> GetSelection() const { return m_selection; }

    // These scroll the selection into view and report kColorListSelChanged. kNone selects nothing.
    bool SelectColor(int index);
    bool SetSelection(std::span<const int> indices);

    // Neither repaints nor reports.
    void ClearSelection();

    void AllowReorder(bool allow) { m_reorderAllowed = allow; }
    void EnableMultiSelect(bool enable) { m_multiSelect = enable; }
    void EnableDrag(bool enable) { m_dragEnabled = enable; }
    void EnableTooltip(bool enable);

    // Shows a copy of the cursor for the rest of the running drag; null returns to the list's own.
    void SetDragCursor(HCURSOR cursor);

    // Where a cell is now, in client coordinates.
    CRect CellRect(int index) const;

    bool PreTranslateMessage(MSG& message) override;

protected:
    bool OnAttach() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnSize(CSize size) override;
    void OnTimer(UINT_PTR id) override;
    void OnMouseMove(UINT keys, CPoint point) override;
    void OnLButtonDown(UINT keys, CPoint point) override;
    void OnLButtonUp(UINT keys, CPoint point) override;
    void OnRButtonUp(UINT keys, CPoint point) override;

private:
    // Takes the light off a cell that the pointer has left.
    static constexpr UINT_PTR kHoverTimer = 10;

    bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }
    bool IsSelected(int index) const;
    CSize Pitch() const { return {kCellSize.cx + kGap, kCellSize.cy + kGap}; }
    CRect ContentRect(int index) const;
    CRect ToolRect() const { return ClientRect().Inflated(-m_leftMargin, 0); }
    int HitTest(CPoint point) const;

    void RefreshAfterEdit();
    void RecalcLayout();
    void BringIntoView(int index);
    void InvalidateCell(int index) const;
    void DrawCell(const CDC& dc, int index, const CRect& rect) const;

    // The pointer (color_list_pointer.cpp).
    void SetHover(int index);
    void PressCell(int index, UINT keys, CPoint point);
    void SelectRangeTo(int index);
    void DragMove();
    void EndDrag();
    void DropAt(CPoint point);

    std::vector<COLORREF> m_colors;
    std::vector<int> m_selection;
    int m_hover = kNone;

    // In pixels, the same for every list.
    static constexpr CSize kCellSize{16, 16};
    static constexpr int kGap = 3;

    int m_columns = 1;
    int m_leftMargin = 0;
    bool m_inLayout = false;

    bool m_reorderAllowed = false;
    bool m_multiSelect = true;
    bool m_dragEnabled = true;

    std::optional<CPoint> m_armedAt; // The button went down on a cell here, so that a move drags.
    bool m_dropReorders = false;
    bool m_secondPress = false;

    CToolTipCtrl m_toolTip;
    CCursor m_ownCursor;
    CCursor m_dragCursor;
    CPalette m_palette; // Only on a palette display.
};
