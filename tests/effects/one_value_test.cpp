/*
 * Runs the dialogs that edit a single number through one set of tests, driven by a table with a
 * row per dialog. The fixture gives the host a picture and the preview and apply flags; Drive then
 * opens the row's dialog and runs a script against it. The tests compare the applied image with
 * the effect called directly, check how out-of-range and malformed input is treated, and measure
 * the layout and keyboard order under several flag words.
 */
#include "resources/dialogs/one_value_ids.h"
#include "resources/framework_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

// These BRIGHTNESS flags serve every dialog in the table, not just Brightness.
constexpr long kPreviewAndApply = BRIGHTNESS_AUTOPROCESS | BRIGHTNESS_SHOW_PREVIEW;

// What differs between the dialogs. A new one needs only a row in kMembers, with a typed value
// that visibly changes the test picture.
struct Member
{
    const char* name;
    ShowMethod show;
    int edit;
    int slider;
    int group;
    int minimum;
    int maximum;
    int typed;
    // The effect itself, called without a dialog to get the image that OK must produce.
    int(WINAPI* effect)(BitmapRecord*, int);
    void (*put)(Host&, int);
    int (*get)(Host&);
};

// The setters have different names, so each is wrapped in a plain function of one signature that
// fits the put field. The property takes a short, which holds the largest value used here, 1001.
template <auto Put>
void PutValue(Host& host, int value)
{
    (host.Object()->*Put)(static_cast<short>(value));
}

template <auto Get>
int GetValue(Host& host)
{
    return host.Get(Get);
}

// Expands to two initializers, for put and get, in that order.
#define PROPERTY(NAME) PutValue<&Api::put_##NAME>, GetValue<&Api::get_##NAME>

const Member kMembers[] = {
    {"Solarize", &Api::ShowSolarizeDlg, IDC_SOLARIZE_EDIT, IDC_SOLARIZE_SLIDER, IDC_SOLARIZE_GROUP, 0, 255, 128,
     Solarize, PROPERTY(Threshold)},
    {"Posterize", &Api::ShowPosterizeDlg, IDC_POSTERIZE_EDIT, IDC_POSTERIZE_SLIDER, IDC_POSTERIZE_GROUP, 2, 64, 4,
     Posterize, PROPERTY(Levels)},
    {"Brightness", &Api::ShowBrightnessDlg, IDC_BRIGHTNESS_EDIT, IDC_BRIGHTNESS_SLIDER, IDC_BRIGHTNESS_GROUP, -1000,
     1000, -250, ChangeBrightness, PROPERTY(Change)},
    {"Contrast", &Api::ShowContrastDlg, IDC_CONTRAST_EDIT, IDC_CONTRAST_SLIDER, IDC_CONTRAST_GROUP, -1000, 1000, 400,
     ChangeContrast, PROPERTY(Change)},
    {"Hue", &Api::ShowHueDlg, IDC_HUE_EDIT, IDC_HUE_SLIDER, IDC_HUE_GROUP, -180, 180, -90, ChangeHue, PROPERTY(Angle)},
    {"Saturation", &Api::ShowSaturationDlg, IDC_SATURATION_EDIT, IDC_SATURATION_SLIDER, IDC_SATURATION_GROUP, -1000,
     1000, 600, ChangeSaturation, PROPERTY(Change)},
    {"HistoContrast", &Api::ShowHistoContrastDlg, IDC_HISTO_CONTRAST_EDIT, IDC_HISTO_CONTRAST_SLIDER,
     IDC_HISTO_CONTRAST_GROUP, -1000, 1000, 500, ChangeHistoContrast, PROPERTY(Change)},
};

class OneValue : public testing::TestWithParam<Member>
{
protected:
    OneValue()
    {
        host.Share(MakePicture());
        host->put_UIFlags(kPreviewAndApply);
    }

    // Declared before the host, and both are ready when the constructor body runs.
    const Member& member = GetParam();
    Host host;
};

