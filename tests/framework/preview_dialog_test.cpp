// What every preview dialog does, tried on Brightness.

#include "framework/dialog_text.h"
#include "resources/dialogs/local_histo_equalize_ids.h"
#include "resources/dialogs/one_value_ids.h"
#include "resources/framework_ids.h"
#include "tests/support/driver.h"
#include "tests/support/held_preview.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <tuple>

namespace {

constexpr ShowMethod kShow = &IMERORasterDlgClr::ShowBrightnessDlg;
constexpr long kPreview = BRIGHTNESS_SHOW_PREVIEW;
constexpr long kZoom = BRIGHTNESS_SHOW_TOOL_ZOOMLEVEL;
constexpr long kOnScreen = BRIGHTNESS_SHOW_TOOL_ONSCREEN;
constexpr long kShowEffect = BRIGHTNESS_SHOW_TOOL_SHOWEFFECT;
constexpr long kReset = BRIGHTNESS_SHOW_TOOL_RESET;
constexpr long kEverything = 0x7F;
// The dialog library's imports are replaced by ordinal, so these numbers must match the ordinals
// under which it imports the functions.
constexpr WORD kCopyBitmapOrdinal = 112;
constexpr WORD kFreeBitmapOrdinal = 125;
constexpr WORD kChangeBrightnessOrdinal = 105;

// The expected result of a preview or of OK, computed by calling the effect directly on a new copy
// of the test picture. It fits only tests that keep the fixture's default picture; those that
// share a bigger one build their own expectation.
Picture Brightened(int change)
{
    ImageOwner picture(MakePicture());
    ChangeBrightness(picture.Image().Get(), change);
    return Shown(*picture.Image().Get());
}

// The toolbar's commands, 0 for the separator.
std::vector<int> Tools(const Driver& dialog)
{
    std::vector<int> tools;
    const CWnd bar = dialog.Item(IDC_TOOL_BAR);
    // The number of commands found so far is also the index of the next button. TB_GETBUTTON
    // returns FALSE past the last one, which ends the loop, and a hidden bar gives an empty list.
    for (TBBUTTON button; bar.IsShown() && bar.Send(TB_GETBUTTON, tools.size(), &button);)
        tools.push_back(button.idCommand);
    return tools;
}

bool IsToolEnabled(const Driver& dialog, int command)
{
    return dialog.Item(IDC_TOOL_BAR).Send(TB_ISBUTTONENABLED, command);
}

// Every position that the dialog gives its progress bar, seen through a subclass on the dialog's thread.
class ProgressPositions
{
public:
    // The dialog must already be open, because the bar's handle is looked up here, and the driver
    // must outlive this object, which keeps a reference to it.
    explicit ProgressPositions(const Driver& dialog)
        : m_dialog(dialog), m_bar(dialog.Item(IDC_STATUS_BAR).Item(IDC_PROGRESS_BAR))
    {
        // Set before the subclassing, because WindowProc reaches the object through this pointer
        // from its first message on.
        s_current = this;
        // On the window's own thread no message can arrive between the exchange of the procedure
        // and the storing of the old one, which WindowProc needs to pass messages on.
        m_dialog.OnUiThread([this] {
            m_original = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(m_bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
        });
    }

    ~ProgressPositions()
    {
        // Once the dialog has closed, the bar is gone and there is nothing to restore. While it is
        // open, the old procedure must be back before s_current is cleared, or the next message
        // would go through a null pointer.
        if (m_dialog.IsOpen())
            m_dialog.OnUiThread(
                [this] { SetWindowLongPtrW(m_bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_original)); });
        s_current = nullptr;
    }

    std::vector<int> Get() const
    {
        // The list grows on the dialog's thread, so it is copied there too and needs no lock.
        return m_dialog.OnUiThread([this] { return m_positions; });
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The message is recorded and still passed on, so the bar behaves as it does without the
        // subclass.
        if (message == PBM_SETPOS)
            s_current->m_positions.push_back(static_cast<int>(wParam));
        return CallWindowProcW(s_current->m_original, window, message, wParam, lParam);
    }

