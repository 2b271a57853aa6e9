/*
 * Drives the Customize Palette dialog as a user would, with clicks, drags, menus and file pickers,
 * and then checks what the host gets back. Colours are read from captured pixels of the two lists,
 * so the helpers first work out where a list draws a cell and then click, drag or sample there. A
 * test sets the host's properties, runs its steps in the callback given to Drive while the dialog
 * is open, and reads status and palette after Drive has returned. One test passes its saved file
 * on to the Color Resolution dialog.
 */
#include "framework/dialog_text.h"
#include "platform/unique_handle.h"
#include "resources/dialogs/color_res_ids.h"
#include "resources/dialogs/customize_palette_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"
#include "tests/support/popups.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

constexpr ShowMethod kShow = &Api::ShowCustomizePaletteDlg;

// Every flag but the one that excludes GENERATE_PALETTE.
constexpr long kAllShown = 0xFFFF;
// Cannot be joined with CUSTOMIZEPALETTE_SHOW_APPLYPALETTEWHENEXIT: the call then returns 20013.
// With this flag the host gets the edited palette back, and Cancel is shown.
constexpr long kGenerate = CUSTOMIZEPALETTE_GENERATE_PALETTE;

// The source list shows the standard palette at first: the cube with blue changing fastest.
constexpr COLORREF CubeColor(int index)
{
    // Valid for 0 to 215. Index 47 is 1 * 36 + 1 * 6 + 5, which gives RGB(51, 51, 255).
    return RGB(51 * (index / 36), 51 * (index / 6 % 6), 51 * (index % 6));
}

// Where a colour list draws a cell, in its client area, before it scrolls: cells of 16 pixels 3 apart, the columns
// centred.
CRect CellRect(const Driver& dialog, int list, int index)
{
    // These sizes must match what the list draws, or clicks and samples land on other cells. In a
    // list 100 pixels wide, 5 columns fit and the margin is (100 - 95 + 3) / 2 = 4, so cell 7, in
    // column 2 of row 1, starts at (42, 20).
    constexpr int kCell = 16, kGap = 3, kPitch = kCell + kGap;
    const int width = dialog.Item(list).ClientRect().Width();
    // At least one column, since the index is divided by this number below.
    const int columns = std::max(width / kPitch, 1);
    // The last column needs no gap after it, so one gap is given back before the rest is halved.
    const int margin = std::max((width - columns * kPitch + kGap) / 2, 0);
    return {{margin + kPitch * (index % columns), kGap / 2 + kPitch * (index / columns)}, CSize(kCell, kCell)};
}

// Turns the cell's centre from the list's client area into a point that the driver's mouse calls
// take.
CPoint CellOf(const Driver& dialog, int list, int index)
{
    return dialog.PointIn(list, CellRect(dialog, list, index).Center());
}

// Starts within the cell, as a hand does, so that the list sees the drag begin.
void DragCell(const Driver& dialog, int list, int index, CPoint to)
{
    const CPoint from = CellOf(dialog, list, index);
    // The button stays down until MouseUp, so the moves between form a single drag and the last of
    // them decides where the entry is dropped.
    dialog.MouseDown(from);
    dialog.MoveTo(from + CPoint(4, 4));
    dialog.MoveTo(dialog.CenterOf(list));
    dialog.MoveTo(to);
    dialog.MouseUp();
}

// The colours that the first cells of a list show.
std::vector<COLORREF> ShownColors(const Driver& dialog, int list, int count)
{
    // One capture serves all cells, so the colours belong to the same moment. The centre of a cell
    // is sampled, away from its edges.
    const Picture shown = dialog.Capture(list);
    std::vector<COLORREF> colors;
    for (int index = 0; index < count; ++index)
        colors.push_back(shown.At(CellRect(dialog, list, index).Center()));
    return colors;
}

// Meant for use after the dialog has closed. A count of 0 gives an empty vector without asking for
// an entry.
std::vector<COLORREF> GeneratedPalette(const Host& host)
{
    std::vector<COLORREF> colors(host.Get(&Api::get_GeneratedPaletteCount));
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = host.Get(&Api::get_GeneratedPalette, static_cast<int>(i));
    return colors;
}

