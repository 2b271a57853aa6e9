#include "effects/halftone_dlg.h"

#include "resources/dialogs/halftone_ids.h"
#include "toolkit/include/effect_constants.h"

namespace {

constexpr PreviewDialogTraits kTraits{
    .templateId = IDD_HALFTONE,
    .from = DlgFromId::Halftone,
    .beforeLabel = IDC_HALFTONE_BEFORE,
    .afterLabel = IDC_HALFTONE_AFTER,
};

// In hundredths of a degree; the box shows whole degrees.
constexpr CMVSliderEdit::Range kAngleRange{.minimum = -36000, .maximum = 36000, .textLimit = 5, .scale = 100};

constexpr int kMinDimension = 2;

// By HalftoneKind.
constexpr struct
{
    Text name;
    bool takesAngle;
    bool takesDimension;
} kTypes[] = {
    {Text::HalftonePrint, true, false},       {Text::HalftoneView, true, false},
    {Text::HalftoneRectangular, false, true}, {Text::HalftoneCircular, false, true},
    {Text::HalftoneElliptical, true, true},   {Text::HalftoneRandom, false, true},
    {Text::HalftoneLinear, true, true},       {Text::HalftoneUserDefined, false, true},
};

// Owns the list, not the images in it.
using HalftoneUserList = UniqueHandle<BitmapList, DestroyBitmapList>;

std::span<const int> Preselected(const HalftoneDlgParams& params)
{
    const bool readable = params.preselectedCount > 0 && params.preselectedCount <= INT_MAX / int{sizeof(int)} &&
                          AfxIsValidAddress(params.preselected, params.preselectedCount * sizeof(int), false);
    return readable ? std::span(params.preselected, params.preselectedCount) : std::span<const int>();
}

} // namespace

CMVHalftoneDlg::CMVHalftoneDlg(BitmapRecord* image, CWnd* parent)
    : CMVPreviewDialog(kTraits, image, parent), m_angle(kAngleRange, [this] { RequestPreviewUpdate(); }),
      m_dimensionBox(kMinDimension, kMaxHalftoneDimension, kMinDimension),
      m_userImages(*this, [this] { OnValuesChanged(); }), m_dimension(kMinDimension)
{
    MapCommand(IDC_HALFTONE_TYPE, CBN_SELCHANGE, [this] { OnTypeChange(); });
    MapNotify(IDC_HALFTONE_DIMENSION, kValueComboChanged, [this] { OnDimensionChange(); });
    MapImageCommands();
}

void CMVHalftoneDlg::MapImageCommands()
{
    MapCommand(IDC_HALFTONE_ADD, [this] { m_userImages.OnAdd(); });
    MapCommand(IDC_HALFTONE_ADD_ALL, [this] { m_userImages.OnAddAll(); });
    MapCommand(IDC_HALFTONE_REMOVE, [this] { m_userImages.OnRemove(); });
    MapCommand(IDC_HALFTONE_REMOVE_ALL, [this] { m_userImages.OnRemoveAll(); });
    MapCommand(IDC_HALFTONE_AVAILABLE, LBN_DBLCLK, [this] { m_userImages.OnAdd(); });
    MapCommand(IDC_HALFTONE_AVAILABLE, LBN_SELCHANGE, [this] { m_userImages.OnAvailableSelChange(); });
    MapNotify(IDC_HALFTONE_ADD_OPTIONS, kButtonNotifyDropDown, [this] { m_userImages.OnInsertModeDropDown(); });
    for (const int command : {ID_HALFTONE_ADD_BEFORE, ID_HALFTONE_ADD_AFTER})
        MapCommand(command, [this, command] { m_userImages.OnInsertMode(command); });
}

int CMVHalftoneDlg::SetParams(const HalftoneDlgParams* params)
{
    const HalftoneItemHeader* header = params->items;
    if (header && header->count > 0 &&
        !m_userImages.SetItems(std::span(header->items, header->count), Preselected(*params)))
        return kErrorInvalidParameter;

    m_angle.SetValue(params->angle);
    if (params->type >= kHalftonePrint && params->type <= LastType())
        m_type = params->type;
    if (params->dimension >= kMinDimension && params->dimension <= kMaxHalftoneDimension)
        m_dimension = params->dimension;
    return SetCommonParams(*params);
}

int CMVHalftoneDlg::GetParams(HalftoneDlgParams* params) const
{
    params->type = m_type;
    params->angle = m_angle.GetValue();
    params->dimension = m_dimension;
    const int result = GetCommonParams(*params);
    if (result != kSuccess || m_type != kHalftoneUserImages || !params->selectedImages)
        return result;
    return m_userImages.InsertSelectedImages(params->selectedImages);
}

int CMVHalftoneDlg::LastType() const
{
    return m_userImages.HasItems() ? kHalftoneUserImages : kHalftoneLinear;
}

// Setting up