    // A window procedure gets no object, so it finds this one here. That allows one
    // ProgressPositions at a time.
    static inline ProgressPositions* s_current;
    const Driver& m_dialog;
    HWND m_bar;
    WNDPROC m_original = nullptr;
    std::vector<int> m_positions;
};

class PreviewDialog : public testing::Test
{
protected:
    // Each test starts with a shared picture and all tools switched on; a test that needs other
    // flags or another picture replaces them before it opens the dialog.
    PreviewDialog()
    {
        host.Share(MakePicture());
        host->put_UIFlags(kEverything);
    }

    // The callback is not part of the host and may hold a pointer to a test's local variable, so
    // it is removed even when a test ends early.
    ~PreviewDialog() override { SetDialogCallback(nullptr, nullptr); }

    Host host;
};

TEST_F(PreviewDialog, FlagsChooseTheTools)
{
    // The separator appears only between two groups of tools, and the reset flag alone brings no
    // button: in the second case it is set without a tool that puts an image on the screen.
    // Without the preview flag there are no tools at all, whatever else is set.
    const std::pair<long, std::vector<int>> cases[] = {
        {kEverything, {ID_ZOOM_NORMAL, ID_ZOOM_TO_FIT, 0, ID_ON_SCREEN, ID_SHOW_EFFECT, ID_RESET_SCREEN}},
        {kPreview | kZoom | kReset, {ID_ZOOM_NORMAL, ID_ZOOM_TO_FIT}},
        {kPreview | kShowEffect | kReset, {ID_SHOW_EFFECT, ID_RESET_SCREEN}},
        {kPreview | kOnScreen, {ID_ON_SCREEN}},
        {kPreview, {}},
        {kEverything & ~kPreview, {}},
    };
    for (const auto& [flags, tools] : cases)
    {
        SCOPED_TRACE(flags);
        host->put_UIFlags(flags);
        Drive(host, kShow, [&](Driver& dialog) {
            EXPECT_EQ(Tools(dialog), tools);
            EXPECT_EQ(dialog.Item(IDC_PREVIEW_VIEWER).IsShown(), (flags & kPreview) != 0);
            // Without a preview the status bar does not exist, whereas the viewer is only required
            // to be hidden.
            EXPECT_EQ(dialog.Window().Item(IDC_STATUS_BAR) != nullptr, (flags & kPreview) != 0);
            EXPECT_EQ((dialog.Window().GetExStyle() & WS_EX_CONTEXTHELP) != 0,
                      (flags & BRIGHTNESS_SHOW_CONTEXTHELP) != 0);
            EXPECT_FALSE(dialog.Item(IDHELP).IsShown());
        });
    }
}

TEST_F(PreviewDialog, WithoutFlagsItNeedsNoImageAndOnlyHandsTheValueBack)
{
    host->put_UIFlags(0);
    const auto before = Bytes(host.Image());
    // Hold is not called, so this only counts the previews that start.
    const HeldPreview previews;
    for (const short value : {120, -7})
    {
        EXPECT_EQ(Drive(host, kShow,
                        [&](Driver& dialog) {
                            // Typing without a click relies on the edit field having the focus
                            // when the dialog opens.
                            dialog.Type(std::to_wstring(value));
                            dialog.Press(VK_RETURN);
                            dialog.WaitUntilClosed();
                        }),
                  0);
        EXPECT_EQ(host.Get(&IMERORasterDlgClr::get_Change), value);
        // Takes the image away after the first value, so that the second dialog runs with none.
        host->put_Bitmap(0);
    }
    EXPECT_EQ(previews.Started(), 0);
    EXPECT_EQ(Bytes(host.Image()), before);
    EXPECT_EQ(host.ChangeCount(), 0);
}

TEST_F(PreviewDialog, PanesPanInStepAndComeBackFromFitToTheSamePlace)
{
    // The picture has to be larger than a pane, or there would be nothing to pan.
    host.Share(MakePicture(24, {400, 300}));
    const Picture whole = Shown(host.Image());
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        const CSize pane = dialog.Item(IDC_SOURCE_VIEWER).ClientRect().Size();
        const CPoint center = dialog.CenterOf(IDC_PREVIEW_VIEWER);
        dialog.Drag(center, center + CPoint(20, -12));
        // The picture follows the pointer, so dragging right by 20 and up by 12 shows a part that
        // starts 20 further left and 12 further down than the centred one. With a pane of 100 x 80
        // it would start at (200 - 50 - 20, 150 - 40 + 12) = (130, 122).
        const Picture panned = whole.Part({CPoint(200 - pane.cx / 2 - 20, 150 - pane.cy / 2 + 12), pane});
        // The change is still 0, so the preview has the same pixels as the source and one picture
        // serves for both panes.
        const auto bothShow = [&](const Picture& picture) {
            EXPECT_EQ(dialog.Capture(IDC_SOURCE_VIEWER), picture);
            EXPECT_EQ(dialog.Capture(IDC_PREVIEW_VIEWER), picture);
        };
        bothShow(panned);

        dialog.Press(VK_F6);
        EXPECT_TRUE(dialog.Item(IDC_TOOL_BAR).Send(TB_ISBUTTONCHECKED, ID_ZOOM_TO_FIT));
        const Picture fitted = dialog.Capture(IDC_SOURCE_VIEWER);
        // Makes sure that the zoom changed the view; otherwise the return to the panned part below
        // would prove nothing.
        EXPECT_NE(fitted, panned);
        bothShow(fitted);

        dialog.Click(dialog.ToolButton(ID_ZOOM_NORMAL));
        // The offset of the drag has to survive the time spent in the fitted view.
        bothShow(panned);
    });
}