TEST(PaletteEditor, FlagsShowTheirControls)
{
    constexpr int kOptional[] = {IDC_PALETTE_SORT,           IDC_PALETTE_FIND_CLOSEST, IDC_PALETTE_ADD_OPTIONS,
                                 IDC_PALETTE_REMOVE_OPTIONS, IDC_PALETTE_DISPLAY,      IDC_PALETTE_LEFT_RGB,
                                 IDC_PALETTE_LEFT_HTML,      IDC_PALETTE_LEFT_INDEX,   IDC_PALETTE_RIGHT_RGB,
                                 IDC_PALETTE_RIGHT_HTML,     IDC_PALETTE_RIGHT_INDEX,  IDC_PALETTE_NEW,
                                 IDC_PALETTE_OPEN,           IDC_PALETTE_SAVE,         IDC_PALETTE_SAVE_AS};
    // A case has either no flags or at least all of kAllShown, which is why flags != 0 can stand
    // for every optional control below. A case with only some of the flags would need expectations
    // of its own.
    const struct
    {
        const char* name;
        long flags;
    } cases[] = {
        {"palette-editor-all", kAllShown | CUSTOMIZEPALETTE_SHOW_APPLYPALETTEWHENEXIT},
        {"palette-editor-generating", kAllShown | kGenerate},
        {"palette-editor-none", 0},
    };
    for (const auto& [name, flags] : cases)
    {
        SCOPED_TRACE(name);
        Host host;
        host->put_UIFlags(flags);
        Drive(host, kShow, [&](Driver& dialog) {
            for (const int id : kOptional)
                EXPECT_EQ(dialog.Item(id).IsShown(), flags != 0) << id;
            EXPECT_EQ(dialog.Item(IDCANCEL).IsShown(), (flags & kGenerate) != 0);
            EXPECT_EQ(dialog.Item(IDC_PALETTE_APPLY_WHEN_EXIT).IsShown(),
                      (flags & CUSTOMIZEPALETTE_SHOW_APPLYPALETTEWHENEXIT) != 0);
            EXPECT_EQ((dialog.Window().GetExStyle() & WS_EX_CONTEXTHELP) != 0, flags != 0);
            for (const int id : {IDC_PALETTE_REPLACE, IDC_PALETTE_ADD, IDC_PALETTE_REMOVE, IDC_PALETTE_CHOICE})
                EXPECT_TRUE(dialog.Item(id).IsShown()) << id;
            // The edit list is still empty. When a palette is to be generated, OK has to wait for
            // a first colour; otherwise it can close the dialog at once.
            EXPECT_EQ(dialog.Item(IDOK).IsEnabled(), (flags & kGenerate) == 0);
            EXPECT_FALSE(dialog.Item(IDC_PALETTE_SAVE).IsEnabled());
            EXPECT_EQ(ShownColors(dialog, IDC_PALETTE_SOURCE_LIST, 3),
                      (std::vector{CubeColor(0), CubeColor(1), CubeColor(2)}));
            // Nothing has been changed, so Escape closes the dialog without a question, even where
            // no Cancel button is shown.
            dialog.Press(VK_ESCAPE);
            dialog.WaitUntilClosed();
        });
    }
}

