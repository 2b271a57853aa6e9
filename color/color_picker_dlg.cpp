/*
 * Runs the color chooser around a single color, m_color, which the space window or palette list,
 * the value boxes and the new swatch display. SetParams has to succeed first; OnInitDialog then
 * settles the model, creates either the space windows or the list, and fills the views. After that
 * a report from a control replaces m_color, and its handler refreshes the other views, with the
 * boxes and the space window muted so that they do not report back. GetParams reads m_color
 * however the dialog was closed, so the caller has to check the result of DoModal itself.
 */
#include "color/color_picker_dlg.h"

#include "framework/layout.h"
#include "platform/ui/text.h"

namespace {

constexpr CSize kSpaceWndDialogUnits{135, 125};
constexpr int kNoSpace = -1;
constexpr int kLabelIds[kMaxChannels] = {IDC_PICKER_LABEL1, IDC_PICKER_LABEL2, IDC_PICKER_LABEL3, IDC_PICKER_LABEL4};
constexpr int kBoxIds[kMaxChannels] = {IDC_PICKER_VALUE1, IDC_PICKER_VALUE2, IDC_PICKER_VALUE3, IDC_PICKER_VALUE4};

// HasFlag with one of these masks asks whether at least one member of the group is wanted. The
// COLOR_SHOW_ bits for swatches, name and help belong to neither mask, so SetParams does not
// refuse them.
constexpr DWORD kSpaceFlags = COLOR_COLORSPACE_SHOW_HUE | COLOR_COLORSPACE_SHOW_BRIGHTNESS |
                              COLOR_COLORSPACE_SHOW_WHEEL | COLOR_COLORSPACE_SHOW_RGB | COLOR_COLORSPACE_SHOW_CMY |
                              COLOR_COLORSPACE_SHOW_CMYK | COLOR_COLORSPACE_SHOW_LAB;
constexpr DWORD kModelFlags = COLOR_COLORMODEL_SHOW_RGB | COLOR_COLORMODEL_SHOW_HSB | COLOR_COLORMODEL_SHOW_HLS |
                              COLOR_COLORMODEL_SHOW_CMY | COLOR_COLORMODEL_SHOW_CMYK | COLOR_COLORMODEL_SHOW_LAB;

// Empty for a color without a name; nothing when the kernel cannot deliver it.
std::optional<std::wstring> LoadColorName(COLORREF color)
{
    // A negative length counts as 0; converted to a string size as it is, it would become
    // enormous.
    std::string name(std::max(GetColorNameLength(color), 0), '\0');
    if (!name.empty() && GetColorName(color, name.data()) != kSuccess)
        return std::nullopt;
    return FromAnsi(name);
}

} // namespace

CMVColorPickerDlg::CMVColorPickerDlg(CWnd* parent) : CMVBaseDialog(IDD_COLOR_PICKER, parent, DlgFromId::ColorPicker)
{
    for (const PickerSpace& info : kPickerSpaces)
    {
        if (auto window = MakeColorSpaceWnd(info.space, kSpaceWndDialogUnits, GetColorPickerSpaceImage))
            m_windows[info.space] = std::move(window);
        MapNotify(info.controlId, kColorWndChanged, [this] { OnColorWndChanged(); });
    }
    // Has to follow the loop, because DefaultSpace looks only at the windows made there. This
    // model stays in force when the flags ask for no model and the model list therefore remains
    // empty.
    if (const auto space = DefaultSpace())
        m_model = InfoOf(*space).model;

    for (const int id : kBoxIds)
        MapNotify(id, kValueComboChanged, [this] { OnValueChanged(); });
    MapNotify(IDC_PICKER_COLOR_LIST, kColorListSelChanged, [this] { OnColorListSelChanged(); });
    MapCommand(IDC_PICKER_MODEL, CBN_SELCHANGE, [this] {
        if (m_modelList.GetCurSel() != CB_ERR)
            SetModel(static_cast<ColorModel>(m_modelList.GetSelectedData()));
    });
    MapMenus();
}

DWORD CMVColorPickerDlg::AvailableFlags()
{
    DWORD flags = 0;
    for (const PickerSpace& info : kPickerSpaces)
        flags |= IsColorSpaceAvailable(info.space) ? info.flag : 0;
    for (const ColorModelInfo& info : ColorModels())
        flags |= IsColorModelAvailable(info.model) ? info.flag : 0;
    return flags;
}

int CMVColorPickerDlg::SetParams(const ColorDlgParams* params)
{
    // What remains after masking is a space or model that was asked for but is not available; a
    // single such bit refuses the whole request and leaves the other members as they were.
    m_paramsAccepted = (params->flags & (kSpaceFlags | kModelFlags) & ~AvailableFlags()) == 0;
    if (!m_paramsAccepted)
        return kErrorColorNotInitialized;
    m_color = ColorRecords(params->color);
    m_flags = params->flags;
    m_requestedSpace = params->colorSpace;
    m_requestedModel = params->colorModel;
    m_palette = CPalette(GetPaletteColors(params->palette));
    return kSuccess;
}

