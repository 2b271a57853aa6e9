/*
 * Provides the colours to choose from, either from a list of one palette or from one colour-space
 * window. Create builds the controls and fills the combo box, whose choice then fills the list.
 * m_window decides what is shown: while it is null the list is in use, otherwise the window it
 * points to. The drop-down menu changes it through OnColorDisplay, and GetChosenColors and the
 * labels follow it. The host's palette must be set before Create, because the combo box is filled
 * only there.
 */
#include "color/palette/source_pane.h"

#include "color/model/builtin_palettes.h"
#include "framework/dialog_text.h"
#include "platform/ui/menu.h"
#include "resources/dialogs/customize_palette_ids.h"

namespace {

constexpr COLORREF kInitialWindowColor = RGB(166, 222, 133);

// The combo box's other entries carry a BuiltinPaletteId.
constexpr int kHostPaletteChoice = 100;

constexpr struct
{
    BuiltinPaletteId id;
    Text name;
} kPalettes[] = {
    {BuiltinPaletteId::Grays, Text::PaletteGrays},       {BuiltinPaletteId::WebSafe, Text::PaletteWebSafe},
    {BuiltinPaletteId::Browser, Text::PaletteBrowser},   {BuiltinPaletteId::Svga, Text::PaletteSvga},
    {BuiltinPaletteId::Standard, Text::PaletteStandard}, {BuiltinPaletteId::Uniform, Text::PaletteUniform},
};

struct Display
{
    ColorSpace space;
    int command;
    int windowId;
    Text name;
};

// In the order of m_windows.
constexpr Display kDisplays[] = {
    {ColorSpace::HsbHue, ID_PALETTE_DISPLAY_HUE, IDC_PALETTE_HUE_WND, Text::PickerSpaceHue},
    {ColorSpace::HsbWheel, ID_PALETTE_DISPLAY_WHEEL, IDC_PALETTE_WHEEL_WND, Text::PickerSpaceWheel},
    {ColorSpace::HsbBrightness, ID_PALETTE_DISPLAY_BRIGHTNESS, IDC_PALETTE_BRIGHTNESS_WND, Text::PickerSpaceBrightness},
    {ColorSpace::Rgb, ID_PALETTE_DISPLAY_RGB, IDC_PALETTE_RGB_WND, Text::PickerSpaceRgb},
    {ColorSpace::Cmy, ID_PALETTE_DISPLAY_CMY, IDC_PALETTE_CMY_WND, Text::PickerSpaceCmy},
    {ColorSpace::Cmyk, ID_PALETTE_DISPLAY_CMYK, IDC_PALETTE_CMYK_WND, Text::PickerSpaceCmyk},
    {ColorSpace::Lab, ID_PALETTE_DISPLAY_LAB, IDC_PALETTE_LAB_WND, Text::PickerSpaceLab},
};
// This checks only the number of entries. Their order matters as well, because one index is used
// for both kDisplays and m_windows.
static_assert(std::size(kDisplays) == std::size(kColorSpaces));

} // namespace

PaletteSourcePane::PaletteSourcePane(CWnd& dialog)
    : m_dialog(dialog), m_labels(dialog, {IDC_PALETTE_LEFT_RGB, IDC_PALETTE_LEFT_HTML, IDC_PALETTE_LEFT_INDEX})
{
}

bool PaletteSourcePane::Create()
{
    const CWnd frame = m_dialog.Item(IDC_PALETTE_SOURCE_FRAME);
    if (!m_paletteCombo.SubclassWindow(m_dialog.Item(IDC_PALETTE_CHOICE)) || !CreateColorWindows(frame) ||
        !m_list.Create(L"Color Palette", frame.RectInParent(), &m_dialog, IDC_PALETTE_SOURCE_LIST))
        return false;
    // The combo box must be subclassed before it is filled, and the list must exist before the
    // selection is handled, since that fills it.
    FillPaletteCombo();
    OnPaletteSelChange();
    return true;
}

bool PaletteSourcePane::CreateColorWindows(const CWnd& frame)
{
    for (size_t i = 0; i < m_windows.size(); ++i)
    {
        auto& window = m_windows[i];
        window = MakeColorSpaceWnd(kDisplays[i].space, {PALETTE_PANE_WIDTH, PALETTE_PANE_HEIGHT},
                                   GetPaletteEditorSpaceImage);
        // A space for which no window is made keeps its null entry, and the menu leaves it out.
        // Only a window that exists but cannot be created fails the setup.
        if (!window)
            continue;
        if (!window->Create(frame.RectInParent().TopLeft(), m_dialog, kDisplays[i].windowId, kInitialWindowColor))
            return false;
        // All windows share the place of the list, which is shown first, so each starts hidden.
        window->Show(false);
    }
    return true;
}

