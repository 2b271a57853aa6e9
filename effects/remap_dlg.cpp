/*
 * Runs the curve editing that the Remap dialogs have in common. The controls change the current
 * curve and hand it to the editor; its change notification leads to OnCurveChanged, which reads
 * the points back, refills that channel's table and requests a preview. The editor knows just the
 * channel on show, so whatever changes several curves at once must also call BuildCurveTables. The
 * result of each fill is kept, and a failed one stops both the preview and the final effect.
 */
#include "effects/remap_dlg.h"

#include "framework/curve_table.h"
#include "platform/guard.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/files.h"

#include <commdlg.h>

namespace {

// In the order of the list, its images and RemapTraits::modeNames.
constexpr CurveMode kModes[] = {CurveMode::Smooth, CurveMode::Segments, CurveMode::Exponential, CurveMode::Logarithmic};
constexpr CSize kModeImageSize{16, 16};

constexpr DWORD kFileDialogFlags = OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;

// One entry for each level that a channel of the image can have.
int TableSizeFor(const BitmapRecord* image)
{
    if (!image || !image->HoldsImage())
        return kTableSize8Bit;
    // Sixteen bits mean one wide channel only when the order is gray; otherwise the pixel is split
    // into colours, and the 8-bit table size is used.
    if (image->bitsPerPixel >= 48 || (image->bitsPerPixel == 16 && image->order == kOrderGray))
        return kTableSize16Bit;
    return image->bitsPerPixel == 12 ? kTableSize12Bit : kTableSize8Bit;
}

} // namespace

// Each channel starts with a straight diagonal, which maps every level to itself. m_curves needs
// m_tableSize, so the members must stay declared in this order.
CMVRemapDlg::CMVRemapDlg(const RemapTraits& traits, BitmapRecord* image, CWnd* parent)
    : CMVPreviewDialog(traits.dialog, image, parent), m_traits(traits), m_tableSize(TableSizeFor(Source())),
      m_curves(traits.channels.size(), Curve{.points = DiagonalPoints(m_tableSize - 1)}),
      m_fillResults(traits.channels.size(), kSuccess)
{
    m_editor.SetRange(m_tableSize);

    MapNotify(traits.curve, kCurveNotifyChanged, [this] { OnCurveChanged(); });
    MapNotify(traits.curve, kCurveNotifyPointerMoved, [this] { OnPointerMoved(); });
    MapNotify(traits.factor, kValueComboChanged, [this] { OnFactorChanged(); });
    MapCommand(traits.channelList, CBN_SELCHANGE, [this] { OnChannelChanged(); });
    MapCommand(traits.modeList, CBN_SELCHANGE, [this] { OnModeChanged(); });
    MapCommand(traits.reset.id, [this] { OnReset(); });
    MapCommand(traits.resetAll.id, [this] { OnResetAll(); });
    MapCommand(traits.load.id, [this] { OnLoad(); });
    MapCommand(traits.save.id, [this] { OnSave(); });
    // Flipping touches the editor alone; the new points come back through OnCurveChanged.
    for (const RemapTraits::FlipButton& flip : traits.flips)
        MapCommand(flip.id, [this, how = flip.how] { m_editor.FlipCurve(how); });
}

// Setting up

void CMVRemapDlg::DoDataExchange()
{
    Bind(m_traits.curve, m_editor);
    Bind(m_traits.channelList, m_channelList);
    Bind(m_traits.modeList, m_modeList);
    Bind(m_traits.factor, m_factorBox);
    for (size_t i = 0; i < m_flipButtons.size(); ++i)
        Bind(m_traits.flips[i].id, m_flipButtons[i]);
}

void CMVRemapDlg::LoadTexts()
{
    const auto& [curves, channel, mode, factor, flip] = m_traits.labels;
    SetDialogTexts(
        *this, m_traits.caption,
        {curves, channel, mode, factor, flip, m_traits.reset, m_traits.resetAll, m_traits.load, m_traits.save});
}

bool CMVRemapDlg::OnInitDialog()
{
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    // The tables must have their full size before BuildCurveTables fills them. Without them the
    // dialog cannot work, so it closes as if cancelled.
    if (!AllocateTables())
    {
        EndDialog(IDCANCEL);
        return false;
    }
    BuildCurveTables();
    InitFlipButtons();
    InitLists();
    // Has to follow InitLists, since it looks the current mode up among the list's items.
    ShowModeControls();
    Item(m_traits.reset.id).Enable(false);
    Item(m_traits.resetAll.id).Enable(false);
    return true;
}

bool CMVRemapDlg::AllocateTables()
{
    return Guard(false, [this] {
        // All four tables are sized, even when there are fewer curves; what goes into a table
        // beyond the channels is up to the derived dialog.
        for (std::vector<int>& table : m_tables)
            table.resize(m_tableSize);
        return true;
    });
}