TEST_P(OneValue, OkAppliesWhatThePreviewShows)
{
    const Picture original = Shown(host.Image());
    // A second, separate picture, because the effect changes its image in place.
    ImageOwner expected(MakePicture());
    member.effect(expected.Image().Get(), member.typed);
    Picture preview;

    EXPECT_EQ(Drive(host, member.show,
                    [&](Driver& dialog) {
                        dialog.Enter(member.edit, std::to_wstring(member.typed));
                        // The preview follows the typing with a delay, so capturing without the
                        // wait could show the picture from before.
                        dialog.WaitForPreview();
                        EXPECT_EQ(dialog.Item(member.slider).Send(TBM_GETPOS), member.typed);
                        EXPECT_EQ(dialog.CaptureCenter(IDC_SOURCE_VIEWER), original);
                        preview = dialog.CaptureCenter(IDC_PREVIEW_VIEWER);
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(member.get(host), member.typed);
    // Guards the next comparison: a preview that did nothing would equal an unchanged image.
    EXPECT_NE(preview, original);
    EXPECT_EQ(Shown(host.Image()), preview);
    // Stricter than the line above, which compares only what is shown on the screen.
    EXPECT_EQ(Bytes(host.Image()), Bytes(*expected.Image().Get()));
    EXPECT_EQ(host.ChangeCount(), 1);
}

TEST_P(OneValue, KeepsToItsRangeAndCancelChangesNothing)
{
    const auto before = Bytes(host.Image());
    // One past the maximum, so the dialog opens with a property it cannot show.
    member.put(host, member.maximum + 1);

    EXPECT_EQ(Drive(host, member.show,
                    [&](Driver& dialog) {
                        // A property out of range opens the dialog at the minimum, not at the
                        // nearest end: for Solarize, 256 shows as 0.
                        EXPECT_EQ(dialog.TextOf(member.edit), std::to_wstring(member.minimum));

                        // The box takes whole numbers, and a minus sign only where the range goes below 0.
                        dialog.Enter(member.edit, L"-3.7");
                        // The point is dropped rather than ending the number, so -3.7 reads as
                        // -37, or as 37 where no minus sign is taken. Both are inside every range
                        // that applies.
                        EXPECT_EQ(dialog.Item(member.slider).Send(TBM_GETPOS), member.minimum < 0 ? -37 : 37);

                        dialog.Enter(member.edit, std::to_wstring(member.maximum + 1));
                        // While the text is being typed it is not yet corrected, so the slider has
                        // not gone to the end.
                        EXPECT_NE(dialog.Item(member.slider).Send(TBM_GETPOS), member.maximum);
                        // Leaving the box corrects the value to the maximum and puts the focus on
                        // the slider, which the Home and Right keys below rely on.
                        dialog.Press(VK_TAB);
                        EXPECT_EQ(dialog.TextOf(member.edit), std::to_wstring(member.maximum));
                        EXPECT_EQ(dialog.Item(member.slider).Send(TBM_GETPOS), member.maximum);

                        dialog.Press(VK_HOME);
                        dialog.Press(VK_RIGHT);
                        EXPECT_EQ(dialog.TextOf(member.edit), std::to_wstring(member.minimum + 1));
                        dialog.Press(VK_ESCAPE);
                        dialog.WaitUntilClosed();
                    }),
              0);

    EXPECT_EQ(host.Status(), kDlgCancel);
    // Cancel leaves even the unusable property as the host set it.
    EXPECT_EQ(member.get(host), member.maximum + 1);
    EXPECT_EQ(Bytes(host.Image()), before);
    EXPECT_EQ(host.ChangeCount(), 0);
}

// The visible children of a dialog, in its tab order.
std::vector<HWND> VisibleChildren(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (IsWindowVisible(child))
            children.push_back(child);
    }
    return children;
}

CRect ScreenRect(HWND window)
{
    CRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

// IntersectRect empties the result when the two do not meet, so callers can test it with IsEmpty.
CRect Intersection(const CRect& first, const CRect& second)
{
    CRect both;
    IntersectRect(&both, &first, &second);
    return both;
}

bool IsGroupBox(HWND control)
{
    wchar_t name[16]{};
    GetClassNameW(control, name, std::size(name));
    // The button type is a number in the low bits, not a flag. Group box has the value 7 and
    // shares bits with other types, so the masked value is compared whole.
    return std::wstring_view(name) == L"Button" && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Every visible control lies inside the client area and apart from the others, except within its group box; Tab
// goes from the value through the slider to the buttons; the group's mnemonic reaches the value.
TEST_P(OneValue, LaysOutItsControlsForEveryFlagWordAndHelp)
{
    struct Case
    {
        const char* name;
        long flags;
        bool help;
    };
    for (const auto& [name, flags, help] : {Case{"everything", 0x7F, true}, Case{"no-flags", 0, true},
                                            Case{"no-help", kPreviewAndApply | BRIGHTNESS_SHOW_TOOL_ZOOMLEVEL, false}})
    {
        SCOPED_TRACE(name);
        host->put_UIFlags(flags);
        host->put_ShowHelpButton(help ? VARIANT_TRUE : VARIANT_FALSE);
        Drive(host, member.show, [&](Driver& dialog) {
            // With no preview shown there is nothing to wait for.
            if (flags & BRIGHTNESS_SHOW_PREVIEW)
                dialog.WaitForPreview();
            dialog.Screenshot(std::string(member.name) + "-" + name);

            CRect channel, thumb;
            const CWnd slider = dialog.Item(member.slider);
            slider.Send(TBM_GETCHANNELRECT, 0, &channel);
            slider.Send(TBM_GETTHUMBRECT, 0, &thumb);
            const int value = std::stoi(dialog.TextOf(member.edit));
            // Where the value lies on the channel, in proportion to the range: for -180 to 180,
            // the value 0 is halfway along.
            const int along =
                channel.left + MulDiv(value - member.minimum, channel.Width(), member.maximum - member.minimum);
            EXPECT_NEAR(thumb.Center().x, along, thumb.Width()) << "the thumb is not at " << value;

            const HWND window = dialog.Window().Handle();
            CRect client = dialog.Window().ClientRect();
            // Given two points, MapWindowPoints converts the rectangle as a whole. It must be in
            // screen coordinates because ScreenRect gives those.
            MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
            const std::vector<HWND> children = VisibleChildren(window);
            for (const HWND child : children)
            {
                const CRect rect = ScreenRect(child);
                EXPECT_EQ(Intersection(rect, client), rect) << "control " << GetDlgCtrlID(child) << " is cut off";
                for (const HWND other : children)
                {
                    const CRect overlap = Intersection(rect, ScreenRect(other));
                    // The handle order reports a pair once and keeps a control from being compared
                    // with itself. An overlap is allowed only when it is the whole of the other
                    // control, which means that the group box contains it.
                    if (child < other && !overlap.IsEmpty() && !(IsGroupBox(child) && overlap == ScreenRect(other)) &&
                        !(IsGroupBox(other) && overlap == rect))
                        ADD_FAILURE() << "controls " << GetDlgCtrlID(child) << " and " << GetDlgCtrlID(other)
                                      << " overlap";
                }
            }

            std::vector<int> tabs{member.edit, member.slider, IDOK, IDCANCEL};
            if (help)
                tabs.push_back(IDHELP);
            // Puts the focus on the first stop of the tab order; the loop then checks each stop
            // before it leaves it.
            dialog.Click(member.edit);
            for (const int id : tabs)
            {
                EXPECT_EQ(GetDlgCtrlID(dialog.Focus()), id);
                dialog.Press(VK_TAB);
            }
            // After the last button, Tab comes round to the value again.
            EXPECT_EQ(GetDlgCtrlID(dialog.Focus()), member.edit);

            const std::wstring group = dialog.TextOf(member.group);
            const size_t mnemonic = group.find(L'&');
            ASSERT_NE(mnemonic, std::wstring::npos) << "the group has no mnemonic";
            // Moves the focus away first, or the mnemonic would have nothing to prove.
            dialog.Press(VK_TAB);
            // The low byte is the virtual key; the high byte holds the shift state and is masked
            // off.
            dialog.Press(VkKeyScanW(group[mnemonic + 1]) & 0xFF, VK_MENU);
            EXPECT_EQ(GetDlgCtrlID(dialog.Focus()), member.edit);
            dialog.Cancel();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(, OneValue, testing::ValuesIn(kMembers), [](const auto& info) { return info.param.name; });

} // namespace