TEST_F(PreviewDialog, ChangesDuringAPreviewAbortItAndTheLastValueIsShown)
{
    HeldPreview previews;
    // Must come before the dialog opens, so that its very first preview is caught.
    previews.Hold();
    Drive(host, kShow, [&](Driver& dialog) {
        previews.WaitUntilHeld(dialog);
        dialog.WaitUntil("progress shows",
                         [&] { return dialog.Item(IDC_STATUS_BAR).Item(IDC_PROGRESS_BAR).Send(PBM_GETPOS) > 0; });
        // The zoom tools are disabled while a preview runs and come back when it is finished.
        EXPECT_FALSE(IsToolEnabled(dialog, ID_ZOOM_TO_FIT));

        // At the value 0 the thumb stands in the middle of the slider, so its centre can be
        // grabbed and a move to the right gives a positive value.
        const CPoint thumb = dialog.CenterOf(IDC_BRIGHTNESS_SLIDER);
        dialog.Drag(thumb, thumb + CPoint(40, 0));
        previews.WaitUntilHeld(dialog);
        EXPECT_GT(previews.Aborted(), 0);
        // The drag may start any number of previews on its way, but each except the one now held
        // must have been aborted.
        EXPECT_EQ(previews.Started(), previews.Aborted() + 1);

        previews.Release();
        dialog.WaitForPreview();
        // The value is read back from the dialog, since how many values 40 pixels stand for
        // depends on the slider's width.
        const int value = std::stoi(dialog.TextOf(IDC_BRIGHTNESS_EDIT));
        EXPECT_GT(value, 0);
        EXPECT_EQ(dialog.CaptureCenter(IDC_PREVIEW_VIEWER), Brightened(value));
        EXPECT_TRUE(IsToolEnabled(dialog, ID_ZOOM_TO_FIT));
        // Nothing was put on the host's screen, so there is nothing to reset.
        EXPECT_FALSE(IsToolEnabled(dialog, ID_RESET_SCREEN));
    });
}

// The bar repaints itself at each position, which costs more than a small picture's preview.
TEST_F(PreviewDialog, APreviewOfASmallPictureHardlyMovesTheProgressBar)
{
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        // Created after the first preview, so only the two that follow are counted.
        const ProgressPositions progress(dialog);
        // One digit is one change; a longer number would report its beginnings as well and start a
        // preview for each.
        dialog.Enter(IDC_BRIGHTNESS_EDIT, L"7");
        dialog.WaitForPreview();
        dialog.Enter(IDC_BRIGHTNESS_EDIT, L"9");
        dialog.WaitForPreview();
        EXPECT_EQ(dialog.CaptureCenter(IDC_PREVIEW_VIEWER), Brightened(9));
        // The limit is for both previews together, so two positions for each.
        EXPECT_LE(progress.Get().size(), 4U);
    });
}