// The colours of the palette are dragged over one by one, sorted and saved; Color Resolution then converts a picture
// to exactly those colours.
TEST(PaletteEditor, APaletteBuiltByDragsAndSavedConvertsAPicture)
{
    constexpr COLORREF kBlue = CubeColor(5), kGreen = CubeColor(30), kRed = CubeColor(36);
    const TempFile file(L"dragged.mvp");
    Host host;
    host->put_UIFlags(kAllShown | kGenerate);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        // Dropped out of order on purpose, so that the sort below has something to
                        // change: a drop on the middle of the list puts the colour after those
                        // already there.
                        for (const int index : {5, 36, 30})
                            DragCell(dialog, IDC_PALETTE_SOURCE_LIST, index, dialog.CenterOf(IDC_PALETTE_EDIT_LIST));
                        ASSERT_EQ(ShownColors(dialog, IDC_PALETTE_EDIT_LIST, 3), (std::vector{kBlue, kRed, kGreen}));
                        EXPECT_TRUE(dialog.Item(IDOK).IsEnabled());

                        dialog.Click(IDC_PALETTE_SORT);
                        dialog.ClickMenuItem(ID_PALETTE_SORT_RGB);
                        // Red counts first, then green, then blue: (0, 0, 255) comes before (0,
                        // 255, 0), and (51, 0, 0) is last although its red is dark.
                        EXPECT_EQ(ShownColors(dialog, IDC_PALETTE_EDIT_LIST, 3), (std::vector{kBlue, kGreen, kRed}));

                        // The palette has no file yet, so Save asks for one. Once it is saved, OK
                        // closes the dialog without a question.
                        dialog.Click(IDC_PALETTE_SAVE);
                        PickFile(dialog, file.Path());
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(GeneratedPalette(host), (std::vector{kBlue, kGreen, kRed}));

    std::vector<BYTE> expected{'M', 'E', 'R', 'O', 'V', 'A', 'N', 'C', 'E', ' ', 'P', 'a', 'l', 'e', 't', 't', 'e'};
    // The count 3 with its low byte first, then red, green, blue and a zero byte for each colour
    // in sorted order.
    expected.insert(expected.end(), {3, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 51, 0, 0, 0});
    ASSERT_EQ(file.Read(), expected);

    // The same host goes on to the second dialog, now with a picture to convert.
    host.Share(MakePicture());
    host->put_UIFlags(COLORRES_AUTOPROCESS | COLORRES_SHOW_PREVIEW | COLORRES_SHOW_OPENPALFILE);
    host->put_BitsPerPixel(8);
    EXPECT_EQ(Drive(host, &Api::ShowColorResDlg,
                    [&](Driver& dialog) {
                        dialog.Click(IDC_COLOR_RES_OPEN);
                        PickFile(dialog, file.Path());
                        // The preview has to be there before OK is pressed.
                        dialog.WaitForPreview();
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Image().bitsPerPixel, 8);
    const Picture converted = Shown(host.Image());
    std::vector<COLORREF> used = converted.pixels;
    // Sorted first because std::unique drops only neighbouring duplicates. A COLORREF has red in
    // its lowest byte, so as numbers red 0x33 is less than green 0xFF00 and blue 0xFF0000, the
    // reverse of the palette's order.
    std::ranges::sort(used);
    used.erase(std::unique(used.begin(), used.end()), used.end());
    EXPECT_EQ(used, (std::vector{kRed, kGreen, kBlue}));
    // The host's palette has the full 256 entries although the file holds three; the file's
    // colours keep their indices, with green at 1.
    EXPECT_EQ(host.Get(&Api::get_UserPaletteCount), 256);
    EXPECT_EQ(host.Get(&Api::get_UserPalette, 1), kGreen);
    EXPECT_EQ(host.Get(&Api::get_PaletteFlags), 0x10);
}

// Wine takes the state of Ctrl from each move of the pointer, so the pointer is there before the key goes down.
void CtrlClick(const Driver& dialog, CPoint point)
{
    dialog.MoveTo(point);
    dialog.KeyDown(VK_CONTROL);
    dialog.Click(point);
    // Ctrl must be released here, or the next plain click would add to the selection instead of
    // replacing it.
    dialog.KeyUp(VK_CONTROL);
}

TEST(PaletteEditor, CommandsEditTheListOrRefuseAndChangeNothing)
{
    // Named after their index in the source list, so that the expected lists below can be read as
    // positions.
    const COLORREF c1 = CubeColor(1), c2 = CubeColor(2), c3 = CubeColor(3), c10 = CubeColor(10), c20 = CubeColor(20);
    Host host;
    host->put_UIFlags(kAllShown | kGenerate);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        const auto edited = [&](int count) {
                            return ShownColors(dialog, IDC_PALETTE_EDIT_LIST, count);
                        };
                        // With an empty list and nothing selected, both commands answer with a
                        // message, which has to be dismissed before the next step.
                        dialog.Click(IDC_PALETTE_REMOVE);
                        EXPECT_FALSE(AnswerMessage(dialog).empty());
                        dialog.Click(IDC_PALETTE_FIND_CLOSEST);
                        EXPECT_FALSE(AnswerMessage(dialog).empty());

                        dialog.Click(CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 1));
                        // Clicked in the order 1, 3, 2: Add follows the order of selection and not
                        // that of the source list.
                        CtrlClick(dialog, CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 3));
                        CtrlClick(dialog, CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 2));
                        dialog.Click(IDC_PALETTE_ADD);
                        ASSERT_EQ(edited(3), (std::vector{c1, c3, c2}));
                        EXPECT_TRUE(dialog.Item(IDC_PALETTE_SORT).IsEnabled());

                        // A colour that is there already is asked about; Cancel adds nothing.
                        dialog.Click(CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 11));
                        // One new colour and one that is there already. Cancel holds back both, so
                        // the new one must not appear either.
                        CtrlClick(dialog, CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 2));
                        dialog.Click(IDC_PALETTE_ADD);
                        EXPECT_FALSE(AnswerMessage(dialog, IDCANCEL).empty());
                        // Compares the fourth cell with the fifth, so the test need not know the
                        // list's background. Had colour 11 been added, the two would differ.
                        EXPECT_EQ(edited(4)[3], edited(5)[4]); // both empty

                        // Before the selected entry, which stays selected.
                        dialog.Click(IDC_PALETTE_ADD_OPTIONS);
                        dialog.ClickMenuItem(ID_PALETTE_ADD_BEFORE);
                        // Selects c3 at index 1 as the place to insert. After the Add, c10 has
                        // that index and c3 has moved to 2, which the index text must show.
                        dialog.Click(CellOf(dialog, IDC_PALETTE_EDIT_LIST, 1));
                        dialog.Click(CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 10));
                        dialog.Click(IDC_PALETTE_ADD);
                        EXPECT_EQ(edited(4), (std::vector{c1, c10, c3, c2}));
                        EXPECT_NE(dialog.TextOf(IDC_PALETTE_RIGHT_INDEX).find(L'2'), std::wstring::npos);

                        // Two entries cannot be replaced by one colour.
                        dialog.Click(CellOf(dialog, IDC_PALETTE_EDIT_LIST, 0));
                        // Entries 0 and 3 are both selected now, which is what Replace has to
                        // refuse.
                        CtrlClick(dialog, CellOf(dialog, IDC_PALETTE_EDIT_LIST, 3));
                        dialog.Click(CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 20));
                        dialog.Click(IDC_PALETTE_REPLACE);
                        EXPECT_FALSE(AnswerMessage(dialog).empty());
                        EXPECT_EQ(edited(4), (std::vector{c1, c10, c3, c2}));

                        // Plain clicks bring the selection back to a single entry. The source list
                        // still has colour 20 selected, so Replace puts it at index 0.
                        dialog.Click(CellOf(dialog, IDC_PALETTE_EDIT_LIST, 1));
                        dialog.Click(CellOf(dialog, IDC_PALETTE_EDIT_LIST, 0));
                        dialog.Click(IDC_PALETTE_REPLACE);
                        EXPECT_EQ(edited(1), (std::vector{c20}));

                        dialog.Click(CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 10));
                        // Selects the match in the edit list: c10 is there exactly, at index 1.
                        // The Remove that follows acts on this selection, without a click on the
                        // entry.
                        dialog.Click(IDC_PALETTE_FIND_CLOSEST);
                        EXPECT_NE(dialog.TextOf(IDC_PALETTE_RIGHT_INDEX).find(L'1'), std::wstring::npos);
                        dialog.Click(IDC_PALETTE_REMOVE);
                        EXPECT_FALSE(AnswerMessage(dialog).empty());
                        EXPECT_EQ(edited(3), (std::vector{c20, c3, c2}));

                        // Dropped outside the list, an entry is removed.
                        DragCell(dialog, IDC_PALETTE_EDIT_LIST, 1, dialog.CenterOf(IDC_PALETTE_SOURCE_LIST));
                        // Dragging an entry out brings up a message just as the button does, and
                        // the entry, here c3 at index 1, is gone after the answer.
                        EXPECT_FALSE(AnswerMessage(dialog).empty());
                        EXPECT_EQ(edited(2), (std::vector{c20, c2}));

                        dialog.Click(IDC_PALETTE_SORT);
                        // Reverses the present order without sorting, so c20, c2 becomes c2, c20.
                        dialog.ClickMenuItem(ID_PALETTE_REVERSE);
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(GeneratedPalette(host), (std::vector{c2, c20}));
}

