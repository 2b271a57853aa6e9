#pragma once

#include "framework/controls/value_combo.h"
#include "framework/preview/preview_dialog.h"

#include <array>

// Sets the neighborhood, the smoothing and the color space of a local histogram equalization. The image, or its
// region, limits the sizes; and a change of the smoothing keeps the neighborhood larger than it.
class CMVLocalHistoEqualizeDlg : public CMVPreviewDialog
{
public:
    CMVLocalHistoEqualizeDlg(BitmapRecord* image, CWnd* parent);

    // The sizes are not held against the limits: one that lies outside is shown as it is.
    int SetParams(const LocalHistoEqualizeDlgParams* params);
    int GetParams(LocalHistoEqualizeDlgParams* params) const;

private:
    struct Field
    {
        int id;
        int value = 0;
        CMVValueCombo box{};

        // Takes the value from the box; false when that is nothing new.
        bool Read() { return std::exchange(value, box.GetValue()) != box.GetValue(); }
        void Show(int minimum, int maximum);
        void Prepare(int minimum, int maximum);
        void ShowIfOutside();
    };

    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;

    std::array<Field*, 5> Fields() { return {&m_width, &m_height, &m_xExtension, &m_yExtension, &m_smooth}; }
    void InitColorSpaces() const;
    void OnFieldChanged(Field& field);
    void KeepAboveSmoothing(Field& size, int limit) const;
    void OnColorSpaceSelected();

    const CSize m_limits;
    Field m_width;
    Field m_height;
    Field m_xExtension;
    Field m_yExtension;
    Field m_smooth;
    CComboBox m_colorSpaces;
    int m_colorSpace;
    CMVBitmap m_spare; // the pixels that the next preview is equalized into
};