// A real computation, long enough to be changed in its middle: equalising each pixel among its 5 x 5 neighbours.
TEST_F(PreviewDialog, AChangeInTheMiddleOfALongComputationRestartsIt)
{
    constexpr CSize kBig{3000, 2000};
    host.Share(MakePicture(24, kBig));
    host->put_UIFlags(LOCALHISTOEQUALIZE_SHOW_PREVIEW);
    host->put_SmoothSize(0);
    // A 1 x 1 rectangle extended by 2 on each side gives 1 + 2 + 2 = 5 pixels each way.
    host->put_RectangleWidth(1);
    host->put_RectangleHeight(1);
    host->put_XExtension(2);
    host->put_YExtension(2);
    host->put_ColorSpace(kEqualizeRgb);
    const HeldPreview previews; // only counts them
    Drive(host, &IMERORasterDlgClr::ShowLocalHistoEqualizeDlg, [&](Driver& dialog) {
        dialog.WaitForPreview();
        const ProgressPositions progress(dialog);
        // The dialog's opening preview is already counted, so the check below works with the
        // difference.
        const int before = previews.Started();
        dialog.Enter(IDC_EQUALIZE_WIDTH, L"2");
        // The second value may come only when the computation is under way; sent earlier, it might
        // not interrupt anything.
        dialog.WaitUntil("the progress shows",
                         [&] { return dialog.Item(IDC_STATUS_BAR).Item(IDC_PROGRESS_BAR).Send(PBM_GETPOS) > 0; });
        dialog.Enter(IDC_EQUALIZE_WIDTH, L"3");
        dialog.WaitForPreview();
        // One start for the 2, which is aborted, and one for the 3, which runs to its end.
        EXPECT_EQ(previews.Started() - before, 2);
        EXPECT_EQ(previews.Aborted(), 1);

        // Each computation makes one run of the bar, which goes back to nothing only at its end.
        const std::vector<int> positions = progress.Get();
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.back(), 0);
        // One zero ends the aborted run and one the completed run.
        EXPECT_EQ(std::ranges::count(positions, 0), 2);
        // Within a run the positions must rise strictly: 20, 45, 0, 30, 80, 0 passes, while 20,
        // 45, 30 fails at the 30.
        for (size_t i = 1; i < positions.size(); ++i)
            EXPECT_TRUE(positions[i] == 0 || positions[i] > positions[i - 1]) << i;

        const CSize pane = dialog.Item(IDC_PREVIEW_VIEWER).ClientRect().Size();
        ImageOwner whole;
        CopyBitmap(whole.Image().Get(), &host.Image(), kBitmapRecordSize);
        // The whole picture is computed before the pane's part is cut out, because pixels at the
        // edge of that part depend on neighbours outside it. The first size is 3, the width
        // entered last.
        ASSERT_EQ(LocalHistoEqualize(whole.Image().Get(), 3, 1, 2, 2, kEqualizeRgb, 0), kSuccess);
        ImageOwner expected;
        CopyBitmapRect(expected.Image().Get(), whole.Image().Get(), kBitmapRecordSize, kBig.cx / 2 - pane.cx / 2,
                       kBig.cy / 2 - pane.cy / 2, pane.cx, pane.cy);
        EXPECT_EQ(dialog.Capture(IDC_PREVIEW_VIEWER), Shown(*expected.Image().Get()));
    });
}

// Counts the images that the product copies and frees, and the most it held at once.
class CopyCounter
{
public:
    // The counters are static and outlive the object, so each new one starts them again from 0.
    CopyCounter() { s_live = s_peak = s_made = 0; }