int CMVColorPickerDlg::GetParams(ColorDlgParams* params) const
{
    params->color = m_color.ColorRef();
    // The flag is returned rather than the enum value, so that the caller can pass it back in as
    // the requested space or model next time.
    params->colorSpace = m_space ? static_cast<int>(InfoOf(*m_space).flag) : kNoSpace;
    params->colorModel = static_cast<int>(InfoOf(m_model).flag);
    return kSuccess;
}

// Initialization

void CMVColorPickerDlg::DoDataExchange()
{
    Bind(IDC_PICKER_OLD_COLOR, m_oldSwatch);
    Bind(IDC_PICKER_NEW_COLOR, m_newSwatch);
    Bind(IDC_PICKER_MODEL, m_modelList);
    Bind(IDC_PICKER_SPACE_BUTTON, m_spaceButton);
    for (size_t i = 0; i < kMaxChannels; ++i)
        Bind(kBoxIds[i], m_boxes[i]);
}

void CMVColorPickerDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::PickerCaption, {{IDC_PICKER_NAME_LABEL, Text::PickerName}});
}

bool CMVColorPickerDlg::OnInitDialog()
{
    CMVBaseDialog::OnInitDialog();
    if (!m_paramsAccepted)
        EndDialog(kErrorDialogFailed);
    if (HasEnded())
        return true;

    // Set before the color list exists, because selecting the nearest entry there can replace
    // m_color, and this swatch is to show the color that came in.
    m_oldSwatch.SetColor(m_color.ColorRef());
    m_spaceButton.SetButtonStyleBits(kButtonDropDown | kButtonArrowRight);
    m_spaceButton.ShowSeparator(false);
    for (CMVValueCombo& box : m_boxes)
        box.SetNotifyFlags(kValueComboNotifyOnRelease);
    // FillModelList settles m_model, from which the ranges follow; the boxes get their values only
    // below, once the list has had its chance to change m_color.
    FillModelList();
    UpdateValueRanges();

    if (!m_palette)
        CreateSpaceWindows();
    else if (!CreateColorList())
        EndDialog(kFailed);
    UpdateValueBoxes();
    ShowNewColor();

    UpdateControlsByFlags();
    if (!GetHelpCallback())
        ArrangeOkCancel(*this, ButtonLayout::Row);
    return true;
}

void CMVColorPickerDlg::FillModelList()
{
    int selected = 0;
    for (const ColorModelInfo& info : ColorModels())
    {
        if (!HasFlag(info.flag))
            continue;
        // The count before adding is the index that the new item will get. If no model matches the
        // request, the first one is selected.
        if (info.flag == m_requestedModel)
            selected = m_modelList.GetCount();
        m_modelList.AddItem(LoadDialogString(info.name), static_cast<int>(info.model));
    }
    m_modelList.SetCurSel(selected);
    if (HasFlag(kModelFlags))
        m_model = static_cast<ColorModel>(m_modelList.GetSelectedData());
}

void CMVColorPickerDlg::CreateSpaceWindows()
{
    // A space whose window cannot be created is no longer on offer.
    const CPoint corner = Item(IDC_PICKER_FRAME).RectInParent().TopLeft();
    std::erase_if(m_windows, [&](const auto& entry) {
        // Create is handed the starting color, and a report about it would reach OnColorWndChanged
        // while the dialog is still being set up.
        const auto muted = entry.second->Mute();
        return !entry.second->Create(corner, *this, InfoOf(entry.first).controlId, m_color.ColorRef());
    });
    for (const auto& [space, window] : m_windows)
    {
        window->Show(false);
        window->PlaceAfter(Item(IDC_PICKER_LINE));
    }
    // Comes after the failed windows are erased, so that m_space can only name a window that
    // exists; CurrentWindow looks it up with at(), which throws for a missing key.
    ChooseInitialSpace();
}

void CMVColorPickerDlg::ChooseInitialSpace()
{
    for (const PickerSpace& info : kPickerSpaces)
    {
        // The first usable space is taken provisionally, and only the requested one can replace
        // it. With A and B usable in that order, a request for B ends at B, while a request of -1
        // matches no flag and stays at A.
        if (HasFlag(info.flag) && m_windows.contains(info.space) && (!m_space || info.flag == m_requestedSpace))
            m_space = info.space;
    }
    if (!m_space)
        m_space = DefaultSpace();
}

std::optional<ColorSpace> CMVColorPickerDlg::DefaultSpace() const
{
    for (const ColorSpace space : kDefaultSpaceOrder)
    {
        if (m_windows.contains(space))
            return space;
    }
    return std::nullopt;
}

bool CMVColorPickerDlg::CreateColorList()
{
    // The list takes the place of the space windows. As m_space was not chosen on this path,
    // CurrentWindow returns null and the code for the space view is skipped.
    m_windows.clear();
    if (!m_colorList.Create(L"Image Colors", Item(IDC_PICKER_FRAME).RectInParent(), this, IDC_PICKER_COLOR_LIST))
        return false;
    m_colorList.PlaceAfter(Item(IDC_PICKER_LINE));
    m_colorList.EnableDrag(false);
    m_colorList.EnableMultiSelect(false);
    m_colorList.SetColors(GetPaletteColors(m_palette));
    if (!m_colorList.SelectColor(static_cast<int>(GetNearestPaletteIndex(m_palette, m_color.ColorRef()))))
        m_colorList.SelectColor(CMVColorListCtrl::kNone);
    return true;
}

