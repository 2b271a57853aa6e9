#include "resources/dialogs/one_value_ids.h"
#include "resources/framework_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

constexpr long kPreviewAndApply = BRIGHTNESS_AUTOPROCESS | BRIGHTNESS_SHOW_PREVIEW;

struct Member
{
    const char* name;
    ShowMethod show;
    int edit;
    int slider;
    int minimum;
    int maximum;
    int typed;
    int(WINAPI* effect)(BitmapRecord*, int);
    void (*put)(Host&, int);
    int (*get)(Host&);
};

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

#define PROPERTY(NAME) PutValue<&Api::put_##NAME>, GetValue<&Api::get_##NAME>

const Member kMembers[] = {
    {"Solarize", &Api::ShowSolarizeDlg, IDC_SOLARIZE_EDIT, IDC_SOLARIZE_SLIDER, 0, 255, 128, Solarize,
     PROPERTY(Threshold)},
    {"Posterize", &Api::ShowPosterizeDlg, IDC_POSTERIZE_EDIT, IDC_POSTERIZE_SLIDER, 2, 64, 4, Posterize,
     PROPERTY(Levels)},
    {"Brightness", &Api::ShowBrightnessDlg, IDC_BRIGHTNESS_EDIT, IDC_BRIGHTNESS_SLIDER, -1000, 1000, -250,
     ChangeBrightness, PROPERTY(Change)},
    {"Contrast", &Api::ShowContrastDlg, IDC_CONTRAST_EDIT, IDC_CONTRAST_SLIDER, -1000, 1000, 400, ChangeContrast,
     PROPERTY(Change)},
    {"Hue", &Api::ShowHueDlg, IDC_HUE_EDIT, IDC_HUE_SLIDER, -180, 180, -90, ChangeHue, PROPERTY(Angle)},
    {"Saturation", &Api::ShowSaturationDlg, IDC_SATURATION_EDIT, IDC_SATURATION_SLIDER, -1000, 1000, 600,
     ChangeSaturation, PROPERTY(Change)},
    {"HistoContrast", &Api::ShowHistoContrastDlg, IDC_HISTO_CONTRAST_EDIT, IDC_HISTO_CONTRAST_SLIDER, -1000, 1000, 500,
     ChangeHistoContrast, PROPERTY(Change)},
};

class OneValue : public testing::TestWithParam<Member>
{
protected:
    OneValue()
    {
        host.Share(MakePicture());
        host->put_UIFlags(kPreviewAndApply);
    }

    const Member& member = GetParam();
    Host host;
};

TEST_P(OneValue, OkAppliesWhatThePreviewShows)
{
    const Picture original = Shown(host.Image());
    ImageOwner expected(MakePicture());
    member.effect(expected.Image().Get(), member.typed);
    Picture preview;

    EXPECT_EQ(Drive(host, member.show,
                    [&](Driver& dialog) {
                        dialog.Enter(member.edit, std::to_wstring(member.typed));
                        dialog.WaitForPreview();
                        EXPECT_EQ(dialog.Item(member.slider).Send(TBM_GETPOS), member.typed);
                        EXPECT_EQ(dialog.CaptureCenter(IDC_SOURCE_VIEWER), original);
                        preview = dialog.CaptureCenter(IDC_PREVIEW_VIEWER);
                        dialog.Ok();
                    }),
              0);

    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(member.get(host), member.typed);
    EXPECT_NE(preview, original);
    EXPECT_EQ(Shown(host.Image()), preview);
    EXPECT_EQ(Bytes(host.Image()), Bytes(*expected.Image().Get()));
    EXPECT_EQ(host.ChangeCount(), 1);
}

TEST_P(OneValue, KeepsToItsRangeAndCancelChangesNothing)
{
    const auto before = Bytes(host.Image());
    member.put(host, member.maximum + 1);

    EXPECT_EQ(Drive(host, member.show,
                    [&](Driver& dialog) {
                        EXPECT_EQ(dialog.TextOf(member.edit), std::to_wstring(member.minimum));

                        dialog.Enter(member.edit, std::to_wstring(member.maximum + 1));
                        EXPECT_NE(dialog.Item(member.slider).Send(TBM_GETPOS), member.maximum);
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
    EXPECT_EQ(member.get(host), member.maximum + 1);
    EXPECT_EQ(Bytes(host.Image()), before);
    EXPECT_EQ(host.ChangeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(, OneValue, testing::ValuesIn(kMembers), [](const auto& info) { return info.param.name; });

} // namespace
