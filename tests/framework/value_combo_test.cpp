/*
 * Drives a number box made of an edit field and a spin button, then a spin button by itself, and
 * last two dialogs built around such a box. The box tests create it on a bench window, act on it
 * with real mouse and keyboard input and compare the notifications it sent with the expected list.
 * Controls are read and changed on the thread that owns them, while the script waits for the
 * answer.
 */
#include "framework/controls/number_dlg.h"
#include "framework/controls/value_combo.h"
#include "resources/value_controls.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBox = 100;

// A copy of the two fields that matter, since the notification itself is valid only while it is
// being handled.
struct Report
{
    UINT code;
    int value;

    bool operator==(const Report&) const = default;
};

// Found by GoogleTest through the argument's namespace, so that a failed comparison prints codes
// and values instead of raw bytes.
void PrintTo(const Report& report, std::ostream* out)
{
    *out << "{" << report.code << ", " << report.value << "}";
}

using Reports = std::vector<Report>;

class ValueBox : public testing::Test
{
protected:
    // A box 120 x 24 pixels whose reports are collected.
    void Run(int minimum, int maximum, int value, UINT flags, const Script& script)
    {
        // The limits differ from test to test, so the box is built here and not with the fixture.
        box.emplace(minimum, maximum, value);
        for (const UINT code : {kValueComboChanged, kValueComboFocusLost})
        {
            bench.MapNotify(kBox, code, [this](NMHDR& header) {
                // For these two codes the header is the beginning of a ValueComboNotify, which
                // carries the value.
                reports.push_back({header.code, reinterpret_cast<ValueComboNotify&>(header).value});
            });
        }
        // The bench calls this when its window exists, which both controls need as their parent.
        const auto create = [&] {
            ASSERT_TRUE(box->Create(bench, {10, 10, 130, 34}, kBox, flags));
            // A second tab stop gives the Tab key somewhere to go, so that the box can lose the
            // focus.
            CreateWindowExW(0, WC_BUTTONW, L"Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 60, 80, 24, bench, nullptr,
                            nullptr, nullptr);
        };
        bench.Run(create, script);
    }

    // Looked up on each call, so it may be used only while the box exists.
    CWnd Edit() const { return CWnd(GetDlgItem(*box, CMVValueCombo::kEditId)); }
    CWnd Spin() const { return CWnd(GetDlgItem(*box, CMVValueCombo::kSpinId)); }

    // A point of the spin button, along it from the top.
    CPoint SpinPoint(int along) const
    {
        const CRect rect = Spin().WindowRect();
        return {rect.Center().x, rect.top + along};
    }

    CPoint ZonePoint() const { return Spin().WindowRect().Center(); }
    CPoint UpArrow() const { return SpinPoint(2); }

    int Shown(const Driver& dialog) const
    {
        return dialog.OnUiThread([&] { return box->GetValue(); });
    }

    // Declared before the box and so destroyed after it.
    ControlBench bench;
    std::optional<CMVValueCombo> box;
    Reports reports;
};

TEST_F(ValueBox, LimitsTheDigitsToTheRange)
{
    Run(-1000, 1000, 0, 0, [&](Driver& dialog) {
        // One character more than the longest number in the range: -1000 has 5, and 100 below has
        // 3.
        EXPECT_EQ(Edit().Send(EM_GETLIMITTEXT), 6);
        dialog.OnUiThread([&] { box->SetRange(0, 100); });
        EXPECT_EQ(Edit().Send(EM_GETLIMITTEXT), 4);
    });
}

