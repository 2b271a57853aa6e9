/*
 * Edits a three by three table of weights, held as percentages in m_weights, with one box for
 * each. SetParams turns the host's fractions into percent, OnInitDialog writes them into the
 * boxes, and a change in a box goes back into its weight and asks for a new preview. Rows() turns
 * the table into fractions again for the preview, the host's image and GetParams, so all three
 * work from the same numbers.
 */
#include "effects/balance_colors_dlg.h"

#include "resources/dialogs/balance_colors_ids.h"

namespace {

constexpr PreviewDialogTraits kTraits{IDD_BALANCE_COLORS, DlgFromId::BalanceColors, IDC_BALANCE_BEFORE,
                                      IDC_BALANCE_AFTER};

// In the order of m_weights, since both are walked with one index: three times the source channel
// plus the target. Green to blue is 3 * 1 + 2 = 5.
constexpr int kBoxIds[] = {
    IDC_BALANCE_RED_TO_RED,   IDC_BALANCE_RED_TO_GREEN,   IDC_BALANCE_RED_TO_BLUE,
    IDC_BALANCE_GREEN_TO_RED, IDC_BALANCE_GREEN_TO_GREEN, IDC_BALANCE_GREEN_TO_BLUE,
    IDC_BALANCE_BLUE_TO_RED,  IDC_BALANCE_BLUE_TO_GREEN,  IDC_BALANCE_BLUE_TO_BLUE,
};

constexpr double kFractionPerPercent = 0.01;

double ToPercent(double fraction)
{
    const double percent = fraction * 100;
    // Written so that a value that is not a number fails the test too and becomes 0.
    return percent >= 0 && percent <= 100 ? percent : 0;
}

// 0.29 x 100 is a hair below 29, and further below when the host held it in single precision.
int WholePercent(double percent)
{
    // In single precision 0.29 becomes about 28.9999992 percent, which a plain cast would cut to
    // 28. The tolerance lifts it over 29, yet is far too small to raise a true fraction such as
    // 28.99.
    constexpr double kTolerance = 1e-5;
    return static_cast<int>(percent + kTolerance);
}

} // namespace

CMVBalanceColorsDlg::CMVBalanceColorsDlg(BitmapRecord* image, CWnd* parent) : CMVPreviewDialog(kTraits, image, parent)
{
    for (size_t i = 0; i < m_weights.size(); ++i)
        MapNotify(kBoxIds[i], kValueComboChanged, [this, i] { OnWeightChanged(m_weights[i]); });
}

int CMVBalanceColorsDlg::SetParams(const BalanceColorsDlgParams* params)
{
    SetRow(0, params->red);
    SetRow(1, params->green);
    SetRow(2, params->blue);
    // The weights are taken whatever the common part returns, and only that result reaches the
    // caller.
    return SetCommonParams(*params);
}

int CMVBalanceColorsDlg::GetParams(BalanceColorsDlgParams* params) const
{
    const auto [red, green, blue] = Rows();
    params->red = red;
    params->green = green;
    params->blue = blue;
    return GetCommonParams(*params);
}

void CMVBalanceColorsDlg::SetRow(size_t channel, const BalanceRow& row)
{
    m_weights[3 * channel].percent = ToPercent(row.toRed);
    m_weights[3 * channel + 1].percent = ToPercent(row.toGreen);
    m_weights[3 * channel + 2].percent = ToPercent(row.toBlue);
}

std::array<BalanceRow, 3> CMVBalanceColorsDlg::Rows() const
{
    const auto fraction = [this](size_t i) { return m_weights[i].percent * kFractionPerPercent; };
    const auto row = [&](size_t first) {
        // Each row carries its own size in its first field, ahead of the three fractions.
        return BalanceRow{sizeof(BalanceRow), fraction(first), fraction(first + 1), fraction(first + 2)};
    };
    return {row(0), row(3), row(6)};
}

void CMVBalanceColorsDlg::DoDataExchange()
{
    for (size_t i = 0; i < m_weights.size(); ++i)
        Bind(kBoxIds[i], m_weights[i].box);
}

void CMVBalanceColorsDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::BalanceCaption,
                   {{IDC_BALANCE_RED_GROUP, Text::BalanceRedGroup},
                    {IDC_BALANCE_RED_TO_RED_LABEL, Text::BalanceToRed},
                    {IDC_BALANCE_RED_TO_GREEN_LABEL, Text::BalanceToGreen},
                    {IDC_BALANCE_RED_TO_BLUE_LABEL, Text::BalanceToBlue},
                    {IDC_BALANCE_GREEN_GROUP, Text::BalanceGreenGroup},
                    {IDC_BALANCE_GREEN_TO_RED_LABEL, Text::BalanceToRed},
                    {IDC_BALANCE_GREEN_TO_GREEN_LABEL, Text::BalanceToGreen},
                    {IDC_BALANCE_GREEN_TO_BLUE_LABEL, Text::BalanceToBlue},
                    {IDC_BALANCE_BLUE_GROUP, Text::BalanceBlueGroup},
                    {IDC_BALANCE_BLUE_TO_RED_LABEL, Text::BalanceToRed},
                    {IDC_BALANCE_BLUE_TO_GREEN_LABEL, Text::BalanceToGreen},
                    {IDC_BALANCE_BLUE_TO_BLUE_LABEL, Text::BalanceToBlue}});
}

bool CMVBalanceColorsDlg::OnInitDialog()
{
    // Each box shows its whole percent from the start, and the weight becomes what its box shows. Any number but 0
    // would have come back as a change, which does the same; written into a box that shows 0, it costs the box's
    // text, spin button and the change each once more, nine times over.
    for (Weight& weight : m_weights)
    {
        // A weight of 0.255 shows and becomes 25. One of 0.004 is 0.4 percent with a whole part of
        // 0, so it is left as it is: its box shows 0, but 0.4 percent still counts until the user
        // changes that box.
        if (const int whole = WholePercent(weight.percent); whole != 0)
        {
            weight.box.SetValue(whole);
            weight.percent = whole;
        }
    }
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    ShowRegionUnlessPaletteImage();
    FinishInitDialog();
    CenterWindow();
    return true;
}

void CMVBalanceColorsDlg::OnWeightChanged(Weight& weight)
{
    // From here on the weight is the box's whole number, and any fraction it had is gone.
    weight.percent = weight.box.GetValue();
    RequestPreviewUpdate();
}

bool CMVBalanceColorsDlg::ApplyEffect(CMVBitmap& bitmap)
{
    const auto [red, green, blue] = Rows();
    return bitmap.BalanceColors(red, green, blue);
}

int CMVBalanceColorsDlg::ApplyToHostImage(BitmapRecord& image)
{
    // Read from the weights at this moment and not from the preview, so a preview that has not
    // caught up does not matter.
    const auto [red, green, blue] = Rows();
    return BalanceColors(&image, &red, &green, &blue);
}
