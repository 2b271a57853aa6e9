// The window of levels of the Window Level dialog, which three kinds of input set: the two markers of the slider, the
// center and width edits of a linear curve, and a drag with the right button in the image. Each keeps the other two in
// step, and any move refills the table.

#include "effects/window_level_dlg.h"

#include "platform/scoped.h"
#include "resources/dialogs/window_level_ids.h"

#include <array>

namespace {

constexpr int kLongestLevelText = 6;
constexpr int kTickFrequency = 10;
constexpr int kSliderStyle =
    kMarkerSegments | kMarkerIntegerLabels | kMarkerStopAtNeighbors | kMarkerEditValue | kMarkerTicks;

std::array<double, 2> MarkersOf(const LevelWindow& window)
{
    return {static_cast<double>(window.Low()), static_cast<double>(window.High())};
}

} // namespace

void CMVWindowLevelDlg::InitLevelControls()
{
    for (CMVEditCtrl* edit : {&m_centerEdit, &m_widthEdit})
    {
        edit->SetNumeric(true);
        edit->AllowNegative(true);
        edit->LimitText(kLongestLevelText);
    }
    WriteEdit(m_centerEdit, m_window.Center());
    WriteEdit(m_widthEdit, m_window.Width());
    ShowEnds();

    m_ramp.resize(m_table.size());
    FillLut();
    const auto markers = MarkersOf(m_window);
    m_slider.Init(m_window.Range().lowest, m_window.Range().highest, kTickFrequency, markers.size(), markers.data(),
                  kSliderStyle | (m_signed ? kMarkerRampFromMinimum : 0), m_ramp.data(),
                  static_cast<int>(m_ramp.size()));
}

void CMVWindowLevelDlg::OnLevelsChanged()
{
    double markers[2]{};
    m_slider.GetMarkerValue(0, &markers[0]);
    m_slider.GetMarkerValue(1, &markers[1]);
    const int low = MarkerValueToInt(markers[0]);
    const int high = MarkerValueToInt(markers[1]);
    m_window.SetEnds(low, high);
    if (IsLinear())
        m_window.TakeCenterAndWidthFromEnds();
    ShowCenterAndWidth();
    if (low == high)
        return ShowMovedWindow();
    ShowEnds();
    OnTableChanged();
}

void CMVWindowLevelDlg::OnCenterChanged()
{
    const int center = m_centerEdit.GetInt();
    if (!IsLinear() || center == m_window.Center() || !m_window.IsCenterValid(center))
        return;
    m_window.SetCenter(center);
    ShowMovedWindow();
}

void CMVWindowLevelDlg::OnWidthChanged()
{
    const int width = m_widthEdit.GetInt();
    if (!IsLinear() || width == m_window.Width())
        return;
    if (!m_window.IsWidthInRange(width))
        return WriteEdit(m_widthEdit, m_window.Width());
    m_window.FitWidthIntoRange(width);
    ShowCenterAndWidth();
    ShowMovedWindow();
}

void CMVWindowLevelDlg::OnCenterKillFocus()
{
    if (IsLinear() && !m_window.IsCenterValid(m_centerEdit.GetInt()))
        WriteEdit(m_centerEdit, m_window.Midpoint());
}

void CMVWindowLevelDlg::OnWidthKillFocus()
{
    if (IsLinear() && !m_window.IsWidthInRange(m_widthEdit.GetInt()))
        WriteEdit(m_widthEdit, m_window.Width());
}

void CMVWindowLevelDlg::OnViewerRightPress(const ImageViewerNotify& press)
{
    // A pan with the left button is reported by the same code, with its move in the first value.
    if (!press.value1)
        m_dragStart = press.Point();
}

// Left widens the window and up raises it. The start follows the pointer only as far as the window does.
void CMVWindowLevelDlg::OnViewerPointer(const ImageViewerNotify& pointer)
{
    if (pointer.value1 != kPointerRightHeld)
        return;
    const CPoint point = pointer.Point();
    const int entries = static_cast<int>(m_table.size());
    const std::int64_t stepX = LevelsPerPixel(entries, m_dragStart.x, GetSystemMetrics(SM_CXSCREEN));
    const std::int64_t stepY = LevelsPerPixel(entries / 2, m_dragStart.y, GetSystemMetrics(SM_CYSCREEN));
    const bool widened = m_window.Widen((m_dragStart.x - point.x) * stepX);
    const bool raised = m_window.Raise((m_dragStart.y - point.y) * stepY);
    if (!widened && !raised)
        return;
    m_dragStart = {widened ? point.x : m_dragStart.x, raised ? point.y : m_dragStart.y};
    ShowCenterAndWidth();
    ShowMovedWindow();
}

void CMVWindowLevelDlg::ShowEnds() const
{
    Item(IDC_LEVEL_LOW).SetText(std::to_wstring(m_window.Low()));
    Item(IDC_LEVEL_HIGH).SetText(std::to_wstring(m_window.High()));
}

void CMVWindowLevelDlg::ShowCenterAndWidth()
{
    if (!IsLinear())
        return;
    WriteEdit(m_centerEdit, m_window.Center());
    WriteEdit(m_widthEdit, m_window.Width());
}

// After the ends were moved by anything but the slider's markers.
void CMVWindowLevelDlg::ShowMovedWindow()
{
    ShowEnds();
    FillLut();
    const auto markers = MarkersOf(m_window);
    const ScopedValue noEcho(m_notificationsLocked, true);
    m_slider.SetMarkerValues(markers.data());
    m_preview.RequestPreviewUpdate();
}

void CMVWindowLevelDlg::WriteEdit(const CMVEditCtrl& edit, int value)
{
    // Writing moves the caret, which must stay where the user is typing.
    const ScopedValue noEcho(m_notificationsLocked, true);
    if (edit.GetText() != std::to_wstring(value))
        edit.SetInt(value);
}