TEST_F(ValueBox, ReportsOnlyNumbersInTheRangeAndClampsWhenLeft)
{
    Run(0, 100, 50, 0, [&](Driver& dialog) {
        EXPECT_EQ(Edit().GetText(), L"50");
        dialog.Enter(kBox, L"150");
        // The text grows to 1, 15 and 150. The last is above 100 and is not reported, though it
        // stays in the field until the focus leaves.
        EXPECT_EQ(reports, (Reports{{kValueComboChanged, 1}, {kValueComboChanged, 15}}));
        reports.clear();

        dialog.Press(VK_TAB);
        EXPECT_EQ(Edit().GetText(), L"100");
        // Leaving corrects the text first, so the change is reported before the loss of focus and
        // both carry 100.
        EXPECT_EQ(reports, (Reports{{kValueComboChanged, 100}, {kValueComboFocusLost, 100}}));
        reports.clear();

        dialog.Enter(kBox, L"");
        dialog.Press(VK_TAB);
        // An empty field counts as the minimum.
        EXPECT_EQ(Edit().GetText(), L"0");
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().code, kValueComboFocusLost);

        // The arrow keys step it as the spin button does.
        dialog.Click(Edit().WindowRect().Center());
        // Drops what the click may have caused, so only the key's report remains.
        reports.clear();
        dialog.Press(VK_UP);
        EXPECT_EQ(Edit().GetText(), L"1");
        EXPECT_EQ(reports, (Reports{{kValueComboChanged, 1}}));

        // A value that a program writes counts as typed; a muted one does not.
        reports.clear();
        dialog.OnUiThread([&] { box->SetValue(42); });
        dialog.OnUiThread([&] { box->SetValueMuted(43); });
        EXPECT_EQ(reports, (Reports{{kValueComboChanged, 42}}));
    });
}

TEST_F(ValueBox, AHeldArrowRepeatsAndReportsOnceWhenLetGo)
{
    Run(0, 1000, 500, kValueComboNotifyOnRelease, [&](Driver& dialog) {
        dialog.MouseDown(UpArrow());
        // Passing 520 from 500 takes more than twenty steps, far more than the press itself makes.
        dialog.WaitUntil("the repeat to pass 520", [&] { return Shown(dialog) > 520; });
        EXPECT_TRUE(reports.empty());

        const int reached = Shown(dialog);
        dialog.WaitUntil("twenty more steps", [&] { return Shown(dialog) >= reached + 20; });
        EXPECT_TRUE(reports.empty());

        dialog.MouseUp();
        // Read after the button is up, when the value no longer moves and can be compared with the
        // single report.
        const int released = Shown(dialog);
        EXPECT_EQ(reports, (Reports{{kValueComboChanged, released}}));
        // Using the spin button leaves the focus in the edit field, ready for typing.
        EXPECT_EQ(dialog.Focus(), Edit().Handle());
    });
}

TEST_F(ValueBox, TheZoneDragsAndADoubleClickJumpsToAnEnd)
{
    Run(0, 1000, 0, 0, [&](Driver& dialog) {
        // The value stands at the minimum, so the jump goes to the other end.
        dialog.DoubleClick(ZonePoint());
        dialog.WaitUntil("the jump to the maximum", [&] { return Shown(dialog) == 1000; });
        EXPECT_EQ(reports.back(), (Report{kValueComboChanged, 1000}));

        dialog.DoubleClick(ZonePoint());
        dialog.WaitUntil("the jump back to the minimum", [&] { return Shown(dialog) == 0; });

        // Scaled to the range, by whichever way to an end of the screen gives the larger step: upwards the way to
        // the top edge stands for the way to the maximum, downwards the way to the bottom edge for the way back.
        const CPoint from = ZonePoint();
        const double above = from.y;
        // The bottom row is the screen's height less one, hence the last subtraction.
        const double below = GetSystemMetrics(SM_CYSCREEN) - from.y - 1;
        dialog.Drag(from, from - CPoint(0, 40));
        // With 400 pixels above, each is worth 1000 / 400 = 2.5 values, and 40 of them give 100.
        const int up = static_cast<int>(1000 / above * 40);
        EXPECT_EQ(Shown(dialog), up);

        dialog.Drag(from, from + CPoint(0, 40));
        const int towardsMaximum = static_cast<int>((1000 - up) / above * -40);
        const int towardsMinimum = static_cast<int>(up / below * -40);
        // The smaller of two negative numbers is the larger step down. Continuing the example on a
        // screen 1080 high, with 679 pixels below: 900 / 400 * -40 = -90 against 100 / 679 * -40 =
        // -5, so the value falls from 100 to 10.
        EXPECT_EQ(Shown(dialog), up + std::min(towardsMaximum, towardsMinimum));
    });
}

