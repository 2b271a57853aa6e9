#include "effects/gamma_adjustment_dlg.h"

#include "platform/scoped.h"
#include "resources/dialogs/gamma_adjustment_ids.h"

namespace {

constexpr PreviewDialogTraits kTraits{
    .templateId = IDD_GAMMA_ADJUSTMENT,
    .from = DlgFromId::GammaAdjustment,
    .beforeLabel = IDC_GAMMA_BEFORE,
    .afterLabel = IDC_GAMMA_AFTER,
    .tools = {GAMMAADJUSTMENT_SHOW_TOOL_ONSCREEN, GAMMAADJUSTMENT_SHOW_TOOL_SHOWEFFECT,
              GAMMAADJUSTMENT_SHOW_TOOL_RESET},
};

constexpr int kPatchIds[] = {IDC_GAMMA_RED_PATCH, IDC_GAMMA_GREEN_PATCH, IDC_GAMMA_BLUE_PATCH};
constexpr int kBoxIds[] = {IDC_GAMMA_RED, IDC_GAMMA_GREEN, IDC_GAMMA_BLUE};

} // namespace

CMVGammaAdjustmentDlg::CMVGammaAdjustmentDlg(BitmapRecord* image, CWnd* parent)
    : CMVPreviewDialog(kTraits, image, parent), m_channels{{{CMVGammaPatch(RGB(255, 0, 0))},
                                                            {CMVGammaPatch(RGB(0, 255, 0))},
                                                            {CMVGammaPatch(RGB(0, 0, 255))}}}
{
    for (size_t i = 0; i < m_channels.size(); ++i)
    {
        m_channels[i].box.SetNotifyFlags(kValueComboNotifyOnRelease);
        MapNotify(kBoxIds[i], kValueComboChanged, [this, i] { OnGammaChanged(m_channels[i]); });
    }
    MapCommand(IDC_GAMMA_LINK, [this] { m_linked = m_linkBox.IsChecked(); });
}

int CMVGammaAdjustmentDlg::SetParams(const GammaAdjustmentDlgParams* params)
{
    const int gammas[] = {params->red, params->green, params->blue};
    for (size_t i = 0; i < m_channels.size(); ++i)
        m_channels[i].gamma = IsInRange(gammas[i]) ? gammas[i] : kNeutral;
    m_linked = params->allChannels == BST_CHECKED || params->allChannels == BST_INDETERMINATE;
    return SetCommonParams(*params);
}

int CMVGammaAdjustmentDlg::GetParams(GammaAdjustmentDlgParams* params) const
{
    params->red = m_channels[0].gamma;
    params->green = m_channels[1].gamma;
    params->blue = m_channels[2].gamma;
    params->allChannels = m_linked;
    return GetCommonParams(*params);
}

void CMVGammaAdjustmentDlg::DoDataExchange()
{
    for (size_t i = 0; i < m_channels.size(); ++i)
    {
        Bind(kPatchIds[i], m_channels[i].patch);
        Bind(kBoxIds[i], m_channels[i].box);
    }
    Bind(IDC_GAMMA_LINK, m_linkBox);
}

void CMVGammaAdjustmentDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::GammaCaption,
                   {{IDC_GAMMA_RED_LABEL, Text::GammaRed},
                    {IDC_GAMMA_GREEN_LABEL, Text::GammaGreen},
                    {IDC_GAMMA_BLUE_LABEL, Text::GammaBlue},
                    {IDC_GAMMA_LINK, Text::GammaLink}});
}

bool CMVGammaAdjustmentDlg::OnInitDialog()
{
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    SetPaintOptions(kShowWholeImage);
    FinishInitDialog();
    ShowChannels();
    return true;
}

void CMVGammaAdjustmentDlg::UpdateControlsByFlags()
{
    CMVPreviewDialog::UpdateControlsByFlags();
    const bool gray = Source() && (Source()->order == kOrderGray || Source()->bitsPerPixel == 12);
    if (gray)
        m_channels[1].gamma = m_channels[2].gamma = m_channels[0].gamma;
    if (gray || HasFlag(GAMMAADJUSTMENT_FORCELINKCHANNELS))
    {
        m_linked = true;
        m_linkBox.Show(false);
    }
    m_linkBox.SetCheck(m_linked);
}

void CMVGammaAdjustmentDlg::ShowChannels()
{
    for (Channel& channel : m_channels)
    {
        channel.patch.SetGamma(channel.gamma);

        // The box that is being typed in keeps its caret.
        if (channel.box.GetValue() != channel.gamma)
            channel.box.SetValueMuted(channel.gamma);
    }
}

void CMVGammaAdjustmentDlg::OnGammaChanged(Channel& channel)
{
    if (m_linked)
    {
        ShiftAllChannels(channel.box.GetValue() - channel.gamma);
        return;
    }
    channel.gamma = channel.box.GetValue();
    channel.patch.SetGamma(channel.gamma);
    RequestPreviewUpdate();
}

void CMVGammaAdjustmentDlg::ShiftAllChannels(int difference)
{
    const auto fits = [difference](const Channel& channel) { return IsInRange(channel.gamma + difference); };
    if (!std::ranges::all_of(m_channels, fits))
        return;
    for (Channel& channel : m_channels)
        channel.gamma += difference;
    ShowChannels();
    RequestPreviewUpdate();
}

bool CMVGammaAdjustmentDlg::ApplyEffect(CMVBitmap& bitmap)
{
    return bitmap.GammaAdjust(m_channels[0].gamma, m_channels[1].gamma, m_channels[2].gamma);
}

int CMVGammaAdjustmentDlg::ApplyToHostImage(BitmapRecord& image)
{
    CMVBitmap borrowed;
    if (!borrowed.Attach(&image))
        return kGeneralFailure;
    const ScopeExit handBack([&] { borrowed.Detach(&image); });
    return ApplyEffect(borrowed) ? kSuccess : kGeneralFailure;
}
