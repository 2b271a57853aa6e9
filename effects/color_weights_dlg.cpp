#include "effects/color_weights_dlg.h"

namespace {

constexpr int kSliderStyle = kMarkerSegments | kMarkerValueLabels | kMarkerIntegerLabels | kMarkerStopAtNeighbors |
                             kMarkerEditValue | kMarkerTicks;

} // namespace

CMVColorWeightsDlg::CMVColorWeightsDlg(const ColorWeightsTraits& traits, BitmapRecord* image, CWnd* parent)
    : CMVPreviewDialog(traits.dialog, image, parent), m_traits(traits)
{
    MapNotify(traits.slider, kMarkersChanged, [this] { OnMarkersChanged(); });
}

void CMVColorWeightsDlg::SetWeights(const ColorWeights& weights)
{
    if (weights.AddUp())
        m_weights = weights;
}

void CMVColorWeightsDlg::DoDataExchange()
{
    Bind(m_traits.slider, m_slider);
}

bool CMVColorWeightsDlg::OnInitDialog()
{
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    ShowRegionUnlessPaletteImage();

    const double red = m_weights.red;
    const double markers[] = {red, red + m_weights.green};
    m_slider.Init(0, kPerMille, kTickFrequency, std::size(markers), markers, kChannelColors, kSliderStyle);
    ShowWeights();
    FinishInitDialog();
    CenterWindow();
    return true;
}

void CMVColorWeightsDlg::OnMarkersChanged()
{
    double markers[2];
    m_slider.GetMarkerValues(markers);
    const int first = MarkerValueToInt(markers[0]);
    const int second = MarkerValueToInt(markers[1]);
    m_weights = {first, second - first, kPerMille - second};
    ShowWeights();
    RequestPreviewUpdate();
}

void CMVColorWeightsDlg::ShowWeights() const
{
    Item(m_traits.red).SetText(std::to_wstring(m_weights.red));
    Item(m_traits.green).SetText(std::to_wstring(m_weights.green));
    Item(m_traits.blue).SetText(std::to_wstring(m_weights.blue));
}
