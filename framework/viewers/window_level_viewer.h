#pragma once

#include "framework/viewers/image_viewer.h"

// The image viewer of the Window Level dialog, in which the user also drags with the right button. The press is
// reported as kViewerPanned with a value1 of 0 and the pressed point; every move while the button is held as
// kViewerPointer with kPointerRightHeld, wherever the pointer is.
class CMVWindowLevelDlgViewerCtrl : public CMVImageViewer
{
public:
    CMVWindowLevelDlgViewerCtrl();

private:
    void OnRButtonDown(UINT keys, CPoint point) override;
    void OnRButtonUp(UINT keys, CPoint point) override;
    void OnMouseMove(UINT keys, CPoint point) override;

    CCursor m_dragCursor;
    HCURSOR m_cursorBeforeDrag = nullptr;
};