    static int Live() { return s_live; }
    static int Peak() { return s_peak; }
    static int Made() { return s_made; }

private:
    // The patch changes only the imports of the dialog library. The call below therefore reaches
    // the real function, and the copies that a test makes itself are not counted.
    static int WINAPI Copy(BitmapRecord* destination, const BitmapRecord* source, int recordSize)
    {
        const int result = CopyBitmap(destination, source, recordSize);
        // A failed copy holds no pixels and must not count as live, since no matching free would
        // take it off again.
        if (result == kSuccess)
        {
            ++s_made;
            // The peak is taken from the value that the increment returns, so a free on another
            // thread cannot lower it in between.
            s_peak = std::max(s_peak.load(), ++s_live);
        }
        return result;
    }

    static int WINAPI Free(BitmapRecord* record)
    {
        // Asked before the record is freed, and an empty record takes nothing off the count.
        s_live -= record->HoldsImage(); // the product never frees the host's image
        return FreeBitmap(record);
    }

    // Atomic because the product's copies and frees and the test's reads can happen on different
    // threads.
    static inline std::atomic<int> s_live, s_peak, s_made;
    // The patches last as long as the object, so it has to be created before the dialog opens and
    // outlive it for the counts to balance.
    const ImportPatch m_copy{L"mvrasterdlgclr.dll", L"mvcore.dll", MAKEINTRESOURCEA(kCopyBitmapOrdinal),
                             reinterpret_cast<void*>(&Copy)};
    const ImportPatch m_free{L"mvrasterdlgclr.dll", L"mvcore.dll", MAKEINTRESOURCEA(kFreeBitmapOrdinal),
                             reinterpret_cast<void*>(&Free)};
};

// Every move of the pointer below waits until the dialog has taken it, so a dialog that stopped pumping its
// messages during a computation fails the driver's wait.
TEST_F(PreviewDialog, ATwelveMegapixelPictureFollowsADragWithTwoCopiesAtMost)
{
    constexpr CSize kBig{4000, 3000};
    host.Share(MakePicture(24, kBig));
    const CopyCounter copies;
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        const CPoint from = dialog.CenterOf(IDC_BRIGHTNESS_SLIDER); // the thumb, at 0
        dialog.MouseDown(from);
        // 24 moves of 3 pixels, 72 in all, each of them a chance for the dialog to start a
        // preview.
        for (int step = 1; step <= 24; ++step)
            dialog.MoveTo(from + CPoint(3 * step, 0));
        dialog.MouseUp();
        dialog.WaitForPreview();

        const int value = std::stoi(dialog.TextOf(IDC_BRIGHTNESS_EDIT));
        EXPECT_GT(value, 0);
        const CSize pane = dialog.Item(IDC_PREVIEW_VIEWER).ClientRect().Size();
        ImageOwner expected;
        // Here the pane's part can be cut out first, because brightness changes each pixel without
        // regard to its neighbours. This spares the test a computation on all twelve megapixels.
        CopyBitmapRect(expected.Image().Get(), &host.Image(), kBitmapRecordSize, kBig.cx / 2 - pane.cx / 2,
                       kBig.cy / 2 - pane.cy / 2, pane.cx, pane.cy);
        ChangeBrightness(expected.Image().Get(), value);
        EXPECT_EQ(dialog.Capture(IDC_PREVIEW_VIEWER), Shown(*expected.Image().Get()));
        dialog.Cancel();
    });
    // At least one copy shows that the patch was in effect; without it the upper limit would hold
    // for nothing.
    EXPECT_GE(copies.Peak(), 1);
    EXPECT_LE(copies.Peak(), 2);
    // Checked after the dialog has returned, when it must have freed whatever it copied.
    EXPECT_EQ(copies.Live(), 0);
}

