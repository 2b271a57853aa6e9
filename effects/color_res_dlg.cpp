#include "effects/color_res_dlg.h"

#include "color/palette/palette_files.h"
#include "resources/dialogs/color_res_ids.h"
#include "resources/framework_ids.h"

namespace {

constexpr PreviewDialogTraits kTraits{
    .templateId = IDD_COLOR_RES,
    .from = DlgFromId::ColorRes,
    .beforeLabel = IDC_COLOR_RES_BEFORE,
    .afterLabel = IDC_COLOR_RES_AFTER,
    .tools = {COLORRES_SHOW_TOOL_ONSCREEN, COLORRES_SHOW_TOOL_SHOWEFFECT, COLORRES_SHOW_TOOL_RESET},
};

constexpr PaletteReaderTraits kPaletteReader{
    .badFile = Text::ColorResBadFile,
    .badFileCaption = Text::ColorResFileErrorCaption,
    .errorCaption = Text::ColorResFileErrorCaption,
    .icon = MB_ICONSTOP,
    .needsColors = true,
};

constexpr ColorResChoices kDefaults;

// Shows the entries and selects the one with that value, if there is one.
void FillList(const CComboBox& list, const ColorResEntries& entries, int value)
{
    list.Send(CB_RESETCONTENT);
    for (const ColorResEntry& entry : entries)
        list.AddItem(LoadDialogString(entry.text), entry.value);
    list.SetCurSel(list.FindData(value));
}

// Brings the list up to date and returns the value to go on with: a list that loses an entry, or is filled for the
// first time, starts over at its top.
int RefreshList(const CComboBox& list, const ColorResEntries& entries, int value, int valueWhenEmpty)
{
    if (list.GetCount() == 0 || std::ssize(entries) < list.GetCount())
        value = entries.empty() ? valueWhenEmpty : entries.front().value;
    FillList(list, entries, value);
    return value;
}

// One pixel a colour, in a row.
bool PaintColors(CMVBitmap& picture, const PaletteColors& colors)
{
    if (!picture.Create(24, std::ssize(colors), 1, kOrderBgr, 0))
        return false;
    for (int column = 0; column < std::ssize(colors); ++column)
    {
        if (!picture.SetPixel(0, column, WithoutFourthByte(colors[column])))
            return false;
    }
    return true;
}

} // namespace

CMVColorResDlg::CMVColorResDlg(BitmapRecord* image, CWnd* parent) : CMVPreviewDialog(kTraits, image, parent)
{
    const auto mapList = [this](int id, const CComboBox& list, int& choice) {
        MapCommand(id, CBN_SELCHANGE, [this, &list, &choice] { Choose(choice, list); });
    };
    mapList(IDC_COLOR_RES_DITHER, m_ditherList, m_choices.dither);
    mapList(IDC_COLOR_RES_PALETTE, m_paletteList, m_choices.palette);
    mapList(IDC_COLOR_RES_ORDER, m_orderList, m_choices.order);
    MapCommand(IDC_COLOR_RES_DEPTH, CBN_SELCHANGE, [this] { OnBitsPerPixelChange(); });
    MapCommand(IDC_COLOR_RES_OPEN, [this] { OnOpenPaletteFile(); });
}

int CMVColorResDlg::SetParams(const ColorResDlgParams* params)
{
    const bool takeImageDepth = !IsKnownDepth(params->bitsPerPixel) && Source() && Source()->HoldsImage();
    m_choices.bitsPerPixel = takeImageDepth ? Source()->bitsPerPixel : params->bitsPerPixel;
    m_shownChoices = params->shownChoices;
    return SetCommonParams(*params);
}

int CMVColorResDlg::GetParams(ColorResDlgParams* params)
{
    m_resultPalette = BuildResultPalette();
    params->bitsPerPixel = m_choices.bitsPerPixel;
    params->conversionFlags = m_choices.ReportedFlags();
    params->palette = m_resultPalette;
    return GetCommonParams(*params);
}

// Setting up

void CMVColorResDlg::DoDataExchange()
{
    Bind(IDC_COLOR_RES_DEPTH, m_depthList);
    Bind(IDC_COLOR_RES_DITHER, m_ditherList);
    Bind(IDC_COLOR_RES_PALETTE, m_paletteList);
    Bind(IDC_COLOR_RES_ORDER, m_orderList);
}

void CMVColorResDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::ColorResCaption,
                   {{IDC_COLOR_RES_DEPTH_LABEL, Text::ColorResDepthLabel},
                    {IDC_COLOR_RES_DITHER_LABEL, Text::ColorResDitherLabel},
                    {IDC_COLOR_RES_PALETTE_LABEL, Text::ColorResPaletteLabel},
                    {IDC_COLOR_RES_ORDER_LABEL, Text::ColorResOrderLabel},
                    {IDC_COLOR_RES_OPEN, Text::ColorResOpenPalette}});
}

bool CMVColorResDlg::OnInitDialog()
{
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    FillList(m_depthList, DepthEntries(m_shownChoices), m_choices.bitsPerPixel);
    m_choices.dither = RefreshList(m_ditherList, DitherEntries(m_shownChoices), m_choices.dither, kDefaults.dither);
    UpdateControlsByDepth();
    FinishInitDialog();
    SetPaintOptions(kShowWholeImage);
    return true;
}

void CMVColorResDlg::UpdateControlsByFlags()
{
    CMVPreviewDialog::UpdateControlsByFlags();
    Item(IDC_COLOR_RES_OPEN).Show(HasFlag(COLORRES_SHOW_OPENPALFILE));
    if (IsPaletteDisplay())
        ArrangeViewersForPaletteDisplay();
}

