#include "effects/colored_gray_dlg.h"

#include "platform/scoped.h"
#include "resources/dialogs/gray_ids.h"

namespace {

constexpr ColorWeightsTraits kTraits{
    .dialog = {IDD_COLORED_GRAY, DlgFromId::ColoredGray, IDC_COLORED_GRAY_BEFORE, IDC_COLORED_GRAY_AFTER},
    .slider = IDC_COLORED_GRAY_SLIDER,
    .red = IDC_COLORED_GRAY_RED,
    .green = IDC_COLORED_GRAY_GREEN,
    .blue = IDC_COLORED_GRAY_BLUE,
};

constexpr int kGraySliderIds[] = {IDC_GRAY_WEIGHT_RED_SLIDER, IDC_GRAY_WEIGHT_GREEN_SLIDER,
                                  IDC_GRAY_WEIGHT_BLUE_SLIDER};
constexpr int kGrayEditIds[] = {IDC_GRAY_WEIGHT_RED_EDIT, IDC_GRAY_WEIGHT_GREEN_EDIT, IDC_GRAY_WEIGHT_BLUE_EDIT};
constexpr int kGraySliderStyle = kMarkerSegments | kMarkerIntegerLabels | kMarkerStopAtNeighbors | kMarkerTicks;
constexpr int kGrayTextLimit = 5;

constexpr ValueRange kColorRange{0, kPerMille};
constexpr ValueRange kGrayRange{-kPerMille, kPerMille};

void TakeIfInRange(int& weight, int value, ValueRange range)
{
    if (range.Contains(value))
        weight = value;
}

} // namespace

CMVColoredGrayDlg::CMVColoredGrayDlg(BitmapRecord* image, CWnd* parent) : CMVColorWeightsDlg(kTraits, image, parent)
{
    for (size_t i = 0; i < m_gray.size(); ++i)
    {
        MapNotify(kGraySliderIds[i], kMarkersChanged, [this, i] { OnGraySliderMoved(m_gray[i]); });
        MapCommand(kGrayEditIds[i], EN_CHANGE, [this, i] { OnGrayEditChanged(m_gray[i]); });
        MapNotify(kGrayEditIds[i], kEditFocusLost, [this, i] { OnGrayEditFocusLost(m_gray[i]); });
    }
}

int CMVColoredGrayDlg::SetParams(const ColoredGrayDlgParams* params)
{
    ColorWeights weights;
    TakeIfInRange(weights.red, params->redFactor, kColorRange);
    TakeIfInRange(weights.green, params->greenFactor, kColorRange);
    TakeIfInRange(weights.blue, params->blueFactor, kColorRange);
    SetWeights(weights);

    TakeIfInRange(m_gray[0].value, params->redGrayFactor, kGrayRange);
    TakeIfInRange(m_gray[1].value, params->greenGrayFactor, kGrayRange);
    TakeIfInRange(m_gray[2].value, params->blueGrayFactor, kGrayRange);
    return SetCommonParams(*params);
}

int CMVColoredGrayDlg::GetParams(ColoredGrayDlgParams* params) const
{
    params->redGrayFactor = m_gray[0].value;
    params->greenGrayFactor = m_gray[1].value;
    params->blueGrayFactor = m_gray[2].value;
    return GetWeightsAndCommonParams(*params);
}

void CMVColoredGrayDlg::DoDataExchange()
{
    CMVColorWeightsDlg::DoDataExchange();
    for (size_t i = 0; i < m_gray.size(); ++i)
    {
        Bind(kGraySliderIds[i], m_gray[i].slider);
        Bind(kGrayEditIds[i], m_gray[i].edit);
    }
}

void CMVColoredGrayDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::ColoredGrayCaption,
                   {{IDC_COLORED_GRAY_GROUP, Text::ColoredGrayGroup},
                    {IDC_COLORED_GRAY_RED_LABEL, Text::ColoredGrayRed},
                    {IDC_COLORED_GRAY_GREEN_LABEL, Text::ColoredGrayGreen},
                    {IDC_COLORED_GRAY_BLUE_LABEL, Text::ColoredGrayBlue},
                    {IDC_GRAY_WEIGHT_GROUP, Text::GrayWeightGroup},
                    {IDC_GRAY_WEIGHT_RED_LABEL, Text::GrayWeightRed},
                    {IDC_GRAY_WEIGHT_GREEN_LABEL, Text::GrayWeightGreen},
                    {IDC_GRAY_WEIGHT_BLUE_LABEL, Text::GrayWeightBlue}});
}

bool CMVColoredGrayDlg::OnInitDialog()
{
    if (!CMVColorWeightsDlg::OnInitDialog())
        return false;
    for (size_t i = 0; i < m_gray.size(); ++i)
        InitGrayWeight(m_gray[i], kChannelColors[i]);
    return true;
}

void CMVColoredGrayDlg::InitGrayWeight(GrayWeight& weight, COLORREF color)
{
    const ScopedValue writing(weight.writing, true);
    const double marker = weight.value;
    const COLORREF colors[] = {color, color};
    weight.slider.Init(kGrayRange.minimum, kGrayRange.maximum, kTickFrequency, 1, &marker, colors, kGraySliderStyle);
    weight.edit.SetNumeric(true);
    weight.edit.AllowNegative(true);
    weight.edit.LimitText(kGrayTextLimit);
    weight.edit.SetInt(weight.value);
}

void CMVColoredGrayDlg::OnGraySliderMoved(GrayWeight& weight)
{
    double marker = 0;
    if (weight.writing || !weight.slider.GetMarkerValue(0, &marker))
        return;
    const ScopedValue writing(weight.writing, true);
    weight.value = MarkerValueToInt(marker);
    weight.edit.SetInt(weight.value);
    RequestPreviewUpdate();
}

void CMVColoredGrayDlg::OnGrayEditChanged(GrayWeight& weight)
{
    const int typed = weight.edit.GetInt();
    if (weight.writing || typed == weight.value || !kGrayRange.Contains(typed))
        return;
    const ScopedValue writing(weight.writing, true);
    const double marker = typed;
    weight.value = typed;
    weight.slider.SetMarkerValues(&marker);
    RequestPreviewUpdate();
}

void CMVColoredGrayDlg::OnGrayEditFocusLost(GrayWeight& weight)
{
    // The write comes back as a change, and so sets the weight.
    if (const int typed = weight.edit.GetInt(); !kGrayRange.Contains(typed))
        weight.edit.SetInt(static_cast<int>(kGrayRange.Clamp(typed)));
}

bool CMVColoredGrayDlg::ApplyEffect(CMVBitmap& bitmap)
{
    const auto [red, green, blue] = Weights();
    return bitmap.ColoredGray(red, green, blue, m_gray[0].value, m_gray[1].value, m_gray[2].value);
}

int CMVColoredGrayDlg::ApplyToHostImage(BitmapRecord& image)
{
    const auto [red, green, blue] = Weights();
    return ConvertToColoredGray(&image, red, green, blue, m_gray[0].value, m_gray[1].value, m_gray[2].value);
}