// In place of the source list a colour window offers its one colour, which Add and Find Closest then use.
TEST(PaletteEditor, AColorWindowStandsInForTheSourceList)
{
    // The colour that the RGB window has when it is first shown; the test never clicks in it.
    constexpr COLORREF kWindowColor = RGB(166, 222, 133);
    Host host;
    host->put_UIFlags(kAllShown | kGenerate);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        dialog.Click(IDC_PALETTE_DISPLAY);
                        dialog.ClickMenuItem(ID_PALETTE_DISPLAY_RGB);
                        EXPECT_TRUE(dialog.Item(IDC_PALETTE_RGB_WND).IsShown());
                        EXPECT_FALSE(dialog.Item(IDC_PALETTE_SOURCE_LIST).IsShown());
                        // The choice of palettes only concerns the source list, so it is disabled
                        // while the list is hidden.
                        EXPECT_FALSE(dialog.Item(IDC_PALETTE_CHOICE).IsEnabled());
                        // The window's colour has no place in a palette and therefore no index.
                        EXPECT_EQ(dialog.TextOf(IDC_PALETTE_LEFT_INDEX), L"");
                        // Built from the dialog's own format string, so the check does not depend
                        // on the wording.
                        EXPECT_EQ(dialog.TextOf(IDC_PALETTE_LEFT_RGB),
                                  FormatDialogString(Text::PaletteRgbFormat, 166, 222, 133));
                        EXPECT_EQ(dialog.TextOf(IDC_PALETTE_LEFT_HTML),
                                  FormatDialogString(Text::PaletteHtmlFormat, 166, 222, 133));

                        dialog.Click(IDC_PALETTE_ADD);
                        EXPECT_EQ(ShownColors(dialog, IDC_PALETTE_EDIT_LIST, 1), (std::vector{kWindowColor}));
                        dialog.Click(IDC_PALETTE_ADD);
                        EXPECT_FALSE(AnswerMessage(dialog).empty()); // it is there already
                        dialog.Click(IDC_PALETTE_FIND_CLOSEST);
                        // The only entry is the closest one, at index 0.
                        EXPECT_EQ(dialog.TextOf(IDC_PALETTE_RIGHT_INDEX),
                                  FormatDialogString(Text::PaletteIndexFormat, 0));

                        dialog.Click(IDC_PALETTE_DISPLAY);
                        dialog.ClickMenuItem(ID_PALETTE_DISPLAY_LIST);
                        EXPECT_TRUE(dialog.Item(IDC_PALETTE_SOURCE_LIST).IsShown());
                        EXPECT_FALSE(dialog.Item(IDC_PALETTE_RGB_WND).IsShown());
                        EXPECT_TRUE(dialog.Item(IDC_PALETTE_CHOICE).IsEnabled());
                        // No entry of the list is selected, so the bare label stands there,
                        // without a number.
                        EXPECT_EQ(dialog.TextOf(IDC_PALETTE_LEFT_INDEX), LoadDialogString(Text::PaletteIndexLabel));
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(GeneratedPalette(host), (std::vector{kWindowColor}));
}

