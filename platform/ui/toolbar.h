#pragma once

#include "platform/ui/window.h"

// A horizontal toolbar with tool tips, whose owner places it. Buttons are named by their commands.
class CToolBar : public CWnd
{
public:
    bool Create(HWND parent, int id);

    // The resource is a BITMAP of the images and an RCDATA of 16-bit words: an image's width and height, then the
    // commands, 0 for a separator.
    bool LoadToolBar(UINT resourceId);

    // The height that shows the buttons whole.
    int GetBarHeight() const;

    int GetButtonCount() const { return Send(TB_BUTTONCOUNT); }
    void DeleteButton(int index) const { Send(TB_DELETEBUTTON, index); }
    void SetButtonStyle(int command, BYTE style) const;
    bool IsButtonChecked(int command) const { return Send(TB_ISBUTTONCHECKED, command) > 0; }
    void CheckButton(int command, bool check) const { Send(TB_CHECKBUTTON, command, check); }
    bool IsButtonEnabled(int command) const { return Send(TB_ISBUTTONENABLED, command) > 0; }
    void EnableButton(int command, bool enable) const { Send(TB_ENABLEBUTTON, command, enable); }

    // The commands of the buttons, separators left out.
    std::vector<int> GetCommands() const;
    std::optional<int> CommandAt(CPoint screenPoint) const;
};
