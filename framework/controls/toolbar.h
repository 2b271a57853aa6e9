#pragma once

#include "platform/ui/toolbar.h"

#include <span>

// A flat toolbar with a gripper at its left and an edge below it. It never keeps the focus.
class CMVToolBar : public CToolBar
{
public:
    // Before the window is created.
    void SetGripper(bool on) { m_gripper = on; }

    // The commands that customisation offers, by image. The caller keeps the array alive.
    void SetAvailableCommands(std::span<const UINT> commands) { m_commands = commands; }
    bool IsCustomizable() const { return (GetStyle() & CCS_ADJUSTABLE) != 0; }

private:
    bool OnAttach() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus() override;
    std::optional<LRESULT> OnReflectedNotify(NMHDR& header) override;

    CRect WithoutBorders(const CRect& frame) const;
    void PaintBorders() const;
    bool DescribeButton(NMTOOLBARW& request) const;

    std::span<const UINT> m_commands;
    bool m_gripper = true;
};