// The third preview on is computed in the pixels of the one before the one shown, which must be as good as new ones.
TEST_F(PreviewDialog, LaterPreviewsReuseThePixelsOfEarlierOnesAndStillShowWhatOkApplies)
{
    // A value other than 0 makes the opening preview differ from the plain picture, so leftover
    // pixels would show in the later ones.
    host->put_Change(300);
    const CopyCounter copies;
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        for (const int change : {-500, 700, 100})
        {
            dialog.Enter(IDC_BRIGHTNESS_EDIT, std::to_wstring(change));
            dialog.WaitForPreview();
            EXPECT_EQ(dialog.CaptureCenter(IDC_PREVIEW_VIEWER), Brightened(change)) << change;
        }
        // With the opening value at least four previews were computed, yet only two images were
        // ever copied: the one shown and the one before it, which take turns.
        EXPECT_EQ(copies.Made(), 2);
        EXPECT_EQ(copies.Live(), 2);
        dialog.Ok();
    });
    EXPECT_EQ(host.Status(), kDlgOk);
    // OK must apply 100 to the host's original pixels. Applied to an image that already carried an
    // earlier change, it would give another result.
    EXPECT_EQ(Shown(host.Image()), Brightened(100));
    EXPECT_EQ(copies.Live(), 0);
}

TEST_F(PreviewDialog, OkAndCancelWaitForTheRunningPreview)
{
    host->put_Change(300);
    // Cancel comes first because it leaves the picture unchanged for the second round. After an OK
    // the picture would already be brightened by 300.
    for (const int button : {IDCANCEL, IDOK})
    {
        // A new object for each button, so that the counts below start at 0.
        HeldPreview previews;
        previews.Hold();
        EXPECT_EQ(Drive(host, kShow,
                        [&](Driver& dialog) {
                            previews.WaitUntilHeld(dialog);
                            // The script never calls Release, so the dialog can close only if the
                            // button aborts the held preview.
                            dialog.CloseWith(button);
                        }),
                  0);
        EXPECT_EQ(previews.Started(), 1);
        EXPECT_EQ(previews.Aborted(), 1);
        EXPECT_EQ(host.Status(), button == IDOK ? kDlgOk : kDlgCancel);
        // A change of 0 stands for the untouched picture that Cancel must leave behind.
        EXPECT_EQ(Shown(host.Image()), Brightened(button == IDOK ? 300 : 0));
    }
    // Over both rounds only the OK reports a change to the host.
    EXPECT_EQ(host.ChangeCount(), 1);
}

TEST_F(PreviewDialog, AQuitDuringAPreviewStillReachesTheHost)
{
    ExpectAQuitDuringAPreviewReachesTheHost(host, kShow);
}

// Out of memory in the copy or in the effect.
TEST_F(PreviewDialog, AFailedPreviewKeepsThePreviousOne)
{
    // The plus sign turns the lambda into a function pointer, which can then be cast to the void*
    // that the patch takes.
    const auto noCopy = +[](BitmapRecord*, const BitmapRecord*, int) WINAPI -> int { return kErrorNoMemory; };
    const auto noEffect = +[](BitmapRecord*, int) WINAPI -> int { return kErrorNoMemory; };
    const std::tuple<const wchar_t*, WORD, void*> failures[] = {
        {L"mvcore.dll", kCopyBitmapOrdinal, reinterpret_cast<void*>(noCopy)},
        {L"mvproc.dll", kChangeBrightnessOrdinal, reinterpret_cast<void*>(noEffect)},
    };
    host->put_Change(300);
    for (const auto& [library, ordinal, replacement] : failures)
    {
        SCOPED_TRACE(ordinal);
        Drive(host, kShow, [&](Driver& dialog) {
            dialog.WaitForPreview();
            // Patched only after the first preview has succeeded, so that there is one to keep.
            // The second preview still needs a copy of its own, because pixels are reused only
            // from the third on, so the failing copy is really called.
            const ImportPatch failing(L"mvrasterdlgclr.dll", library, MAKEINTRESOURCEA(ordinal), replacement);
            dialog.Enter(IDC_BRIGHTNESS_EDIT, L"-500");
            dialog.WaitForPreview();
            // The edit field now says -500, but the pane must still show the result for 300.
            EXPECT_EQ(dialog.CaptureCenter(IDC_PREVIEW_VIEWER), Brightened(300));
        });
    }
}