void CMVHalftoneDlg::DoDataExchange()
{
    Bind(IDC_HALFTONE_TYPE, m_typeList);
    Bind(IDC_HALFTONE_ANGLE_EDIT, m_angle.Edit());
    Bind(IDC_HALFTONE_ANGLE_SLIDER, m_angle.Slider());
    Bind(IDC_HALFTONE_DIMENSION, m_dimensionBox);
}

void CMVHalftoneDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::HalftoneCaption,
                   {{IDC_HALFTONE_ANGLE_GROUP, Text::HalftoneAngleGroup},
                    {IDC_HALFTONE_TYPE_LABEL, Text::HalftoneTypeLabel},
                    {IDC_HALFTONE_DIMENSION_LABEL, Text::HalftoneDimensionLabel},
                    {IDC_HALFTONE_AVAILABLE_LABEL, Text::HalftoneAvailableLabel},
                    {IDC_HALFTONE_SELECTED_LABEL, Text::HalftoneSelectedLabel},
                    {IDC_HALFTONE_ADD, Text::HalftoneAdd},
                    {IDC_HALFTONE_ADD_ALL, Text::HalftoneAddAll},
                    {IDC_HALFTONE_REMOVE, Text::HalftoneRemove},
                    {IDC_HALFTONE_REMOVE_ALL, Text::HalftoneRemoveAll}});
    for (int type = kHalftonePrint; type <= LastType(); ++type)
        m_typeList.AddItem(LoadDialogString(kTypes[type].name), type);
}

bool CMVHalftoneDlg::OnInitDialog()
{
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    if (!m_userImages.HasItems())
    {
        CollapseUserBitmapSection();
    }
    else if (!m_userImages.Create())
    {
        EndDialog(kFailed);
        return false;
    }
    SetPaintOptions(kShowWholeImage);
    m_typeList.SetCurSel(m_type);
    m_angle.Init();
    m_angle.Slider().SetTic(0);
    m_dimensionBox.SetValueMuted(m_dimension);
    UpdateControls();
    FinishInitDialog(ButtonLayout::Row);
    return true;
}

// Only the controls move: fitting the dialog to them then makes it shorter.
void CMVHalftoneDlg::CollapseUserBitmapSection()
{
    m_userImages.Hide();
    const CPoint up(0, Item(IDC_HALFTONE_UPPER_SEPARATOR).RectInParent().top -
                           Item(IDC_HALFTONE_LOWER_SEPARATOR).RectInParent().top);
    for (const int id : {IDC_HALFTONE_LOWER_SEPARATOR, IDOK, IDCANCEL, IDHELP})
        Item(id).MoveBy(up);
    Bars().StatusBar().MoveBy(up);
}

// The user's changes

void CMVHalftoneDlg::OnTypeChange()
{
    const int type = m_typeList.GetCurSel();
    if (type != CB_ERR && std::exchange(m_type, type) != type)
        OnValuesChanged();
}

void CMVHalftoneDlg::OnDimensionChange()
{
    m_dimension = m_dimensionBox.GetValue();
    OnValuesChanged();
}

void CMVHalftoneDlg::OnValuesChanged()
{
    UpdateControls();
    RequestPreviewUpdate();
}

void CMVHalftoneDlg::UpdateControls()
{
    m_angle.Enable(kTypes[m_type].takesAngle);
    m_dimensionBox.Enable(kTypes[m_type].takesDimension);

    // One image for every number of dots that a cell can have set, none included.
    const int needed = m_dimension * m_dimension + 1;
    const bool userDefined = m_type == kHalftoneUserImages;
    m_userImages.Enable(userDefined);
    Item(IDC_HALFTONE_HINT).SetText(userDefined ? FormatDialogString(Text::HalftoneHint, needed) : std::wstring());
    EnableItem(IDOK, !userDefined || m_userImages.GetSelectedCount() >= needed);
}

// The effect

// Every computation has a list of its own, from which no command that arrives meanwhile can take an entry.
template <class Apply>
int CMVHalftoneDlg::WithUserList(Apply apply) const
{
    if (m_type != kHalftoneUserImages)
        return apply(nullptr);
    BitmapList created = nullptr;
    if (const int result = CreateBitmapList(&created); result != kSuccess)
        return result;
    const HalftoneUserList list(created);
    const int result = m_userImages.InsertSelectedImages(list);
    return result == kSuccess ? apply(list) : result;
}

bool CMVHalftoneDlg::ApplyEffect(CMVBitmap& bitmap)
{
    const int result = WithUserList([&](BitmapList list) {
        return bitmap.Halftone(m_type, m_angle.GetValue(), m_dimension, list) ? kSuccess : kGeneralFailure;
    });
    // With too few images, the preview of earlier values would mislead.
    if (result != kSuccess && m_type == kHalftoneUserImages)
        PreviewViewer().DetachBitmap(nullptr, true);
    return result == kSuccess;
}

int CMVHalftoneDlg::ApplyToHostImage(BitmapRecord& image)
{
    return WithUserList(
        [&](BitmapList list) { return Halftone(&image, m_type, m_angle.GetValue(), m_dimension, list); });
}
