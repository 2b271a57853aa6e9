// A user at the keyboard alone: a label's mnemonic takes the focus to the control that it names.

#include "resources/dialogs/balance_colors_ids.h"
#include "resources/dialogs/color_res_ids.h"
#include "resources/dialogs/local_histo_equalize_ids.h"
#include "resources/dialogs/one_value_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

// One row of the suite: the method that opens a dialog, the letter pressed with Alt, and the id of
// the control that must then hold the focus.
struct Mnemonic
{
    const char* dialog;
    ShowMethod show;
    char key;
    int control;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing row instead of
// the struct's raw bytes.
void PrintTo(const Mnemonic& mnemonic, std::ostream* out)
{
    *out << mnemonic.dialog << " Alt+" << mnemonic.key;
}

class Mnemonics : public testing::TestWithParam<Mnemonic>
{
};

TEST_P(Mnemonics, TakeTheFocusToTheirControl)
{
    const Mnemonic& mnemonic = GetParam();
    Host host;
    host.Share(MakePicture());
    EXPECT_EQ(Drive(host, mnemonic.show,
                    [&](Driver& dialog) {
                        // The second argument is the key held down meanwhile, here Alt.
                        dialog.Press(mnemonic.key, VK_MENU);
                        const HWND control = dialog.Item(mnemonic.control);
                        const HWND focus = dialog.Focus();
                        // A control built from several windows passes the focus to one inside it,
                        // so a descendant counts as well.
                        EXPECT_TRUE(focus == control || IsChild(control, focus));
                        dialog.Press(VK_ESCAPE);
                        dialog.WaitUntilClosed();
                    }),
              0);
}

// LocalHistoEqualize has two rows and test names must be unique, so the key goes into the name:
// LocalHistoEqualize_E and LocalHistoEqualize_C.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, Mnemonics,
    testing::Values(Mnemonic{"Brightness", &Api::ShowBrightnessDlg, 'B', IDC_BRIGHTNESS_EDIT},
                    Mnemonic{"BalanceColors", &Api::ShowBalanceColorsDlg, 'G', IDC_BALANCE_GREEN_TO_RED},
                    Mnemonic{"LocalHistoEqualize", &Api::ShowLocalHistoEqualizeDlg, 'E', IDC_EQUALIZE_HEIGHT},
                    Mnemonic{"LocalHistoEqualize", &Api::ShowLocalHistoEqualizeDlg, 'C', IDC_EQUALIZE_SPACE},
                    Mnemonic{"ColorRes", &Api::ShowColorResDlg, 'B', IDC_COLOR_RES_DEPTH}),
    [](const auto& info) { return std::string(info.param.dialog) + '_' + info.param.key; });

} // namespace
