#pragma once

#include "platform/ui/toolbar.h"

// A flat toolbar with a gripper at its left and an edge below it. It never keeps the focus.
class CMVToolBar : public CToolBar
{
private:
    bool OnAttach() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus() override;
    std::optional<LRESULT> OnReflectedNotify(NMHDR& header) override;

    CRect WithoutBorders(const CRect& frame) const;
    void PaintBorders() const;
};
