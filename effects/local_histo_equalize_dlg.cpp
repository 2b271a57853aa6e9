/*
 * Edits five sizes and a color space for a local histogram equalization. Each size exists twice,
 * as the value of its Field, which the effect and GetParams use, and in the Field's combo box.
 * SetParams stores the values, OnInitDialog derives the ranges from m_limits and brings values and
 * boxes together, and OnFieldChanged takes later edits back from the boxes and requests a preview.
 * The limits are worked out once, in the constructor, from the image or its region.
 */
#include "effects/local_histo_equalize_dlg.h"

#include "resources/dialogs/local_histo_equalize_ids.h"

#include <climits>

namespace {

constexpr PreviewDialogTraits kTraits{IDD_LOCAL_HISTO_EQUALIZE, DlgFromId::LocalHistoEqualize, IDC_EQUALIZE_BEFORE,
                                      IDC_EQUALIZE_AFTER};

constexpr int kDefaultSmoothing = 4;
constexpr int kLargestSmoothing = 9;

CSize SizeLimits(const BitmapRecord* image)
{
    // Without an image nothing limits the sizes.
    if (!image)
        return {INT_MAX, INT_MAX};
    if (!HasBitmapRegion(image))
        return {image->width, image->height};

    const RegionTransform identity;
    CRect bounds;
    GetBitmapRegionBounds(image, &identity, &bounds);
    const CSize size = bounds.IsEmpty() ? CSize(image->width, image->height) : bounds.Size();
    // With a region the limit is one less than its bounds, but at least 1: bounds of 100 by 1 give
    // 99 by 1. Empty bounds fall back to the image's size, which is then reduced in the same way.
    return {std::max(size.cx - 1, 1L), std::max(size.cy - 1, 1L)};
}

// A negative number counts as larger than any size.
bool Exceeds(int size, int smoothing)
{
    return static_cast<unsigned>(size) > static_cast<unsigned>(smoothing);
}

int SmallestSize(int smoothing)
{
    // A smoothing of 4 asks for a size of at least 5. SetParams stores the caller's smoothing
    // unchecked, so it can be INT_MAX, where adding 1 would overflow.
    return smoothing == INT_MAX ? smoothing : smoothing + 1;
}

} // namespace

void CMVLocalHistoEqualizeDlg::Field::Show(int minimum, int maximum)
{
    box.SetRange(minimum, maximum);
    box.SetValueMuted(value);
}

// Before the box has its window, it keeps the range and a value that lies in it, and its window is made showing them:
// writing them into a box that shows 0 cost as much as making it. A value outside the range is written once the box
// exists, as the user is to see it, and leaves the box's own value where it was.
void CMVLocalHistoEqualizeDlg::Field::Prepare(int minimum, int maximum)
{
    box.SetRange(minimum, maximum);
    if (value >= minimum && value <= maximum)
        box.SetValue(value);
}

// After Prepare, box and value differ only if the value lay outside the range, so comparing them
// finds the ones still to be written.
void CMVLocalHistoEqualizeDlg::Field::ShowIfOutside()
{
    if (box.GetValue() != value)
        box.SetValueMuted(value);
}

// The default sizes are half the limits, 320 by 240 for an image of 640 by 480 without a region.
// This relies on m_limits being declared before the fields, since members are initialized in the
// order of their declaration.
CMVLocalHistoEqualizeDlg::CMVLocalHistoEqualizeDlg(BitmapRecord* image, CWnd* parent)
    : CMVPreviewDialog(kTraits, image, parent),
      m_limits(SizeLimits(Source())), m_width{IDC_EQUALIZE_WIDTH, m_limits.cx / 2}, m_height{IDC_EQUALIZE_HEIGHT,
                                                                                             m_limits.cy / 2},
      m_xExtension{IDC_EQUALIZE_X_EXTENSION}, m_yExtension{IDC_EQUALIZE_Y_EXTENSION}, m_smooth{IDC_EQUALIZE_SMOOTH,
                                                                                               kDefaultSmoothing},
      m_colorSpace(kEqualizeRgb)
{
    // A box that opened outside its range does not take a typed 0 for a change, so it is also read when it is left.
    for (Field* field : Fields())
    {
        for (const UINT code : {kValueComboChanged, kValueComboFocusLost})
            MapNotify(field->id, code, [this, field] { OnFieldChanged(*field); });
    }
    MapCommand(IDC_EQUALIZE_SPACE, CBN_SELCHANGE, [this] { OnColorSpaceSelected(); });
}

int CMVLocalHistoEqualizeDlg::SetParams(const LocalHistoEqualizeDlgParams* params)
{
    m_width.value = std::max(params->width, 1);
    // With a smoothing of 4, a height of 5 is kept and a height of 4 becomes 1. A negative
    // smoothing counts as larger than any height, so the height becomes 1 as well.
    m_height.value = params->height >= 1 && Exceeds(params->height, params->smoothSize) ? params->height : 1;
    m_xExtension.value = params->xExtension;
    m_yExtension.value = params->yExtension;
    m_smooth.value = params->smoothSize;
    // An unknown color space becomes RGB, so that InitColorSpaces finds an entry to select.
    const bool known = params->colorSpace == kEqualizeYuv || params->colorSpace == kEqualizeGray;
    m_colorSpace = known ? params->colorSpace : kEqualizeRgb;
    return SetCommonParams(*params);
}

