/*
 * Collects a band of intensities, a channel mask and two colors, and hands them to the detection,
 * on a preview bitmap or on the host's image. SetParams stores the caller's values and
 * OnInitDialog carries them into the controls. From then on the handlers copy each change back and
 * request a preview, so that the effect and GetParams read the stored values, not the channel and
 * color controls. The band is the exception: its two slider edits hold their own values.
 */
#include "effects/intensity_detect_dlg.h"

#include "resources/dialogs/intensity_detect_ids.h"

namespace {

constexpr PreviewDialogTraits kTraits{IDD_INTENSITY_DETECT, DlgFromId::IntensityDetect, IDC_DETECT_BEFORE,
                                      IDC_DETECT_AFTER};
constexpr CMVSliderEdit::Range kBandRange{.minimum = 0, .maximum = 255, .textLimit = 4};

// The items of the channel list, by position and by item data.
constexpr int kMasterItem = 0;
constexpr int kColorChannelsItem = 1;

struct ChannelBox
{
    int id;
    int channel;
};

constexpr ChannelBox kChannelBoxes[] = {
    {IDC_DETECT_RED, IDB_CHANNEL_RED},
    {IDC_DETECT_GREEN, IDB_CHANNEL_GREEN},
    {IDC_DETECT_BLUE, IDB_CHANNEL_BLUE},
};

// The colors that the image can hold, when it cannot hold them all.
CPalette CreateImagePalette(const BitmapRecord& image, HDC screen)
{
    // Up to 8 bits, the image's own palette decides. Of the deeper images, 12-bit ones count as
    // gray whatever their order, 16-bit ones only with the gray order; the rest get a null
    // palette, which makes InitColorButtons create a paint palette instead.
    if (image.bitsPerPixel <= 8)
        return CPalette(CreateBitmapPalette(&image));
    const bool isDeepGray = image.bitsPerPixel == 12 || (image.bitsPerPixel == 16 && image.order == kOrderGray);
    return CPalette(isDeepGray ? CreatePaintPalette(screen, &image) : nullptr);
}

} // namespace

CMVIntensityDetectDlg::CMVIntensityDetectDlg(BitmapRecord* image, CWnd* parent)
    : CMVPreviewDialog(kTraits, image, parent), m_low(kBandRange, [this] { RequestPreviewUpdate(); }),
      m_high(kBandRange, [this] { RequestPreviewUpdate(); })
{
    // The boxes and the list share one handler because it works out the whole channel mask anew
    // from all of them.
    for (const ChannelBox& box : kChannelBoxes)
        MapCommand(box.id, [this] { OnChannelsChanged(); });
    MapCommand(IDC_DETECT_CHANNEL, CBN_SELCHANGE, [this] { OnChannelsChanged(); });
    MapNotify(IDC_DETECT_IN_COLOR, kColorPickerChanged, [this] { OnColorChanged(m_inButton, m_inColor); });
    MapNotify(IDC_DETECT_OUT_COLOR, kColorPickerChanged, [this] { OnColorChanged(m_outButton, m_outColor); });
}

int CMVIntensityDetectDlg::SetParams(const IntensityDetectDlgParams* params)
{
    m_low.SetValue(params->low);
    m_high.SetValue(params->high);
    // Only an exact match with one table entry counts. A combination such as red with blue, which
    // GetParams can return, therefore opens as the master channel when it is passed in again.
    const bool isOneChannel = std::ranges::count(kChannelBoxes, params->channel, &ChannelBox::channel) != 0;
    m_channel = isOneChannel ? params->channel : IDB_CHANNEL_MASTER;
    m_inColor = params->inColor;
    m_outColor = params->outColor;
    return SetCommonParams(*params);
}

int CMVIntensityDetectDlg::GetParams(IntensityDetectDlgParams* params) const
{
    params->low = m_low.GetValue();
    params->high = m_high.GetValue();
    params->channel = m_channel;
    params->inColor = m_inColor;
    params->outColor = m_outColor;
    return GetCommonParams(*params);
}

void CMVIntensityDetectDlg::DoDataExchange()
{
    Bind(IDC_DETECT_LOW_EDIT, m_low.Edit());
    Bind(IDC_DETECT_LOW_SLIDER, m_low.Slider());
    Bind(IDC_DETECT_HIGH_EDIT, m_high.Edit());
    Bind(IDC_DETECT_HIGH_SLIDER, m_high.Slider());
    Bind(IDC_DETECT_CHANNEL, m_channelList);
    Bind(IDC_DETECT_IN_COLOR, m_inButton);
    Bind(IDC_DETECT_OUT_COLOR, m_outButton);
}

void CMVIntensityDetectDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::IntensityDetectCaption,
                   {{IDC_DETECT_LOW_GROUP, Text::IntensityDetectLow},
                    {IDC_DETECT_HIGH_GROUP, Text::IntensityDetectHigh},
                    {IDC_DETECT_CHANNEL_LABEL, Text::IntensityDetectChannel},
                    {IDC_DETECT_IN_LABEL, Text::IntensityDetectInColor},
                    {IDC_DETECT_OUT_LABEL, Text::IntensityDetectOutColor},
                    {IDC_DETECT_COLOR_GROUP, Text::IntensityDetectColorGroup},
                    {IDC_DETECT_RED, Text::IntensityDetectRed},
                    {IDC_DETECT_GREEN, Text::IntensityDetectGreen},
                    {IDC_DETECT_BLUE, Text::IntensityDetectBlue}});
    // Added in the order of the constants, because InitChannelControls selects by position with
    // the same numbers that OnChannelsChanged compares as item data.
    m_channelList.AddItem(LoadDialogString(Text::IntensityDetectMaster), kMasterItem);
    m_channelList.AddItem(LoadDialogString(Text::IntensityDetectColorChannels), kColorChannelsItem);
}

bool CMVIntensityDetectDlg::OnInitDialog()
{
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    ShowRegionUnlessPaletteImage();
    for (CMVSliderEdit* end : {&m_low, &m_high})
    {
        end->Init();
        end->Slider().SetTic(0);
    }
    InitChannelControls();
    // The palettes are derived from the image, so without one the buttons get neither a palette
    // nor the stored colors here.
    if (Source())
        InitColorButtons(*Source());
    FinishInitDialog();
    return true;
}

void CMVIntensityDetectDlg::InitChannelControls()
{
    for (const ChannelBox& box : kChannelBoxes)
        CheckDlgButton(m_hWnd, box.id, m_channel & box.channel ? BST_CHECKED : BST_UNCHECKED);
    m_channelList.SetCurSel(m_channel == IDB_CHANNEL_MASTER ? kMasterItem : kColorChannelsItem);
    EnableColorControls(m_channel != IDB_CHANNEL_MASTER);
}

void CMVIntensityDetectDlg::InitColorButtons(const BitmapRecord& image)
{
    const CClientDC screen(nullptr);
    const CPalette preferred = CreateImagePalette(image, screen);
    // Made only when the image has no palette of its own to offer, so at most one of the two is
    // set.
    const CPalette other(preferred ? nullptr : CreatePaintPalette(screen, &image));

    // A palette makes a button snap and report the color it has so far, which would replace the caller's.
    const COLORREF inColor = m_inColor;
    // OnColorChanged writes a reported color straight into m_inColor or m_outColor, so both have
    // to be copied before the first SetPalette call.
    const COLORREF outColor = m_outColor;
    m_inButton.SetPalette(preferred, other);
    m_outButton.SetPalette(preferred, other);
    m_inButton.SetColor(inColor);
    m_outButton.SetColor(outColor);
}

// Disabling only stops input: ApplyEffect and ApplyToHostImage pass both colors for the master
// channel too.
void CMVIntensityDetectDlg::EnableColorControls(bool enable)
{
    for (const int id : {IDC_DETECT_COLOR_GROUP, IDC_DETECT_IN_LABEL, IDC_DETECT_OUT_LABEL, IDC_DETECT_RED,
                         IDC_DETECT_GREEN, IDC_DETECT_BLUE})
        Item(id).Enable(enable);
    m_inButton.EnableButton(enable);
    m_outButton.EnableButton(enable);
}

void CMVIntensityDetectDlg::OnChannelsChanged()
{
    const bool byColor = m_channelList.GetSelectedData() == kColorChannelsItem;
    // The mask is rebuilt from nothing. With the list on the color channels and red and blue
    // ticked, it becomes the master value with those two or-ed in; with no box ticked it stays the
    // master channel, though the color controls remain enabled. Choosing the master item does not
    // clear the ticks, so they count again when the user goes back.
    m_channel = IDB_CHANNEL_MASTER;
    for (const ChannelBox& box : kChannelBoxes)
    {
        if (byColor && IsDlgButtonChecked(m_hWnd, box.id))
            m_channel |= box.channel;
    }
    EnableColorControls(byColor);
    RequestPreviewUpdate();
}

void CMVIntensityDetectDlg::OnColorChanged(const CMVColorPickerCtrl& button, COLORREF& color)
{
    // exchange stores the new color and returns the old one, so a button that reports the color it
    // already had causes no new preview. The reference selects which of the two members is
    // updated.
    if (std::exchange(color, button.GetColor()) != button.GetColor())
        RequestPreviewUpdate();
}

bool CMVIntensityDetectDlg::ApplyEffect(CMVBitmap& bitmap)
{
    return bitmap.IntensityDetect(m_low.GetValue(), m_high.GetValue(), m_inColor, m_outColor, m_channel);
}

int CMVIntensityDetectDlg::ApplyToHostImage(BitmapRecord& image)
{
    // Takes the same values in the same order as ApplyEffect; an argument added to one belongs in
    // the other, or the result would differ from the preview.
    return DetectIntensity(&image, m_low.GetValue(), m_high.GetValue(), m_inColor, m_outColor, m_channel);
}
