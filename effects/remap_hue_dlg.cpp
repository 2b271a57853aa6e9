/*
 * Sets up the curve dialog of CMVRemapDlg from a constant record of control ids and texts, and
 * adds a mask table picked with a two-marker slider. The tables are shared with the base class:
 * three hold the curves, and the fourth is refilled from the markers when they move. The same four
 * tables feed the preview, the host's image and the caller's parameter record. Setup has to go
 * from base class to slider to mask, since the mask is read off the slider.
 */
#include "effects/remap_hue_dlg.h"

#include "resources/dialogs/remap_ids.h"

namespace {

// The first three values index both kChannels and the curve tables, so the two orders have to
// agree. kMask comes after them as a table that has no entry in kChannels.
enum TableIndex
{
    kHue,
    kSaturation,
    kValue,
    kMask,
};

constexpr RemapTraits::Channel kChannels[] = {{Text::RemapHueHue}, {Text::RemapHueSaturation}, {Text::RemapHueValue}};

constexpr RemapTraits kRemapHue{
    .dialog = {IDD_REMAP_HUE, DlgFromId::RemapHue, IDC_REMAP_HUE_BEFORE, IDC_REMAP_HUE_AFTER},
    .caption = Text::RemapHueCaption,
    .labels = {{
        {IDC_REMAP_HUE_CURVES_GROUP, Text::RemapHueCurves},
        {IDC_REMAP_HUE_CHANNEL_LABEL, Text::RemapHueChannel},
        {IDC_REMAP_HUE_MODE_LABEL, Text::RemapHueCurveMode},
        {IDC_REMAP_HUE_FACTOR_LABEL, Text::RemapHueFactor},
        {IDC_REMAP_HUE_FLIP_GROUP, Text::RemapHueFlip},
    }},
    .curve = IDC_REMAP_HUE_CURVE,
    .channelList = IDC_REMAP_HUE_CHANNEL,
    .modeList = IDC_REMAP_HUE_MODE,
    .factor = IDC_REMAP_HUE_FACTOR,
    .pointerX = IDC_REMAP_HUE_POINTER_X,
    .pointerY = IDC_REMAP_HUE_POINTER_Y,
    .reset = {IDC_REMAP_HUE_RESET, Text::RemapHueReset},
    .resetAll = {IDC_REMAP_HUE_RESET_ALL, Text::RemapHueResetAll},
    .load = {IDC_REMAP_HUE_LOAD, Text::RemapHueLoad},
    .save = {IDC_REMAP_HUE_SAVE, Text::RemapHueSave},
    .flips = {{
        {IDC_REMAP_HUE_FLIP_BOTH, IDB_REMAP_HUE_FLIP_BOTH, Text::RemapHueFlipBothTip, CurveFlip::Both},
        {IDC_REMAP_HUE_FLIP_UPSIDE_DOWN, IDB_REMAP_HUE_FLIP_UPSIDE_DOWN, Text::RemapHueFlipUpsideDownTip,
         CurveFlip::UpsideDown},
        {IDC_REMAP_HUE_FLIP_LEFT_TO_RIGHT, IDB_REMAP_HUE_FLIP_LEFT_TO_RIGHT, Text::RemapHueFlipLeftToRightTip,
         CurveFlip::LeftToRight},
    }},
    .channels = kChannels,
    .modeNames = {Text::RemapHueSmooth, Text::RemapHueSegments, Text::RemapHueExponential, Text::RemapHueLogarithmic},
    .modeImages = IDB_REMAP_HUE_MODES,
    .file = {kHueCurveFile, L"vrh", Text::RemapHueLoadFilter, Text::RemapHueSaveFilter, Text::RemapHueLoadError,
             Text::RemapHueSaveError, Text::RemapHueBadFile},
};

constexpr int kTickFrequency = 10;
constexpr int kMaskStyle = kMarkerDefaultStyle | kMarkerIntegerLabels | kMarkerTicks;
constexpr COLORREF kMaskColors[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};

} // namespace

CMVRemapHueDlg::CMVRemapHueDlg(BitmapRecord* image, CWnd* parent) : CMVRemapDlg(kRemapHue, image, parent)
{
    // The mask is rebuilt before the preview is requested, because Remap reads the table and not
    // the slider.
    MapNotify(IDC_REMAP_HUE_MASK, kMarkersChanged, [this] {
        BuildMaskTable();
        RequestPreviewUpdate();
    });
}

int CMVRemapHueDlg::GetParams(RemapHueDlgParams* params) const
{
    return GetRemapParams(*params,
                          {&params->hueTable, &params->saturationTable, &params->valueTable, &params->maskTable});
}

void CMVRemapHueDlg::DoDataExchange()
{
    CMVRemapDlg::DoDataExchange();
    Bind(IDC_REMAP_HUE_MASK, m_maskSlider);
}

void CMVRemapHueDlg::LoadTexts()
{
    CMVRemapDlg::LoadTexts();
    Item(IDC_REMAP_HUE_MASK_GROUP).SetText(LoadDialogString(Text::RemapHueMask));
}

bool CMVRemapHueDlg::OnInitDialog()
{
    if (!CMVRemapDlg::OnInitDialog())
        return false;
    // The markers start on the first and the last index: a table of 256 entries puts them at 0 and
    // 255.
    const double ends[] = {0, TableSize() - 1.0};
    m_maskSlider.Init(ends[0], ends[1], kTickFrequency, std::size(ends), ends, kMaskColors, kMaskStyle);
    // Needs the markers that Init has just placed. Without this call the mask would not follow the
    // slider until a marker is moved.
    BuildMaskTable();
    FinishInitDialog();
    CenterWindow();
    return true;
}

// The entry at the high marker is not part of the mask.
void CMVRemapHueDlg::BuildMaskTable()
{
    double markers[2]{};
    m_maskSlider.GetMarkerValues(markers);
    const int low = MarkerValueToInt(markers[0]);
    const int high = MarkerValueToInt(markers[1]);
    const std::span<int> mask = Table(kMask);
    // Each entry is written again, so none stays set from earlier markers. With markers at 40 and
    // 80, entries 40 to 79 become 1 and the rest 0; equal markers give an empty mask.
    for (int i = 0; i < TableSize(); ++i)
        mask[i] = i >= low && i < high;
}

bool CMVRemapHueDlg::Remap(CMVBitmap& bitmap)
{
    // The mask goes first although it is the last table in TableIndex. The pointers share one
    // type, so the compiler would not notice a swap.
    return bitmap.RemapHue(Table(kMask).data(), Table(kHue).data(), Table(kSaturation).data(), Table(kValue).data(),
                           TableSize());
}

int CMVRemapHueDlg::RemapHostImage(BitmapRecord& image)
{
    return RemapHue(&image, Table(kMask).data(), Table(kHue).data(), Table(kSaturation).data(), Table(kValue).data(),
                    TableSize());
}