TEST_F(PreviewDialog, OnScreenToolsHandImagesToTheHost)
{
    std::vector<Picture> shown;
    // The callback cannot capture anything, so the list reaches it as the user pointer. It stores
    // a picture of its own, which can be compared after the dialog has closed.
    const auto show = [](HostPreviewRecord* record, void* pictures) WINAPI -> int {
        static_cast<std::vector<Picture>*>(pictures)->push_back(Shown(*record->preview->image));
        return kSuccess;
    };
    SetDialogCallback(show, &shown);
    host->put_Change(300);
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        dialog.Click(dialog.ToolButton(ID_SHOW_EFFECT));
        dialog.Click(dialog.ToolButton(ID_RESET_SCREEN));
        // Resetting took the effect off the screen, so the button has nothing more to do.
        EXPECT_FALSE(IsToolEnabled(dialog, ID_RESET_SCREEN));

        // Switched on, this tool hands over the current preview at once and then every finished
        // one, which makes the button for a single showing superfluous.
        dialog.Click(dialog.ToolButton(ID_ON_SCREEN));
        dialog.Enter(IDC_BRIGHTNESS_EDIT, L"9");
        dialog.WaitForPreview();
        EXPECT_FALSE(IsToolEnabled(dialog, ID_SHOW_EFFECT));

        dialog.Click(dialog.ToolButton(ID_ON_SCREEN));
        dialog.Enter(IDC_BRIGHTNESS_EDIT, L"5");
        dialog.WaitForPreview();
        // The tool is off and the 5 was not handed over, but the image for 9 is still on the
        // host's screen and can be reset.
        EXPECT_TRUE(IsToolEnabled(dialog, ID_RESET_SCREEN));

        // A host that does not answer cancels the dialog.
        SetDialogCallback(nullptr, nullptr);
        dialog.Click(dialog.ToolButton(ID_SHOW_EFFECT));
        dialog.WaitUntilClosed();
    });
    // In order: the effect for 300, the original from the reset, 300 again as the on-screen tool
    // is switched on, and the 9 entered while it was on. The 5 is missing because the tool was off
    // by then.
    EXPECT_EQ(shown, (std::vector{Brightened(300), Brightened(0), Brightened(300), Brightened(9)}));
    EXPECT_EQ(host.Status(), kDlgCancel);
}

TEST_F(PreviewDialog, HelpNamesTheControlItIsAbout)
{
    host.ListenForHelp();
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        // F1 asks about the control with the focus, which is the edit field.
        dialog.Press(VK_F1);
        dialog.Click(IDHELP);
        const auto askAbout = [&](const CWnd& control, CPoint point) {
            // Builds the request that Windows sends for context help, so the test needs no
            // question-mark cursor. The point is in screen coordinates.
            const HELPINFO request{sizeof(request), HELPINFO_WINDOW, control.Id(), control.Handle(), 0, point};
            control.Send(WM_HELP, 0, &request);
        };
        askAbout(dialog.Item(IDC_TOOL_BAR), dialog.ToolButton(ID_ON_SCREEN));
        // No button lies 100 pixels to the right of the bar's centre, so the answer must name the
        // bar itself.
        askAbout(dialog.Item(IDC_TOOL_BAR), dialog.CenterOf(IDC_TOOL_BAR) + CPoint(100, 0));
        askAbout(dialog.Item(IDC_STATUS_BAR).Item(IDC_PROGRESS_BAR), {});
    });
    std::vector<HelpRequest> expected;
    // The expected order is that of the requests above: F1, the Help button, a tool, the empty
    // part of the bar, the progress bar.
    for (const int id : {IDC_BRIGHTNESS_EDIT, kHelpButtonRequest, ID_ON_SCREEN, IDC_TOOL_BAR, IDC_PROGRESS_BAR})
        expected.push_back({DlgFromId::Brightness, id});
    EXPECT_EQ(host.HelpRequests(), expected);
}