bool CMVRemapDlg::CopyTables(const std::array<int**, kTableCount>& blocks) const
{
    for (int i = 0; i < kTableCount; ++i)
    {
        *blocks[i] = static_cast<int*>(GlobalAlloc(GMEM_FIXED, m_tableSize * sizeof(int)));
        // A failed allocation leaves null in its own slot and ends the copying. The blocks made
        // before it stay with the caller, who frees them.
        if (!*blocks[i])
            return false;
        std::ranges::copy(m_tables[i], *blocks[i]);
    }
    return true;
}

void CMVRemapDlg::InitFlipButtons()
{
    for (size_t i = 0; i < m_flipButtons.size(); ++i)
    {
        CMVBitmapButton& button = m_flipButtons[i];
        button.EnableTooltip(true);
        button.SetToolTipText(LoadDialogString(m_traits.flips[i].tip));
        button.LoadButtonImages(nullptr, m_traits.flips[i].bitmap, false, kMaskColor);
        button.SetImageMargins({0, 0});
    }
}

void CMVRemapDlg::InitLists()
{
    for (const RemapTraits::Channel& channel : m_traits.channels)
        m_channelList.AddItem(LoadDialogString(channel.name));
    // Not simply the first item, because a derived dialog may have picked another with
    // SetFirstChannel.
    m_channelList.SetCurSel(m_channel);

    // Each item carries its CurveMode as data. ShowModeControls finds the item by it and
    // OnModeChanged reads it back, so neither relies on the position in the list.
    for (size_t i = 0; i < std::size(kModes); ++i)
        m_modeList.AddItem(LoadDialogString(m_traits.modeNames[i]), static_cast<int>(kModes[i]));
    // Eight-bit image lists do not keep their colours everywhere; the pictures are small either way.
    if (CMVImageList images;
        images.Create(m_traits.modeImages, kModeImageSize, std::size(kModes), kMaskColor, ILC_COLOR24))
        m_modeList.SetImageList(images);
}

// Editing. Every change goes through the editor, whose notification brings table and preview up to date.

void CMVRemapDlg::BuildCurveTables()
{
    // The results and tables are indexed by channel as well, so m_curves must keep one curve for
    // each channel and no more than kTableCount.
    for (int channel = 0; channel < static_cast<int>(m_curves.size()); ++channel)
        FillTable(channel);
}

void CMVRemapDlg::FillTable(int channel)
{
    // The result is stored even on success, which clears an earlier failure of this channel.
    // Failures of other channels stay until their own tables are filled again.
    m_fillResults[channel] =
        Guard<int>(kErrorNoMemory, [&] { return FillCurveTable(m_tables[channel], m_curves[channel]); });
}

int CMVRemapDlg::TablesResult() const
{
    // With several failures, the one of the lowest channel is reported.
    const auto failed = std::ranges::find_if(m_fillResults, [](int result) { return result != kSuccess; });
    return failed == m_fillResults.end() ? kSuccess : *failed;
}

bool CMVRemapDlg::ApplyEffect(CMVBitmap& bitmap)
{
    return TablesResult() == kSuccess && Remap(bitmap);
}

int CMVRemapDlg::ApplyToHostImage(BitmapRecord& image)
{
    const int failed = TablesResult();
    return failed == kSuccess ? RemapHostImage(image) : failed;
}

void CMVRemapDlg::LoadChannelCurve()
{
    m_editor.SetCurveMode(CurrentCurve());
    ShowModeControls();
}

void CMVRemapDlg::ShowModeControls()
{
    const Curve& curve = CurrentCurve();
    // Curves drawn by a function are shaped by the factor, the others by their points. So either
    // the factor box or the flip buttons are enabled, never both.
    const bool byFactor = IsFunctionMode(curve.mode);
    m_modeList.SetCurSel(m_modeList.FindData(static_cast<int>(curve.mode)));
    for (CMVBitmapButton& button : m_flipButtons)
        button.EnableButton(!byFactor);
    m_factorBox.Enable(byFactor);
    if (!byFactor)
        return;
    // The range goes first, because its minimum depends on the mode and the value has to fit it.
    m_factorBox.SetRange(MinCurveFactor(curve.mode), kMaxCurveFactor);
    m_factorBox.SetValueMuted(curve.factor);
}

void CMVRemapDlg::OnCurveChanged()
{
    // The editor holds the points that are valid now, so they are copied back before the table is
    // computed from them. m_channel must already name the channel on show, or another channel's
    // curve would be overwritten.
    CurrentCurve().points = m_editor.GetCurvePoints();
    FillTable(m_channel);
    Item(m_traits.reset.id).Enable();
    Item(m_traits.resetAll.id).Enable();
    RequestPreviewUpdate();
}

void CMVRemapDlg::OnPointerMoved()
{
    const CPoint pointer = m_editor.GetPointerPosition();
    Item(m_traits.pointerX).SetText(L"X:" + std::to_wstring(pointer.x));
    Item(m_traits.pointerY).SetText(L"Y:" + std::to_wstring(pointer.y));
}

