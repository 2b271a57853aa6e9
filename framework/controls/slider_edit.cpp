/*
 * Keeps an edit box and a trackbar on one integer, m_value. The nested control classes pass their
 * notifications to the owner, which ignores a value it already has, copies a new one to the other
 * control and then calls m_onChange.
 */
#include "framework/controls/slider_edit.h"

#include "platform/scoped.h"

CMVSliderEdit::CMVSliderEdit(const Range& range, std::function<void()> onChange)
    : m_range(range), m_onChange(std::move(onChange)), m_value(range.minimum)
{
}

void CMVSliderEdit::Init()
{
    m_slider.SetRange(m_range.minimum, m_range.maximum);
    m_slider.SetPos(m_value);
    m_edit.SetNumeric(true);
    m_edit.AllowNegative(m_range.minimum < 0);
    m_edit.LimitText(m_range.textLimit);
    WriteEdit();
}

void CMVSliderEdit::Enable(bool enable) const
{
    m_edit.Enable(enable);
    m_slider.Enable(enable);
}

void CMVSliderEdit::WriteEdit()
{
    const ScopedValue writing(m_writing, true);
    // The division drops the remainder: with a scale of 10, a value of 57 shows as 5, which reads
    // back as 50. m_writing keeps the change notification of this write from storing that 50.
    m_edit.SetInt(m_value / m_range.scale);
}

void CMVSliderEdit::OnSliderMoved()
{
    if (m_slider.GetPos() == m_value)
        return;
    m_value = m_slider.GetPos();
    WriteEdit();
    m_onChange();
}

void CMVSliderEdit::OnEditChanged()
{
    // The product with the scale may exceed an int, so it stays a long long until the range check
    // has passed.
    const long long typed = TypedValue();
    if (m_writing || typed == m_value || !m_range.Contains(typed))
        return;
    m_value = static_cast<int>(typed);
    m_slider.SetPos(m_value);
    m_onChange();
}

void CMVSliderEdit::ClampEdit()
{
    // The write comes back as a change, and so sets the value.
    if (const long long typed = TypedValue(); !m_range.Contains(typed))
        m_edit.SetInt((typed < m_range.minimum ? m_range.minimum : m_range.maximum) / m_range.scale);
}

bool CMVSliderEdit::EditPart::OnReflectedCommand(UINT code)
{
    if (code == EN_CHANGE)
        m_owner.OnEditChanged();
    return code == EN_CHANGE;
}

void CMVSliderEdit::EditPart::OnKillFocus()
{
    m_owner.ClampEdit();
    CMVEditCtrl::OnKillFocus();
}

bool CMVSliderEdit::SliderPart::OnReflectedScroll()
{
    m_owner.OnSliderMoved();
    return true;
}
