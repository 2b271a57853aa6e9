#pragma once

#include "color/color_picker_ctrl.h"
#include "framework/controls/slider_edit.h"
#include "framework/preview/preview_dialog.h"

// Sets a band of intensities, the channels to look at, and the colors for what lies inside and outside the band.
// Nothing keeps the band's low end below its high end.
class CMVIntensityDetectDlg : public CMVPreviewDialog
{
public:
    CMVIntensityDetectDlg(BitmapRecord* image, CWnd* parent);

    // A band value outside 0..255 becomes 0, and anything but a single channel becomes the master channel.
    int SetParams(const IntensityDetectDlgParams* params);

    // The channel may combine red, green and blue. The colors for a palette image are entries of its palette.
    int GetParams(IntensityDetectDlgParams* params) const;

private:
    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;

    void InitChannelControls();
    void InitColorButtons(const BitmapRecord& image);
    void EnableColorControls(bool enable);

    void OnChannelsChanged();
    void OnColorChanged(const CMVColorPickerCtrl& button, COLORREF& color);

    CMVSliderEdit m_low;
    CMVSliderEdit m_high;
    CComboBox m_channelList;
    CMVColorPickerCtrl m_inButton;
    CMVColorPickerCtrl m_outButton;

    int m_channel = IDB_CHANNEL_MASTER;
    COLORREF m_inColor = RGB(255, 0, 0);
    COLORREF m_outColor = RGB(0, 0, 255);
};
