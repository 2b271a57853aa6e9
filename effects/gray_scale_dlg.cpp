#include "effects/gray_scale_dlg.h"

#include "resources/dialogs/gray_ids.h"

namespace {

constexpr ColorWeightsTraits kTraits{
    .dialog = {IDD_GRAY_SCALE, DlgFromId::GrayScale, IDC_GRAY_SCALE_BEFORE, IDC_GRAY_SCALE_AFTER},
    .slider = IDC_GRAY_SCALE_SLIDER,
    .red = IDC_GRAY_SCALE_RED,
    .green = IDC_GRAY_SCALE_GREEN,
    .blue = IDC_GRAY_SCALE_BLUE,
};

} // namespace

CMVGrayScaleDlg::CMVGrayScaleDlg(BitmapRecord* image, CWnd* parent) : CMVColorWeightsDlg(kTraits, image, parent) {}

int CMVGrayScaleDlg::SetParams(const GrayScaleDlgParams* params)
{
    SetWeights({params->redFactor, params->greenFactor, params->blueFactor});
    return SetCommonParams(*params);
}

void CMVGrayScaleDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::GrayScaleCaption,
                   {{IDC_GRAY_SCALE_GROUP, Text::GrayScaleGroup},
                    {IDC_GRAY_SCALE_RED_LABEL, Text::GrayScaleRed},
                    {IDC_GRAY_SCALE_GREEN_LABEL, Text::GrayScaleGreen},
                    {IDC_GRAY_SCALE_BLUE_LABEL, Text::GrayScaleBlue}});
}

bool CMVGrayScaleDlg::ApplyEffect(CMVBitmap& bitmap)
{
    return bitmap.GrayScale(Weights().red, Weights().green, Weights().blue);
}

int CMVGrayScaleDlg::ApplyToHostImage(BitmapRecord& image)
{
    return ConvertToGrayScale(&image, Weights().red, Weights().green, Weights().blue);
}