void CMVColorPickerDlg::UpdateControlsByFlags()
{
    m_oldSwatch.Show(HasFlag(COLOR_SHOW_OLDCOLOR));
    m_newSwatch.Show(HasFlag(COLOR_SHOW_NEWCOLOR));
    Item(IDC_PICKER_NAME_LABEL).Show(HasFlag(COLOR_SHOW_NAME));
    Item(IDC_PICKER_NAME).Show(HasFlag(COLOR_SHOW_NAME));

    Item(IDC_PICKER_FRAME).Show(HasFlag(kSpaceFlags));
    m_spaceButton.Show(HasFlag(kSpaceFlags) && m_space);
    if (m_space)
        CurrentWindow()->Show(HasFlag(kSpaceFlags));

    m_modelList.Show(HasFlag(kModelFlags));
    for (size_t i = 0; i < kMaxChannels; ++i)
    {
        Item(kLabelIds[i]).Show(HasFlag(kModelFlags));
        m_boxes[i].Show(HasFlag(kModelFlags));
    }
    ShowHelpControls(HasFlag(COLOR_SHOW_CONTEXTHELP));
}

// What the user changes. The control that reports a new color is left alone, and the others are muted while they
// follow.

void CMVColorPickerDlg::OnValueChanged()
{
    // All the boxes are read, not just the one that changed, since the model needs its channels
    // together to form a color.
    ChannelValues values;
    std::ranges::transform(m_boxes, values.begin(), &CMVValueCombo::GetValue);
    m_color = FromChannelValues(m_model, values);
    SetCurrentWndColor();
    ShowNewColor();
}

void CMVColorPickerDlg::OnColorWndChanged()
{
    // No space is chosen while the windows are being created or when a palette is in use, and
    // CurrentWindow would then be null.
    if (!m_space)
        return;
    m_color = CurrentWindow()->GetColor();
    UpdateValueBoxes();
    ShowNewColor();
}

void CMVColorPickerDlg::OnColorListSelChanged()
{
    const std::vector<int> selection = m_colorList.GetSelection();
    // An empty selection counts as black.
    m_color = ColorRecords(selection.empty() ? RGB(0, 0, 0) : m_colorList.GetColors()[selection.front()]);
    UpdateValueBoxes();
    ShowNewColor();
}

void CMVColorPickerDlg::SetSpace(ColorSpace space)
{
    if (!m_windows.contains(space))
        return;
    CurrentWindow()->Show(false);
    m_space = space;
    // Hidden windows do not follow m_color, so this one is brought up to date before it is shown.
    // The color itself does not change with the space.
    SetCurrentWndColor();
    CurrentWindow()->Show();
}

void CMVColorPickerDlg::SetModel(ColorModel model)
{
    if (std::exchange(m_model, model) == model)
        return;
    // The ranges go first, so that the converted values meet the limits of the new model. m_color
    // is untouched, so switching back and forth loses nothing.
    UpdateValueRanges();
    UpdateValueBoxes();
}

// The views of the color

void CMVColorPickerDlg::SetCurrentWndColor() const
{
    if (CMVColorSpaceWnd* window = CurrentWindow())
    {
        const auto muted = window->Mute();
        window->SetColor(m_color);
    }
}

void CMVColorPickerDlg::UpdateValueRanges()
{
    const auto channels = ChannelsOf(m_model);
    for (size_t i = 0; i < kMaxChannels; ++i)
    {
        const CWnd label = Item(kLabelIds[i]);
        // An empty label marks a channel that the model does not have, such as the fourth one of
        // RGB. With a palette all the boxes are disabled, as the color then comes from the list.
        const bool enable = *channels[i].label && !m_palette;
        if (!enable && IsChild(m_boxes[i], GetFocus()))
        {
            // A disabled box that kept the focus would leave the keyboard dead.
            const ScopedValue locked(m_notificationsLocked, true);
            GotoControl(m_modelList);
        }
        label.SetText(channels[i].label);
        m_boxes[i].SetRange(channels[i].minimum, channels[i].maximum);
        m_boxes[i].Enable(enable);
    }
}

void CMVColorPickerDlg::UpdateValueBoxes()
{
    const ChannelValues values = ToChannelValues(m_model, m_color);
    // Muted, because OnValueChanged would otherwise rebuild m_color from the displayed numbers and
    // lose what they round off.
    for (size_t i = 0; i < kMaxChannels; ++i)
        m_boxes[i].SetValueMuted(values[i]);
}

void CMVColorPickerDlg::ShowNewColor()
{
    m_newSwatch.SetColor(m_color.ColorRef());
    // An unnamed color clears the text, while a failed lookup leaves the previous name standing.
    if (const auto name = LoadColorName(m_color.ColorRef()))
        Item(IDC_PICKER_NAME).SetText(*name);
}