// A file that cannot be read leaves the list as it was; one without colours empties it, and OK then hands back an
// empty palette.
TEST(PaletteEditor, AFailedOpenChangesNothingAndAnEmptyPaletteComesBackEmpty)
{
    const TempFile file(L"editor.mvp");
    const std::vector<BYTE> signature{'M', 'E', 'R', 'O', 'V', 'A', 'N', 'C', 'E',
                                      ' ', 'P', 'a', 'l', 'e', 't', 't', 'e'};
    std::vector<BYTE> cut = signature, empty = signature;
    // Announces two colours, which take 8 bytes, but only 5 follow.
    cut.insert(cut.end(), {2, 0, 0, 0, 1, 2, 3, 0, 4});
    // A count of -5, which is read as 0 and so makes a valid file without colours.
    empty.insert(empty.end(), {0xFB, 0xFF, 0xFF, 0xFF});
    Host host;
    host->put_UIFlags(kAllShown | kGenerate);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        dialog.Click(CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 7));
                        // Leaves an unsaved change, so that opening a file has something to ask
                        // about.
                        dialog.Click(IDC_PALETTE_ADD);

                        file.Write(cut);
                        dialog.Click(IDC_PALETTE_OPEN);
                        PickFile(dialog, file.Path());
                        EXPECT_FALSE(AnswerMessage(dialog).empty()); // the changes may go
                        EXPECT_FALSE(AnswerMessage(dialog).empty()); // the file is refused
                        EXPECT_EQ(ShownColors(dialog, IDC_PALETTE_EDIT_LIST, 1), (std::vector{CubeColor(7)}));

                        file.Write(empty);
                        dialog.Click(IDC_PALETTE_OPEN);
                        PickFile(dialog, file.Path());
                        // The question about the unsaved change comes up again, since the refused
                        // file left it in place. Unanswered, it would block the steps below.
                        AnswerMessage(dialog);
                        // The first cell now shows the empty list instead of the colour. Its exact
                        // colour does not matter here.
                        EXPECT_NE(ShownColors(dialog, IDC_PALETTE_EDIT_LIST, 1), (std::vector{CubeColor(7)}));
                        // Unlike at the start, OK is enabled with an empty list, because this list
                        // came from a file.
                        EXPECT_TRUE(dialog.Item(IDOK).IsEnabled());
                        dialog.Ok();
                    }),
              0);
    EXPECT_EQ(host.Status(), kDlgOk);
    EXPECT_EQ(host.Get(&Api::get_GeneratedPaletteCount), 0);
}

