/*
 * Turns the dialog's settings into a color lookup table and shows its effect on the image.
 * SetParams checks and stores the caller's record, OnInitDialog brings the controls in line with
 * it, and GetParams hands the settings back with the result of the last step. In between, a
 * changed setting is stored first and then goes through OnTableChanged, which refills the caller's
 * table, redraws the slider and requests a preview. The preview and the final change to the host's
 * image share ApplyTable, so both use the same table and bits.
 */
#include "effects/window_level_dlg.h"

#include "framework/layout.h"
#include "resources/dialogs/window_level_ids.h"

namespace {

constexpr int kMaxFactor = 1000;
// Upper limit for the bits that can be selected. An image with 24 bits per pixel is still held to
// 16, one with 12 to its own 12.
constexpr int kMaxLevelBits = 16;

// A logarithmic curve takes factors from 0 to 1000, the other kinds from -1000 to 1000. A factor
// of -200 therefore fits an exponential curve but not a logarithmic one.
int MinFactor(unsigned curveKind)
{
    return curveKind == kLevelsLogarithmic ? 0 : -kMaxFactor;
}

bool FactorFits(int factor, unsigned curveKind)
{
    return factor >= MinFactor(curveKind) && factor <= kMaxFactor;
}

} // namespace

// The preview's callback uses the table and other members of this object. m_preview is declared
// last in the class and so is destroyed first, while those members still exist.
CMVWindowLevelDlg::CMVWindowLevelDlg(CWnd* parent)
    : CMVBaseDialog(IDD_WINDOW_LEVEL, parent, DlgFromId::WindowLevel), m_factorBox(0, kMaxFactor, 0),
      m_preview(*this, [this](CMVBitmap& copy) { return ApplyEffect(copy); })
{
    MapCommand(IDC_LEVEL_CURVE_KIND, CBN_SELCHANGE, [this] { OnCurveKindChanged(); });
    // Naming the type keeps Value from being deduced from both arguments, which would not compile
    // if the list's data had another type than m_range.
    MapCommand(IDC_LEVEL_RANGE, CBN_SELCHANGE,
               [this] { ChangeSetting<unsigned>(m_range, m_rangeList.GetSelectedData()); });
    MapNotify(IDC_LEVEL_FACTOR, kValueComboChanged, [this] { ChangeSetting(m_factor, m_factorBox.GetValue()); });
    MapNotify(IDC_LEVEL_START_COLOR, kColorPickerChanged,
              [this] { ChangeSetting(m_startColor, m_startColorButton.GetColor()); });
    MapNotify(IDC_LEVEL_END_COLOR, kColorPickerChanged,
              [this] { ChangeSetting(m_endColor, m_endColorButton.GetColor()); });

    MapNotify(IDC_LEVEL_SLIDER, kMarkersChanged, [this] { OnLevelsChanged(); });
    MapCommand(IDC_LEVEL_CENTER, EN_CHANGE, [this] { OnCenterChanged(); });
    MapCommand(IDC_LEVEL_WIDTH, EN_CHANGE, [this] { OnWidthChanged(); });
    // While the user types, a center that is not valid is merely ignored, since it may be half
    // written. Leaving the edit is the moment when a valid number is put back.
    MapNotify(IDC_LEVEL_CENTER, kEditFocusLost, [this] { OnCenterKillFocus(); });
    MapNotify(IDC_LEVEL_WIDTH, kEditFocusLost, [this] { OnWidthKillFocus(); });
    MapNotify(IDC_LEVEL_VIEWER, kViewerPanned,
              [this](NMHDR& header) { OnViewerRightPress(ImageViewerNotify::From(header)); });
    MapNotify(IDC_LEVEL_VIEWER, kViewerPointer,
              [this](NMHDR& header) { OnViewerPointer(ImageViewerNotify::From(header)); });

    MapCommand(ID_LEVEL_ZOOM_NORMAL, [this] { m_preview.OnZoomCommand(false); });
    MapCommand(ID_LEVEL_ZOOM_TO_FIT, [this] { m_preview.OnZoomCommand(true); });
    // A tooltip asks for its text with the ANSI or the Unicode code, depending on the window it
    // notifies, so both are mapped.
    for (const UINT code : {TTN_NEEDTEXTA, TTN_NEEDTEXTW})
        MapNotify(kAnyId, code, [this](NMHDR& request) { m_preview.OnToolTipText(request); });
}

