#pragma once

#include "framework/controls/edit_ctrl.h"

// A numeric edit box and a trackbar that show the same integer. The dialog binds both to its template.
//
// A typed number counts as soon as it lies in the range; one outside it is brought back when the box loses the focus.
class CMVSliderEdit
{
public:
    struct Range
    {
        int minimum;
        int maximum;
        int textLimit;
        int scale = 1; // the box shows the value divided by this

        bool Contains(long long value) const { return value >= minimum && value <= maximum; }
    };

    // `onChange` hears of every change that the user makes.
    CMVSliderEdit(const Range& range, std::function<void()> onChange);

    CMVEditCtrl& Edit() { return m_edit; }
    CSliderCtrl& Slider() { return m_slider; }

    int GetValue() const { return m_value; }
    // Before Init. A value outside the range becomes the minimum.
    void SetValue(int value) { m_value = m_range.Contains(value) ? value : m_range.minimum; }

    // Sets the bound controls up and shows the value in both.
    void Init();
    void Enable(bool enable) const;

private:
    class EditPart : public CMVEditCtrl
    {
    public:
        explicit EditPart(CMVSliderEdit& owner) : m_owner(owner) {}

    private:
        bool OnReflectedCommand(UINT code) override;
        void OnKillFocus() override;

        CMVSliderEdit& m_owner;
    };

    class SliderPart : public CSliderCtrl
    {
    public:
        explicit SliderPart(CMVSliderEdit& owner) : m_owner(owner) {}

    private:
        bool OnReflectedScroll() override;

        CMVSliderEdit& m_owner;
    };

    long long TypedValue() const { return static_cast<long long>(m_edit.GetInt()) * m_range.scale; }
    void WriteEdit();
    void OnSliderMoved();
    void OnEditChanged();
    void ClampEdit();

    Range m_range;
    std::function<void()> m_onChange;
    int m_value;
    bool m_writing = false;
    EditPart m_edit{*this};
    SliderPart m_slider{*this};
};