std::vector<PaletteSourcePane::ChosenColor> PaletteSourcePane::GetChosenColors() const
{
    if (m_window)
        return {{0, m_window->GetColor().ColorRef()}};
    std::vector<ChosenColor> chosen;
    for (const int index : m_list.GetSelection())
        chosen.push_back({index, m_list.GetColors()[index]});
    return chosen;
}

// The list

void PaletteSourcePane::FillPaletteCombo()
{
    for (const auto& [id, name] : kPalettes)
        m_paletteCombo.AddItem(LoadDialogString(name), static_cast<int>(id));
    if (!m_hostColors.empty())
        m_paletteCombo.AddItem(LoadDialogString(Text::PaletteHost), kHostPaletteChoice);
    // The entry must be one of those added above, so the host's palette comes first only if it has
    // colours.
    const int first = m_hostColors.empty() ? static_cast<int>(BuiltinPaletteId::Standard) : kHostPaletteChoice;
    m_paletteCombo.SetCurSel(m_paletteCombo.FindData(first));
}

void PaletteSourcePane::OnPaletteSelChange()
{
    const int choice = m_paletteCombo.GetSelectedData();
    // Choosing the same palette again does not refill the list. The stored choice starts at 0, so
    // the first call from Create fills it when the selected entry carries another value, such as
    // 100 for the host's palette.
    if (std::exchange(m_paletteChoice, choice) == choice)
        return;
    m_labels.Reset();
    FillSourceList();
}

void PaletteSourcePane::FillSourceList()
{
    const PaletteColors colors =
        m_paletteChoice == kHostPaletteChoice ? m_hostColors : GetBuiltinPalette(BuiltinPaletteId{m_paletteChoice});
    m_list.SetColors(colors);
    // Setting colours overwrites entries from the start, so the count is set too. Going from 256
    // colours to 16 would otherwise leave 240 old ones behind.
    m_list.SetCount(std::ssize(colors));
}

// The colour windows

// Null for the list's own command.
CMVColorSpaceWnd* PaletteSourcePane::WindowOf(int command) const
{
    const Display* display = std::ranges::find(kDisplays, command, &Display::command);
    // The position in kDisplays is also the index in m_windows. The result is null for a space
    // without a window too.
    return display == std::end(kDisplays) ? nullptr : m_windows[display - kDisplays].get();
}

void PaletteSourcePane::OnColorWndChanged() const
{
    if (m_window)
        m_labels.ShowColor(m_window->GetColor().ColorRef());
}

void PaletteSourcePane::OnColorDisplayDropDown() const
{
    const CPopupMenu menu(IDR_PALETTE_DISPLAY_MENU);
    menu.SetText(ID_PALETTE_DISPLAY_LIST, LoadDialogString(Text::PaletteDisplayList));
    menu.Check(ID_PALETTE_DISPLAY_LIST, ShowsList());
    for (const Display& display : kDisplays)
    {
        // Commands without a window are taken out of the menu, so OnColorDisplay gets null from
        // WindowOf only for the list.
        if (const CMVColorSpaceWnd* window = WindowOf(display.command))
        {
            menu.SetText(display.command, LoadDialogString(display.name));
            menu.Check(display.command, window == m_window);
        }
        else
        {
            menu.Delete(display.command);
        }
    }
    const CRect button = m_dialog.Item(IDC_PALETTE_DISPLAY).WindowRect();
    menu.Track(m_dialog, {button.right, button.top});
}

void PaletteSourcePane::OnColorDisplay(int command)
{
    CMVColorSpaceWnd* const window = WindowOf(command);
    // Choosing what is already shown only refreshes the labels, which does nothing for the list.
    if (window == m_window)
        return OnColorWndChanged();
    if (m_window)
        m_window->Show(false);
    // ShowsList goes by m_window, so this must be set before the list, the combo box and the index
    // label are updated.
    m_window = window;
    m_list.Show(ShowsList());
    if (m_window)
        m_window->Show();
    m_paletteCombo.Enable(ShowsList());
    // A window's colour has no place in a palette, so the index label is blank until the list
    // returns.
    m_labels.SetIndexText(ShowsList() ? LoadDialogString(Text::PaletteIndexLabel) : std::wstring());
    OnColorWndChanged();
}