// Parameters

int CMVWindowLevelDlg::SetParams(WindowLevelDlgParams* params)
{
    m_curveKind = params->levelFlags & kLevelsCurveMask;
    m_range = params->levelFlags & kLevelsRangeMask;
    // The test by range relies on the curve kinds being consecutive, with linear the lowest and
    // sigmoid the highest.
    if (m_curveKind < kLevelsLinear || m_curveKind > kLevelsSigmoid ||
        (m_range != kLevelsInside && m_range != kLevelsOutside))
        return kErrorInvalidParameter;
    if (!params->table || params->tableSize <= 0)
        return kErrorInvalidParameter;
    // Has to be stored before TakeImage, which uses HasFlag to decide whether to keep the image.
    m_flags = params->flags;
    const std::optional<LevelRange> levels = TakeImage(*params);
    if (!levels)
        return kErrorInvalidParameter;

    // A view of the caller's buffer and not a copy, so that buffer has to stay valid as long as
    // the dialog can refill it.
    m_table = {params->table, static_cast<size_t>(params->tableSize)};
    // A linear curve starts with factor 0, and so does a factor that its kind does not accept,
    // such as -200 with a logarithmic curve.
    m_factor = !IsLinear() && FactorFits(params->factor, m_curveKind) ? params->factor : 0;
    m_startColor = params->startColor;
    m_endColor = params->endColor;
    m_fitMode = params->zoomToFit;
    m_window = LevelWindow(*levels, params->low, params->high);
    params->low = m_window.Low();
    params->high = m_window.High();
    return kSuccess;
}

// The levels that the image can have; nothing when the record's bits are not among its own.
std::optional<LevelRange> CMVWindowLevelDlg::TakeImage(const WindowLevelDlgParams& params)
{
    const bool hasImage = CMVBitmap::IsValidRecord(params.image);
    m_bits = {params.lowBit, params.highBit};
    if (!m_bits.FitsIn(hasImage ? std::min(params.image->bitsPerPixel, kMaxLevelBits) : kMaxLevelBits))
        return std::nullopt;
    // Without an image the range comes from the table size alone, and m_image stays null.
    if (!hasImage)
        return StandByLevelRange(params.tableSize);
    // HasFlag is true when at least one of the combined bits is set. With neither, the image still
    // determines the level range below but is not kept.
    if (HasFlag(WINDOWLEVEL_AUTOPROCESS | WINDOWLEVEL_SHOW_PREVIEW))
        m_image = params.image;
    m_signed = params.image->IsSigned();
    return LevelRangeOf(m_bits, m_signed, params.tableSize);
}

int CMVWindowLevelDlg::GetParams(WindowLevelDlgParams* params) const
{
    params->zoomToFit = m_fitMode;
    params->low = m_window.Low();
    params->high = m_window.High();
    params->startColor = m_startColor;
    params->endColor = m_endColor;
    params->factor = m_factor;
    // Joins the two parts that SetParams separated. The field is assigned as a whole, so other
    // bits that the caller had in it are not kept.
    params->levelFlags = m_curveKind | m_range;
    // Stays kSuccess unless OK ran ApplyTable on the host's image and got another code.
    return m_applyResult;
}

// Setting up

void CMVWindowLevelDlg::DoDataExchange()
{
    Bind(IDC_LEVEL_CURVE_KIND, m_curveKindList);
    Bind(IDC_LEVEL_RANGE, m_rangeList);
    Bind(IDC_LEVEL_FACTOR, m_factorBox);
    Bind(IDC_LEVEL_CENTER, m_centerEdit);
    Bind(IDC_LEVEL_WIDTH, m_widthEdit);
    Bind(IDC_LEVEL_START_COLOR, m_startColorButton);
    Bind(IDC_LEVEL_END_COLOR, m_endColorButton);
    Bind(IDC_LEVEL_SLIDER, m_slider);
}

void CMVWindowLevelDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::WindowLevelCaption,
                   {{IDC_LEVEL_RANGE_LABEL, Text::WindowLevelRange},
                    {IDC_LEVEL_COLORS_GROUP, Text::WindowLevelColors},
                    {IDC_LEVEL_START_COLOR_LABEL, Text::WindowLevelStartColor},
                    {IDC_LEVEL_END_COLOR_LABEL, Text::WindowLevelEndColor},
                    {IDC_LEVEL_CURVE_GROUP, Text::WindowLevelCurve},
                    {IDC_LEVEL_CURVE_KIND_LABEL, Text::WindowLevelCurveKind},
                    {IDC_LEVEL_FACTOR_LABEL, Text::WindowLevelFactor},
                    {IDC_LEVEL_LOW_LABEL, Text::WindowLevelLow},
                    {IDC_LEVEL_HIGH_LABEL, Text::WindowLevelHigh},
                    {IDC_LEVEL_WINDOW_GROUP, Text::WindowLevelWindow},
                    {IDC_LEVEL_CENTER_LABEL, Text::WindowLevelCenter},
                    {IDC_LEVEL_WIDTH_LABEL, Text::WindowLevelWidth}});
    // Each item carries its flag as data. Selection and lookup go by that flag, so the items can
    // be reordered without touching the handlers.
    m_rangeList.AddItem(LoadDialogString(Text::WindowLevelInside), kLevelsInside);
    m_rangeList.AddItem(LoadDialogString(Text::WindowLevelOutside), kLevelsOutside);
    m_curveKindList.AddItem(LoadDialogString(Text::WindowLevelLinear), kLevelsLinear);
    m_curveKindList.AddItem(LoadDialogString(Text::WindowLevelExponential), kLevelsExponential);
    m_curveKindList.AddItem(LoadDialogString(Text::WindowLevelLogarithmic), kLevelsLogarithmic);
    m_curveKindList.AddItem(LoadDialogString(Text::WindowLevelSigmoid), kLevelsSigmoid);
}

bool CMVWindowLevelDlg::OnInitDialog()
{
    CMVBaseDialog::OnInitDialog();
    // The base class may already have ended the dialog, in which case no control is set up.
    if (HasEnded())
        return false;
    if (!m_preview.Create(m_image))
    {
        EndDialog(IDCANCEL);
        return false;
    }
    // Gives m_ramp its size and fills the table for the first time. It has to come before anything
    // that calls FillLut, which writes into m_ramp without growing it.
    InitLevelControls();
    m_curveKindList.SetCurSel(m_curveKindList.FindData(m_curveKind));
    m_rangeList.SetCurSel(m_rangeList.FindData(m_range));
    UpdateCurveControls();
    m_startColorButton.SetColor(m_startColor);
    m_endColorButton.SetColor(m_endColor);

    UpdateControlsByFlags();
    m_preview.SelectZoom(m_fitMode);
    FitDialogToControls(*this);
    if (!GetHelpCallback())
        ArrangeOkCancel(*this, ButtonLayout::Column);
    CenterWindow();
    return true;
}

void CMVWindowLevelDlg::UpdateControlsByFlags()
{
    m_preview.EnablePreview(HasFlag(WINDOWLEVEL_SHOW_PREVIEW));
    Item(IDC_LEVEL_RANGE_LABEL).Show(HasFlag(WINDOWLEVEL_SHOW_RANGE));
    m_rangeList.Show(HasFlag(WINDOWLEVEL_SHOW_RANGE));
    ShowHelpControls(HasFlag(WINDOWLEVEL_SHOW_CONTEXTHELP));
}

// A linear curve is set by center and width, any other by its factor.
void CMVWindowLevelDlg::UpdateCurveControls()
{
    m_centerEdit.Enable(IsLinear());
    m_widthEdit.Enable(IsLinear());
    m_factorBox.Enable(!IsLinear());
    ShowCenterAndWidth();
    if (IsLinear())
        return;
    // Runs after a change of kind too: going from exponential at -300 to logarithmic resets the
    // factor to 0 before the box gets its new range. A linear curve returns earlier and leaves
    // m_factor alone, so the value is still there when the user switches back.
    if (!FactorFits(m_factor, m_curveKind))
        m_factor = 0;
    m_factorBox.SetRange(MinFactor(m_curveKind), kMaxFactor);
    m_factorBox.SetValueMuted(m_factor);
}

// Messages and closing