// A host's handler that runs while the dialog is open may not take away what the dialog shows, nor the object.
TEST_F(PreviewDialog, RefusesWhatWouldFreeItsImageAndOutlivesItsLastReference)
{
    host->put_ShowHelpButton(VARIANT_TRUE);
    host->put_Change(300);
    int requests = 0;
    // The sink runs inside the modal call, while the dialog still shows the image that these calls
    // would take away.
    ConnectHelpSink(host.Object(), [&](HelpRequest) {
        ++requests;
        EXPECT_TRUE(FAILED(host->put_Bitmap(0)));
        EXPECT_TRUE(FAILED(host->put_ItemsCount(1)));
        short nested = 0;
        // With method errors off, a failing call returns S_OK and gives its error in the result
        // argument, where the next lines can check it.
        host->put_EnableMethodErrors(VARIANT_FALSE);
        EXPECT_EQ(host->ShowHueDlg(0, &nested), S_OK);
        // The result of a failed dialog is 20000 minus the error code. A second dialog is refused
        // in this way while the first is open.
        EXPECT_EQ(nested, 20000 - kErrorInvalidParameter);
        // Lets go of the host's reference in the middle of the call, so the object has to stay
        // alive by itself until the dialog has applied its result.
        host.ReleaseObject();
    });
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        dialog.WaitForPreview();
                        dialog.Click(IDHELP);
                        dialog.Ok();
                    }),
              0);
    // Shows that the handler ran; otherwise none of the checks in it would have been made.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(Shown(host.Image()), Brightened(300));
    EXPECT_EQ(host.ChangeCount(), 1);
}

TEST_F(PreviewDialog, ToolsHaveTips)
{
    Drive(host, kShow, [&](Driver& dialog) {
        dialog.WaitForPreview();
        // The toolbar owns its tooltip window, so the handle is asked for and the text read from
        // there, with no need to hover.
        const CWnd tip(reinterpret_cast<HWND>(dialog.Item(IDC_TOOL_BAR).Send(TB_GETTOOLTIPS)));
        for (const auto& [command, text] :
             {std::pair{ID_ZOOM_TO_FIT, Text::ZoomToFitTip}, {ID_SHOW_EFFECT, Text::ShowEffectTip}})
        {
            wchar_t shown[80]{};
            // The version 2 size leaves out the last member of the structure, which tooltips of
            // common controls before version 6 do not accept. The toolbar's handle and the command
            // together identify the tool.
            TTTOOLINFOW tool{TTTOOLINFOW_V2_SIZE,
                             0,
                             dialog.Item(IDC_TOOL_BAR),
                             static_cast<UINT_PTR>(command),
                             {},
                             nullptr,
                             shown,
                             0,
                             nullptr};
            tip.Send(TTM_GETTEXTW, std::size(shown), &tool);
            EXPECT_EQ(shown, LoadDialogString(text));
        }
    });
}

TEST_F(PreviewDialog, IsModalOverTheHostsWindowAndSurvivesItsDestruction)
{
    CWnd owner;
    owner.CreateEx(0, WC_STATICW, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 850, 650}, nullptr, 0);
    // Runs the dialog with this owner and checks the method's result, which is 0 or 20000 minus an
    // error code.
    const auto show = [&](short expected, const Script& script) {
        Drive([&] { EXPECT_EQ(host.Show(kShow, owner), expected); }, script);
    };
    show(0, [&](Driver& dialog) {
        EXPECT_EQ(GetWindow(dialog.Window(), GW_OWNER), owner.Handle());
        EXPECT_FALSE(owner.IsEnabled());
        dialog.Ok();
    });
    EXPECT_TRUE(owner.IsEnabled());
    // The owner has to be enabled again before the dialog goes away, or Windows would activate
    // another window instead.
    EXPECT_EQ(GetActiveWindow(), owner.Handle());

    HeldPreview previews;
    previews.Hold();
    // The handle is kept as a plain value for the last check, which needs it after the window has
    // been destroyed.
    const HWND destroyed = owner;
    show(20000 - kErrorDialogFailed, [&](Driver& dialog) {
        previews.WaitUntilHeld(dialog);
        // A window can be destroyed only by the thread that created it. Its owned dialog goes with
        // it, here while a preview is held.
        dialog.OnUiThread([&] { owner.DestroyWindow(); });
    });
    // No script is needed: an owner that no longer exists makes the call fail before a dialog can
    // open.
    EXPECT_EQ(host.Show(kShow, destroyed), 20000 - kErrorDialogFailed);
}

} // namespace