TEST_F(ValueBox, DisablingItDisablesBothParts)
{
    Run(0, 10, 5, 0, [&](Driver& dialog) {
        dialog.OnUiThread([&] { box->Enable(false); });
        EXPECT_FALSE(Edit().IsEnabled());
        EXPECT_FALSE(Spin().IsEnabled());
    });
}

TEST(SpinButton, LaidOnItsSideItDragsToTheRight)
{
    ControlBench bench;
    CMVSpinButton spin(true);
    bench.Run(
        [&] {
            spin.CreateEx(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_HORZ, {20, 20, 80, 40}, bench, 100);
            spin.SetRange32(0, 1000);
            spin.SetPos32(500);
            // In this mode a pixel is worth one value wherever the button stands, so 30 pixels to
            // the right give 500 + 30.
            spin.SetDragMode(SpinDragMode::Linear);
        },
        [&](Driver& dialog) {
            const CRect rect = spin.WindowRect();
            dialog.Drag(rect.Center(), rect.Center() + CPoint(30, 0));
            EXPECT_EQ(dialog.OnUiThread([&] { return spin.GetPos32(); }), 530);

            // The left arrow steps down, and held it keeps going down.
            const CPoint leftArrow(rect.left + 3, rect.Center().y);
            dialog.Click(leftArrow);
            EXPECT_EQ(dialog.OnUiThread([&] { return spin.GetPos32(); }), 529);
            dialog.MouseDown(leftArrow);
            // About fifty steps below 529, which a single click cannot make.
            dialog.WaitUntil("the held left arrow to pass 480",
                             [&] { return dialog.OnUiThread([&] { return spin.GetPos32(); }) < 480; });
            dialog.MouseUp();
        });
}

struct NumberCase
{
    const wchar_t* typed;
    int confirmed;
};

// Both dialog classes must behave alike; they differ here only in the id of their box.
template <class Dialog>
void CheckNumberDialog(int boxId)
{
    // The numbers are typed in full, outside the range or not, and OK brings them to the nearer
    // limit: 25 becomes 20, 3 becomes 10, and 17 stays.
    for (const NumberCase& test : {NumberCase{L"25", 20}, {L"3", 10}, {L"17", 17}})
    {
        Dialog dialog;
        dialog.SetRange(10, 20);
        dialog.SetValue(12);
        EXPECT_EQ(dialog.GetValue(), 12);
        INT_PTR result = 0;
        Drive([&] { result = dialog.DoModal(); },
              [&](Driver& driver) {
                  EXPECT_EQ(driver.Window().GetText(), L"Enter a number");
                  // The number belongs to the inner edit field; the box around it must have no
                  // text of its own.
                  EXPECT_EQ(driver.TextOf(boxId), L"");
                  const CWnd edit(GetDlgItem(driver.Item(boxId), CMVValueCombo::kEditId));
                  EXPECT_EQ(edit.GetText(), L"12");
                  driver.Enter(boxId, test.typed);
                  driver.Ok();
              });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.GetValue(), test.confirmed) << test.typed;
    }

    Dialog cancelled;
    cancelled.SetRange(10, 20);
    cancelled.SetValue(12);
    Drive([&] { cancelled.DoModal(); },
          [&](Driver& driver) {
              driver.Enter(boxId, L"15");
              driver.Cancel();
          });
    // The 15 is within the range, so only the Cancel can be what kept the old value.
    EXPECT_EQ(cancelled.GetValue(), 12);
}

TEST(NumberDialog, ConfirmsAValueWithinTheRange)
{
    CheckNumberDialog<CMVNumberDlg>(IDC_NUMBER_BOX);
    CheckNumberDialog<CMVValueDlg>(IDC_VALUE_BOX);
}

} // namespace