LRESULT CMVWindowLevelDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CMVWindowLevelPreview::kUpdateMessage)
    {
        m_preview.OnUpdateMessage();
        return 0;
    }
    // A nonzero wParam means that the window is being shown, not hidden. The message still goes on
    // to the base class.
    if (message == WM_SHOWWINDOW && wParam)
        m_preview.RequestPreviewUpdate();
    return CMVBaseDialog::WindowProc(message, wParam, lParam);
}

bool CMVWindowLevelDlg::PreTranslateMessage(MSG& message)
{
    // Two calls, because one call with both bits combined would accept either of them.
    const bool hotkey = HasFlag(WINDOWLEVEL_SHOW_PREVIEW) && HasFlag(WINDOWLEVEL_SHOW_TOOL_ZOOMLEVEL);
    // Acting on the release makes a held key switch once, since auto-repeat sends only key-down
    // messages.
    if (hotkey && message.message == WM_KEYUP && message.wParam == VK_F6)
    {
        m_fitMode = !m_preview.IsZoomedToFit();
        m_preview.SelectZoom(m_fitMode);
    }
    return CMVBaseDialog::PreTranslateMessage(message);
}

void CMVWindowLevelDlg::OnOK()
{
    if (HasEnded() || !m_preview.PrepareClose(IDOK))
        return;
    if (HasFlag(WINDOWLEVEL_AUTOPROCESS))
    {
        // The preview lets go of the image before the table is applied to it permanently. A
        // failure does not keep the dialog open: the code is stored for GetParams, and the dialog
        // still ends with IDOK.
        m_preview.ReleaseImage();
        m_applyResult = ApplyTable(m_image, true);
    }
    SetSystemCursorShape(IDC_ARROW);
    EndDialog(IDOK);
}

void CMVWindowLevelDlg::OnCancel()
{
    // Nothing is restored here, so the caller's table keeps the colors of the last FillLut.
    if (m_preview.PrepareClose(IDCANCEL))
        EndDialog(IDCANCEL);
}

// The table

void CMVWindowLevelDlg::FillLut()
{
    // The sign flag is added only for this call and is not part of what GetParams returns.
    FillWindowLevelLut(m_table.data(), static_cast<int>(m_table.size()), m_startColor, m_endColor, m_window.Low(),
                       m_window.High(), m_bits.low, m_bits.high, m_window.Range().lowest, m_window.Range().highest,
                       m_factor, m_curveKind | m_range | (m_signed ? kLevelsSigned : 0u));
    // COLORREF holds red in its lowest byte while RGBQUAD starts with blue, so RGB(255, 128, 0)
    // becomes {0, 128, 255, 0}. The ramp needs at least as many entries as the table, and the
    // slider was given its address, so it must not be resized here.
    std::ranges::transform(m_table, m_ramp.begin(), [](COLORREF color) {
        return RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
    });
}

void CMVWindowLevelDlg::OnTableChanged()
{
    FillLut();
    m_slider.RedrawNow(false);
    m_preview.RequestPreviewUpdate();
}

int CMVWindowLevelDlg::ApplyTable(BitmapRecord* image, bool permanent) const
{
    return ApplyWindowLevel(image, m_bits.low, m_bits.high, m_table.data(), static_cast<int>(m_table.size()),
                            permanent);
}

bool CMVWindowLevelDlg::ApplyEffect(CMVBitmap& bitmap) const
{
    // Not permanent, as this serves the preview's copy. A result other than kSuccess is reduced to
    // false.
    return ApplyTable(bitmap.Record(), false) == kSuccess;
}

template <class Value>
void CMVWindowLevelDlg::ChangeSetting(Value& setting, Value value)
{
    // std::exchange stores the new value and returns the old one, so OnTableChanged already works
    // with the new setting. Going from 100 to 100 does nothing; going from 100 to 150 refills the
    // table.
    if (std::exchange(setting, value) != value)
        OnTableChanged();
}

void CMVWindowLevelDlg::OnCurveKindChanged()
{
    const unsigned kind = m_curveKindList.GetSelectedData();
    // ChangeSetting would refill the table at once. Here UpdateCurveControls has to run in
    // between, because it may reset the factor that FillLut reads.
    if (std::exchange(m_curveKind, kind) == kind)
        return;
    UpdateCurveControls();
    OnTableChanged();
}
