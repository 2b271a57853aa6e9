/*
 * Describes a four-channel curve dialog to CMVRemapDlg and connects its tables to the intensity
 * remapping of the bitmap class and of the library. The channel number ties the parts together: it
 * is checked on the way in, chooses the table to apply, goes to the remapping call beside that
 * table, and is handed back to the caller at the end. The base class owns the tables and the
 * common parameters, so the methods here mostly select from them.
 */
#include "effects/remap_intensity_dlg.h"

#include "resources/dialogs/remap_ids.h"

namespace {

// By the library's channel numbers.
constexpr RemapTraits::Channel kChannels[] = {
    {Text::RemapIntensityMaster},
    {Text::RemapIntensityRed, RGB(255, 0, 0)},
    {Text::RemapIntensityGreen, RGB(0, 255, 0)},
    {Text::RemapIntensityBlue, RGB(0, 0, 255)},
};

// Designated initializers have to keep the order in which RemapTraits declares its members, or
// this does not compile. The record is a namespace-scope constant, so it outlives any dialog built
// from it.
constexpr RemapTraits kRemapIntensity{
    .dialog = {IDD_REMAP_INTENSITY, DlgFromId::RemapIntensity, IDC_REMAP_INTENSITY_BEFORE, IDC_REMAP_INTENSITY_AFTER},
    .caption = Text::RemapIntensityCaption,
    .labels = {{
        {IDC_REMAP_INTENSITY_CURVES_GROUP, Text::RemapIntensityCurves},
        {IDC_REMAP_INTENSITY_CHANNEL_LABEL, Text::RemapIntensityChannel},
        {IDC_REMAP_INTENSITY_MODE_LABEL, Text::RemapIntensityCurveMode},
        {IDC_REMAP_INTENSITY_FACTOR_LABEL, Text::RemapIntensityFactor},
        {IDC_REMAP_INTENSITY_FLIP_GROUP, Text::RemapIntensityFlip},
    }},
    .curve = IDC_REMAP_INTENSITY_CURVE,
    .channelList = IDC_REMAP_INTENSITY_CHANNEL,
    .modeList = IDC_REMAP_INTENSITY_MODE,
    .factor = IDC_REMAP_INTENSITY_FACTOR,
    .pointerX = IDC_REMAP_INTENSITY_POINTER_X,
    .pointerY = IDC_REMAP_INTENSITY_POINTER_Y,
    .reset = {IDC_REMAP_INTENSITY_RESET, Text::RemapIntensityReset},
    .resetAll = {IDC_REMAP_INTENSITY_RESET_ALL, Text::RemapIntensityResetAll},
    .load = {IDC_REMAP_INTENSITY_LOAD, Text::RemapIntensityLoad},
    .save = {IDC_REMAP_INTENSITY_SAVE, Text::RemapIntensitySave},
    .flips = {{
        {IDC_REMAP_INTENSITY_FLIP_BOTH, IDB_REMAP_INTENSITY_FLIP_BOTH, Text::RemapIntensityFlipBothTip,
         CurveFlip::Both},
        {IDC_REMAP_INTENSITY_FLIP_UPSIDE_DOWN, IDB_REMAP_INTENSITY_FLIP_UPSIDE_DOWN,
         Text::RemapIntensityFlipUpsideDownTip, CurveFlip::UpsideDown},
        {IDC_REMAP_INTENSITY_FLIP_LEFT_TO_RIGHT, IDB_REMAP_INTENSITY_FLIP_LEFT_TO_RIGHT,
         Text::RemapIntensityFlipLeftToRightTip, CurveFlip::LeftToRight},
    }},
    .channels = kChannels,
    .modeNames = {Text::RemapIntensitySmooth, Text::RemapIntensitySegments, Text::RemapIntensityExponential,
                  Text::RemapIntensityLogarithmic},
    .modeImages = IDB_REMAP_INTENSITY_MODES,
    .file = {kIntensityCurveFile, L"vri", Text::RemapIntensityLoadFilter, Text::RemapIntensitySaveFilter,
             Text::RemapIntensityLoadError, Text::RemapIntensitySaveError, Text::RemapIntensityBadFile},
};

} // namespace

CMVRemapIntensityDlg::CMVRemapIntensityDlg(BitmapRecord* image, CWnd* parent)
    : CMVRemapDlg(kRemapIntensity, image, parent)
{
}

int CMVRemapIntensityDlg::SetParams(const RemapIntensityDlgParams* params)
{
    // Checked before anything is passed on, because the number later selects a table. With four
    // entries in kChannels, 0 to 3 are accepted, while -1 and 4 are refused.
    if (params->channel < 0 || params->channel >= std::ssize(kChannels))
        return kErrorInvalidParameter;
    SetFirstChannel(params->channel);
    return SetCommonParams(*params);
}

int CMVRemapIntensityDlg::GetParams(RemapIntensityDlgParams* params) const
{
    // The channel shown now, which need not be the one that SetParams received.
    params->channel = Channel();
    // The binding names the four tables in channel order and compiles only while the record holds
    // exactly four. A new channel needs a change here as well as in kChannels.
    auto& [master, red, green, blue] = params->tables;
    return GetRemapParams(*params, {&master, &red, &green, &blue});
}

bool CMVRemapIntensityDlg::OnInitDialog()
{
    if (!CMVRemapDlg::OnInitDialog())
        return false;
    FinishInitDialog();
    CenterWindow();
    return true;
}

bool CMVRemapIntensityDlg::Remap(CMVBitmap& bitmap)
{
    // The table and the channel number have to come from the same Channel(), or one channel's
    // curve would be applied to another. RemapHostImage makes the same choice for the host's
    // image.
    return bitmap.RemapIntensity(Table(Channel()).data(), TableSize(), Channel());
}

int CMVRemapIntensityDlg::RemapHostImage(BitmapRecord& image)
{
    return RemapIntensity(&image, Table(Channel()).data(), TableSize(), Channel());
}
