#pragma once

#include "effects/remap_dlg.h"

// Remap Intensity: a transfer curve for all channels together and one for each of red, green and blue. The preview and
// AUTOPROCESS apply the curve that is shown; otherwise the caller gets all four tables.
class CMVRemapIntensityDlg : public CMVRemapDlg
{
public:
    CMVRemapIntensityDlg(BitmapRecord* image, CWnd* parent);

    // kErrorInvalidParameter for an unknown channel.
    int SetParams(const RemapIntensityDlgParams* params);
    int GetParams(RemapIntensityDlgParams* params) const;

private:
    bool OnInitDialog() override;
    bool Remap(CMVBitmap& bitmap) override;
    int RemapHostImage(BitmapRecord& image) override;
};