TEST(PaletteEditor, OffersTheHostsPaletteFirstAndRefusesContradictoryFlags)
{
    Host host;
    host->put_UIFlags(kGenerate | CUSTOMIZEPALETTE_SHOW_APPLYPALETTEWHENEXIT);
    // Show and not Drive, because the call is refused with an error and there is no dialog to
    // operate.
    EXPECT_EQ(host.Show(kShow), 20013);

    host->put_UIFlags(CUSTOMIZEPALETTE_SHOW_APPLYPALETTEWHENEXIT);
    host->put_ApplyPaletteWhenExit(VARIANT_TRUE);
    // Two entries are enough for the host's palette to be offered and selected when the dialog
    // opens.
    host->put_UserPaletteCount(2);
    host->put_UserPalette(0, RGB(10, 20, 30));
    host->put_UserPalette(1, RGB(40, 50, 60));
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        const CWnd combo = dialog.Item(IDC_PALETTE_CHOICE);
                        EXPECT_EQ(combo.Send(CB_GETCOUNT), 7);
                        // The item data 100 marks the host's own palette, as the colours checked
                        // next confirm.
                        EXPECT_EQ(combo.Send(CB_GETITEMDATA, combo.Send(CB_GETCURSEL)), 100);
                        EXPECT_EQ(ShownColors(dialog, IDC_PALETTE_SOURCE_LIST, 2),
                                  (std::vector<COLORREF>{RGB(10, 20, 30), RGB(40, 50, 60)}));
                        // The first item is the grey ramp, in which entry n has n in all three
                        // channels.
                        dialog.Choose(IDC_PALETTE_CHOICE, 0);
                        EXPECT_EQ(ShownColors(dialog, IDC_PALETTE_SOURCE_LIST, 2),
                                  (std::vector<COLORREF>{RGB(0, 0, 0), RGB(1, 1, 1)}));

                        // With the check box set, OK keeps the palette and asks nothing.
                        dialog.Click(CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 1));
                        dialog.Click(IDC_PALETTE_ADD);
                        EXPECT_TRUE(dialog.Item(IDC_PALETTE_APPLY_WHEN_EXIT).IsEnabled());
                        dialog.Ok();
                    }),
              0);
    // Without kGenerate the edited colours do not reach the host: the status says so and the count
    // stays 0.
    EXPECT_EQ(host.Status(), kDlgClosedWithoutPalette);
    EXPECT_EQ(host.Get(&Api::get_GeneratedPaletteCount), 0);
}