void CMVRemapDlg::OnChannelChanged()
{
    const int channel = m_channelList.GetCurSel();
    if (channel == CB_ERR || channel == m_channel)
        return;
    // Must be set before the curve is loaded: LoadChannelCurve picks the curve by it, and so does
    // the notification that follows.
    m_channel = channel;
    LoadChannelCurve();
    m_editor.SetCurveColor(m_traits.channels[channel].curveColor);
}

void CMVRemapDlg::OnModeChanged()
{
    if (m_modeList.GetCurSel() == CB_ERR)
        return;
    Curve& curve = CurrentCurve();
    // Kept to tell whether anything changed. Choosing the current point mode again does nothing,
    // but choosing the current function mode again puts a changed factor back to its default and
    // reloads the curve.
    const Curve before = curve;
    curve.mode = static_cast<CurveMode>(m_modeList.GetSelectedData());
    if (IsFunctionMode(curve.mode))
        curve.factor = kDefaultCurveFactor;
    if (curve != before)
        LoadChannelCurve();
}

void CMVRemapDlg::OnFactorChanged()
{
    Curve& curve = CurrentCurve();
    if (!IsFunctionMode(curve.mode))
        return;
    curve.factor = m_factorBox.GetValue();
    // Goes straight to the editor, since LoadChannelCurve would also write range and value into
    // the box that is being used.
    m_editor.SetCurveMode(curve);
}

void CMVRemapDlg::OnReset()
{
    Curve& curve = CurrentCurve();
    // Reset keeps the mode and straightens the points; a function mode also gets its default
    // factor.
    curve.points = DiagonalPoints(m_tableSize - 1);
    if (IsFunctionMode(curve.mode))
        curve.factor = kDefaultCurveFactor;
    LoadChannelCurve();
    // Comes after the loading, because OnCurveChanged enables the button again.
    DisableResetButton(m_traits.reset.id);
}

void CMVRemapDlg::OnResetAll()
{
    // Unlike OnReset, this returns every channel to Smooth. The factor is carried over, as it has
    // no effect there and choosing a function mode sets it anew.
    for (Curve& curve : m_curves)
        curve = {CurveMode::Smooth, curve.factor, DiagonalPoints(m_tableSize - 1)};
    // The editor will report only the current channel, so the tables of the others have to be
    // filled here.
    BuildCurveTables();
    LoadChannelCurve();
    DisableResetButton(m_traits.reset.id);
    DisableResetButton(m_traits.resetAll.id);
}

void CMVRemapDlg::DisableResetButton(int id)
{
    // The keyboard is dead while a disabled control has the focus.
    GotoControl(m_channelList);
    Item(id).Enable(false);
}

// Curve files

void CMVRemapDlg::OnSave()
{
    const RemapTraits::File& file = m_traits.file;
    const DWORD flags = kFileDialogFlags | OFN_OVERWRITEPROMPT;
    if (const auto path = ChooseFileToSave(*this, {LoadDialogString(file.saveFilter), flags, file.extension, L"Save"}))
        WriteCurveFile(*path);
}

void CMVRemapDlg::OnLoad()
{
    const DWORD flags = kFileDialogFlags | OFN_FILEMUSTEXIST;
    const auto path = ChooseFileToOpen(*this, {LoadDialogString(m_traits.file.loadFilter), flags, nullptr, L"Load"});
    // After a cancelled choice there is nothing to do; after a failed read ReadCurveFile has
    // already told the user and, where needed, reset the curves.
    if (!path || !ReadCurveFile(*path))
        return;
    BuildCurveTables();
    LoadChannelCurve();
}

bool CMVRemapDlg::WriteCurveFile(const std::wstring& path)
try
{
    // The bytes are complete before the file is touched, so a failure while encoding leaves an
    // existing file as it was.
    WriteWholeFile(path, EncodeCurveFile(m_traits.file.format, m_curves, m_tableSize));
    return true;
}
catch (const CFileException& error)
{
    ShowDialogMessage(*this, error.message, m_traits.file.saveErrorCaption, MB_ICONHAND);
    return false;
}

bool CMVRemapDlg::ReadCurveFile(const std::wstring& path)
try
{
    const RemapTraits::File& file = m_traits.file;
    // Reading stops at the longest length the format can use, so a huge file chosen by mistake is
    // not loaded whole.
    DecodedCurves decoded = DecodeCurveFile(file.format, ReadFileStart(path, file.format.LongestFile()), m_tableSize);
    if (auto* curves = std::get_if<std::vector<Curve>>(&decoded))
    {
        // The decoder delivers format.curveCount curves, which must equal the number of channels.
        // The caller still has to rebuild the tables.
        m_curves = std::move(*curves);
        return true;
    }
    ShowDialogMessage(*this, LoadDialogString(file.badFile), file.loadErrorCaption, MB_ICONHAND);
    // With a wrong signature the user's curves stay as they are. A file of the right kind with
    // damaged contents sets all of them back to the diagonal.
    if (std::get<CurveFileError>(decoded) == CurveFileError::Damaged)
        OnResetAll();
    return false;
}
catch (const CFileException& error)
{
    ShowDialogMessage(*this, error.message, m_traits.file.loadErrorCaption, MB_ICONHAND);
    return false;
}
