#pragma once

#include "framework/controls/value_combo.h"
#include "framework/preview/preview_dialog.h"

#include <array>

// Sets, in percent, how much of each channel goes into each of the three.
class CMVBalanceColorsDlg : public CMVPreviewDialog
{
public:
    CMVBalanceColorsDlg(BitmapRecord* image, CWnd* parent);

    // A weight outside 0..1 becomes 0. The dialog cuts each to a whole percent, unless that would leave nothing of it.
    int SetParams(const BalanceColorsDlgParams* params);
    int GetParams(BalanceColorsDlgParams* params) const;

private:
    struct Weight
    {
        CMVValueCombo box{0, 100, 0};
        double percent = 0;
    };

    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;

    void OnWeightChanged(Weight& weight);
    void SetRow(size_t channel, const BalanceRow& row);
    std::array<BalanceRow, 3> Rows() const;

    std::array<Weight, 9> m_weights; // row by row
};
