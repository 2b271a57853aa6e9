/*
 * Adds a right-button drag to the image viewer, holding the capture from press to release so that
 * moves outside the window still arrive.
 */
#include "framework/viewers/window_level_viewer.h"

#include "resources/framework_ids.h"

CMVWindowLevelDlgViewerCtrl::CMVWindowLevelDlgViewerCtrl()
    : CMVImageViewer(IDCUR_LEVEL_PAN, IDCUR_LEVEL_GRAB), m_dragCursor(LoadModuleCursor(IDCUR_LEVEL_DRAG))
{
}

void CMVWindowLevelDlgViewerCtrl::OnRButtonDown(UINT, CPoint point)
{
    m_cursorBeforeDrag = SetCursor(m_dragCursor);
    SetCapture(*this);
    // Here value1 is null, so a receiver must test it before reading a distance through it.
    Notify(kViewerPanned, 0, &point);
}

void CMVWindowLevelDlgViewerCtrl::OnRButtonUp(UINT, CPoint)
{
    if (!HasCapture())
        return;
    ReleaseCapture();
    SetCursor(m_cursorBeforeDrag);
}

void CMVWindowLevelDlgViewerCtrl::OnMouseMove(UINT keys, CPoint point)
{
    CMVImageViewer::OnMouseMove(keys, point);
    if (keys & MK_RBUTTON)
        Notify(kViewerPointer, kPointerRightHeld, &point);
}