// A save that fails leaves the old file whole and the palette unsaved, so that leaving asks first.
TEST(PaletteEditor, AFailedSaveKeepsTheOldFileAndTheChanges)
{
    const TempFile file(L"kept.mvp");
    const std::vector<BYTE> old{'o', 'l', 'd'};
    file.Write(old);
    Host host;
    host->put_UIFlags(kAllShown);
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        dialog.Click(CellOf(dialog, IDC_PALETTE_SOURCE_LIST, 4));
                        dialog.Click(IDC_PALETTE_ADD);
                        {
                            // The share mode 0 denies every other open of the file while the
                            // handle lives, so the save must fail. The inner block closes it again
                            // before the file is read and saved below.
                            const UniqueHandle<HANDLE, CloseHandle> held(
                                CreateFileW(file.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
                            dialog.Click(IDC_PALETTE_SAVE_AS);
                            PickFile(dialog, file.Path(), true);
                            EXPECT_FALSE(AnswerMessage(dialog).empty());
                        }
                        // Must come after the block, since the held handle would keep the test
                        // itself from reading the file.
                        EXPECT_EQ(file.Read(), old);
                        dialog.Press(VK_ESCAPE);
                        // The failed save left the palette unsaved, so Escape asks first. Cancel
                        // returns to the open dialog.
                        EXPECT_FALSE(AnswerMessage(dialog, IDCANCEL).empty());
                        ASSERT_TRUE(dialog.IsOpen());

                        // The failed Save As has not given the palette a file, so Save still asks
                        // for a path.
                        dialog.Click(IDC_PALETTE_SAVE);
                        PickFile(dialog, file.Path(), true);
                        // 17 bytes of signature, 4 of count and 4 for the one colour. After this
                        // save, Escape closes the dialog without a question.
                        EXPECT_EQ(file.Read().size(), 25u);
                        dialog.Press(VK_ESCAPE);
                        dialog.WaitUntilClosed();
                    }),
              0);
    EXPECT_EQ(host.Status(), kDlgCancel);
}

// The shown buttons among OK, Cancel and Help end at the bottom of their column; those among New, Open, Save and
// Save As at its top.
TEST(PaletteEditor, ShownButtonsCloseUpInTheirColumns)
{
    // Opens the dialog once for each set of flags and gives the places of the named buttons in the
    // order of the ids. Escape can close it at once, as nothing has been edited.
    const auto places = [](long flags, bool help, std::initializer_list<int> ids) {
        Host host;
        // Help is shown only when the host listens for it, so it depends on this call and not on a
        // flag.
        if (help)
            host.ListenForHelp();
        host->put_UIFlags(flags);
        std::vector<CRect> rects;
        Drive(host, kShow, [&](Driver& dialog) {
            for (const int id : ids)
                rects.push_back(dialog.Item(id).RectInParent());
            dialog.Press(VK_ESCAPE);
            dialog.WaitUntilClosed();
        });
        return rects;
    };
    // Serves as the measure for the rest: 0 to 2 are the places of OK, Cancel and Help from top to
    // bottom, 3 and 4 the first two of the file buttons.
    const auto full = places(kGenerate | kAllShown, true, {IDOK, IDCANCEL, IDHELP, IDC_PALETTE_NEW, IDC_PALETTE_OPEN});
    EXPECT_LT(full[0].top, full[1].top);
    EXPECT_LT(full[1].top, full[2].top);
    // Without Help, OK moves down to where Cancel was and Cancel to where Help was, so the column
    // still ends at the same place.
    EXPECT_EQ(places(kGenerate, false, {IDOK, IDCANCEL}), (std::vector{full[1], full[2]}));
    EXPECT_EQ(places(0, false, {IDOK}), (std::vector{full[2]}));
    // With Cancel gone but Help shown, Help keeps the last place and OK takes the one above it.
    EXPECT_EQ(places(0, true, {IDOK, IDHELP}), (std::vector{full[1], full[2]}));
    // The file buttons close up the other way: New keeps its place and Save As moves up to that of
    // Open.
    EXPECT_EQ(
        places(CUSTOMIZEPALETTE_SHOW_NEW | CUSTOMIZEPALETTE_SHOW_SAVEAS, false, {IDC_PALETTE_NEW, IDC_PALETTE_SAVE_AS}),
        (std::vector{full[3], full[4]}));
}

} // namespace