int CMVLocalHistoEqualizeDlg::GetParams(LocalHistoEqualizeDlgParams* params) const
{
    params->width = m_width.value;
    params->height = m_height.value;
    params->xExtension = m_xExtension.value;
    params->yExtension = m_yExtension.value;
    params->smoothSize = m_smooth.value;
    params->colorSpace = m_colorSpace;
    return GetCommonParams(*params);
}

void CMVLocalHistoEqualizeDlg::DoDataExchange()
{
    for (Field* field : Fields())
        Bind(field->id, field->box);
    Bind(IDC_EQUALIZE_SPACE, m_colorSpaces);
}

void CMVLocalHistoEqualizeDlg::LoadTexts()
{
    SetDialogTexts(*this, Text::EqualizeCaption,
                   {{IDC_EQUALIZE_WIDTH_LABEL, Text::EqualizeWidth},
                    {IDC_EQUALIZE_HEIGHT_LABEL, Text::EqualizeHeight},
                    {IDC_EQUALIZE_SMOOTH_LABEL, Text::EqualizeSmooth},
                    {IDC_EQUALIZE_X_EXTENSION_LABEL, Text::EqualizeXExtension},
                    {IDC_EQUALIZE_Y_EXTENSION_LABEL, Text::EqualizeYExtension},
                    {IDC_EQUALIZE_SPACE_LABEL, Text::EqualizeSpace}});
}

bool CMVLocalHistoEqualizeDlg::OnInitDialog()
{
    // One less than the smaller limit, so that a size above the smoothing still fits: limits of 6
    // by 100 allow 5, and 640 by 480 is capped at 9. A limit of 1 leaves no room for smoothing,
    // which is then set to 0 and its box disabled.
    const int largestSmoothing = std::min<int>(std::min(m_limits.cx, m_limits.cy) - 1, kLargestSmoothing);
    if (largestSmoothing < 1)
        m_smooth.value = 0;
    m_smooth.Prepare(0, largestSmoothing);
    m_width.Prepare(1, m_limits.cx);
    // Needs the final smoothing, which is why the reset to 0 comes earlier.
    m_height.Prepare(SmallestSize(m_smooth.value), m_limits.cy);
    m_xExtension.Prepare(0, m_limits.cx);
    m_yExtension.Prepare(0, m_limits.cy);
    // The ranges are set before this call and the values outside them after it, because the boxes
    // get their windows in between.
    if (!CMVPreviewDialog::OnInitDialog())
        return false;
    for (Field* field : Fields())
        field->ShowIfOutside();
    if (largestSmoothing < 1)
        m_smooth.box.Enable(false);
    m_smooth.box.SetSpinDragMode(SpinDragMode::Linear);
    InitColorSpaces();
    FinishInitDialog();
    CenterWindow();
    return true;
}

void CMVLocalHistoEqualizeDlg::InitColorSpaces() const
{
    m_colorSpaces.AddItem(LoadDialogString(Text::EqualizeSpaceRgb), kEqualizeRgb);
    m_colorSpaces.AddItem(LoadDialogString(Text::EqualizeSpaceYuv), kEqualizeYuv);
    m_colorSpaces.AddItem(LoadDialogString(Text::EqualizeSpaceGray), kEqualizeGray);
    m_colorSpaces.SetCurSel(m_colorSpaces.FindData(m_colorSpace));
}

void CMVLocalHistoEqualizeDlg::OnFieldChanged(Field& field)
{
    // A box reports both a change and the loss of focus; the second report finds nothing new and
    // ends here, without another preview.
    if (!field.Read())
        return;
    if (&field == &m_smooth)
    {
        KeepAboveSmoothing(m_width, m_limits.cx);
        KeepAboveSmoothing(m_height, m_limits.cy);
    }
    RequestPreviewUpdate();
}

// Raises a size but does not lower it: when the smoothing goes from 4 to 7, a width of 5 becomes 8
// and one of 20 stays. When the smoothing falls, only the box's minimum follows.
void CMVLocalHistoEqualizeDlg::KeepAboveSmoothing(Field& size, int limit) const
{
    const int smallest = SmallestSize(m_smooth.value);
    size.value = std::max(size.value, smallest);
    size.Show(smallest, limit);
}

void CMVLocalHistoEqualizeDlg::OnColorSpaceSelected()
{
    m_colorSpace = m_colorSpaces.GetSelectedData();
    RequestPreviewUpdate();
}

bool CMVLocalHistoEqualizeDlg::ApplyEffect(CMVBitmap& bitmap)
{
    // The preview also hands over m_spare, a member and so still there for the next preview; the
    // call for the host's image takes the same settings without it.
    return bitmap.LocalHistoEqualize(m_width.value, m_height.value, m_xExtension.value, m_yExtension.value,
                                     m_colorSpace, m_smooth.value, m_spare);
}

int CMVLocalHistoEqualizeDlg::ApplyToHostImage(BitmapRecord& image)
{
    return LocalHistoEqualize(&image, m_width.value, m_height.value, m_xExtension.value, m_yExtension.value,
                              m_colorSpace, m_smooth.value);
}
