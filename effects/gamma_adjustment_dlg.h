#pragma once

#include "effects/gamma_patch.h"
#include "framework/controls/value_combo.h"
#include "framework/preview/preview_dialog.h"

#include <array>

// Sets a gamma for each channel. While the channels are linked, a change of one moves all three by the same amount, or
// none when that would take one out of the range. A gray image has one gamma for all.
class CMVGammaAdjustmentDlg : public CMVPreviewDialog
{
public:
    CMVGammaAdjustmentDlg(BitmapRecord* image, CWnd* parent);

    // A gamma outside the range starts as neutral. The link is read as a check box's state: only 1 and 2 set it.
    int SetParams(const GammaAdjustmentDlgParams* params);
    int GetParams(GammaAdjustmentDlgParams* params) const;

private:
    // Gamma x 100
    static constexpr int kMinimum = 10;
    static constexpr int kNeutral = 100;
    static constexpr int kMaximum = 500;

    struct Channel
    {
        CMVGammaPatch patch;
        CMVValueCombo box{kMinimum, kMaximum, kMinimum};
        int gamma = kNeutral;
    };

    static bool IsInRange(int gamma) { return gamma >= kMinimum && gamma <= kMaximum; }

    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    void UpdateControlsByFlags() override;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;
    int EffectPasses() const override { return CMVBitmap::GammaAdjustPasses(Source()->bitsPerPixel); }

    void OnGammaChanged(Channel& channel);
    void ShiftAllChannels(int difference);
    void ShowChannels();

    std::array<Channel, 3> m_channels; // red, green, blue
    CButton m_linkBox;
    bool m_linked = false;
};