// Such a display cannot show two images with their own palettes, so the preview gets the room and the colours. The
// source pane is hidden rather than covered, so that neither the eye nor the keyboard finds it, and keeps the preview's
// size, since the preview follows its scroll position.
void CMVColorResDlg::ArrangeViewersForPaletteDisplay()
{
    CRect common = SourceViewer().RectInParent().Union(PreviewViewer().RectInParent());
    common.bottom = Item(IDC_COLOR_RES_AFTER).RectInParent().bottom;
    SourceViewer().Move(common);
    PreviewViewer().Move(common);
    PreviewViewer().SetBackgroundPalette(false);
    for (const int hidden : {IDC_SOURCE_VIEWER, IDC_COLOR_RES_BEFORE, IDC_COLOR_RES_AFTER})
        Item(hidden).Show(false);
}

void CMVColorResDlg::UpdateControlsByDepth()
{
    m_choices.palette = RefreshList(m_paletteList, CurrentPaletteEntries(), m_choices.palette, kDefaults.palette);
    m_choices.order = RefreshList(m_orderList, OrderEntries(m_shownChoices, m_choices.bitsPerPixel), m_choices.order,
                                  kDefaults.order);

    for (const int id : {IDC_COLOR_RES_DITHER, IDC_COLOR_RES_PALETTE, IDC_COLOR_RES_OPEN})
        EnableItem(id, m_choices.HasPalette());
    EnableItem(IDC_COLOR_RES_ORDER, !m_choices.HasPalette());
    for (const int id : {IDC_COLOR_RES_ORDER, IDC_COLOR_RES_ORDER_LABEL})
        Item(id).Show(HasFlag(COLORRES_SHOW_ORDER) && !m_choices.IsAlwaysGray());
}

ColorResEntries CMVColorResDlg::CurrentPaletteEntries() const
{
    return PaletteEntries(m_shownChoices, m_choices.bitsPerPixel, !m_fileColors.empty());
}

// The user's choices

void CMVColorResDlg::Choose(int& choice, const CComboBox& list)
{
    if (list.GetCurSel() == CB_ERR || list.GetSelectedData() == choice)
        return;
    choice = list.GetSelectedData();
    RequestPreviewUpdate();
}

void CMVColorResDlg::OnBitsPerPixelChange()
{
    Choose(m_choices.bitsPerPixel, m_depthList);
    UpdateControlsByDepth();
}

void CMVColorResDlg::OnOpenPaletteFile()
{
    const auto path = ChoosePaletteFileToOpen(*this, Text::ColorResOpenFilter);
    auto colors = path ? ReadPaletteFile(*this, *path, kPaletteReader) : std::nullopt;
    if (!colors)
        return;
    m_fileColors = std::move(*colors);
    m_previewPalette.reset();
    m_choices.palette = kChoiceFile;
    FillList(m_paletteList, CurrentPaletteEntries(), kChoiceFile);
    RequestPreviewUpdate();
}

// The conversion

PaletteColors CMVColorResDlg::SuppliedColors() const
{
    if (!m_choices.SuppliesPalette())
        return {};
    const auto builtin = m_choices.BuiltinPalette();
    return builtin ? GetBuiltinPalette(*builtin) : m_fileColors;
}

// Every conversion has a palette of its own, which a choice made while it runs cannot take away.
CPalette CMVColorResDlg::BuildSuppliedPalette() const
{
    const PaletteColors colors = SuppliedColors();
    return colors.empty() ? CPalette() : CPalette(colors);
}

int CMVColorResDlg::SuppliedEntryCount() const
{
    return m_choices.SuppliesPalette() && m_choices.palette == kChoiceFile ? std::ssize(m_fileColors) : 0;
}

// The host takes the image's own palette. A supplied palette larger than the depth lends the conversion only the
// colours that serve the picture best, so those are the ones to hand back: from the host's image when OK converted
// it, else from the preview of the same choices, else from a conversion of a copy. Without an image, the supplied
// colours themselves are the picture.
CPalette CMVColorResDlg::BuildResultPalette() const
{
    const PaletteColors colors = SuppliedColors();
    const int bits = m_choices.bitsPerPixel;
    if (colors.empty() || bits < 1 || std::ssize(colors) <= 1 << bits)
        return BuildSuppliedPalette();
    if (m_convertedHostImage)
        return CPalette(CreateBitmapPalette(Source()));
    if (m_previewPalette && m_previewPalette->choices == m_choices)
        return CPalette(m_previewPalette->colors);

    CMVBitmap picture;
    const bool hasPicture = Source() ? picture.Copy(Source()) : PaintColors(picture, colors);
    if (!hasPicture ||
        !picture.ColorRes(bits, m_choices.ConversionFlags(), BuildSuppliedPalette(), SuppliedEntryCount()))
        return {};
    return CPalette(CreateBitmapPalette(picture.Record()));
}

bool CMVColorResDlg::ApplyEffect(CMVBitmap& bitmap)
{
    // The choices may change while the conversion runs.
    const ColorResChoices choices = m_choices;
    if (!bitmap.ColorRes(choices.bitsPerPixel, choices.ConversionFlags(), BuildSuppliedPalette(), SuppliedEntryCount()))
        return false;
    m_previewPalette = {choices, GetPaletteColors(CPalette(CreateBitmapPalette(bitmap.Record())).Get())};
    return true;
}

int CMVColorResDlg::ApplyToHostImage(BitmapRecord& image)
{
    const int result =
        ConvertColorResolution(&image, &image, kBitmapRecordSize, m_choices.bitsPerPixel, m_choices.ConversionFlags(),
                               nullptr, BuildSuppliedPalette(), SuppliedEntryCount(), nullptr, nullptr);
    m_convertedHostImage = result == kSuccess;
    return result;
}
