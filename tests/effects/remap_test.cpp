// Remap Intensity and Remap Hue, as a host and its user meet them.

#include "effects/model/curve_file.h"
#include "framework/controls/marker_slider_layout.h"
#include "framework/dialog_text.h"
#include "platform/unique_handle.h"
#include "resources/dialogs/remap_ids.h"
#include "resources/value_controls.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"
#include "tests/support/popups.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;
using Table = std::vector<int>;
using FileBytes = std::vector<BYTE>;
using FileHandle = UniqueHandle<HANDLE, CloseHandle>;

// The ids of one dialog, and what the host gets back from it.
struct RemapDialog
{
    const char* name;
    // Also tells the two dialogs apart: Expected and several tests compare it with that of
    // kIntensity or kHue.
    ShowMethod show;
    long previewFlag;
    long autoProcessFlag;
    int curve;
    int channelList;
    int modeList;
    int factor;
    int resetAll;
    int load;
    int save;
    int flipUpsideDown;
    CurveFileFormat format;
    const wchar_t* extension;
    // The message for a file whose signature or contents are refused. A file that cannot be opened
    // gets a different one.
    Text badFile;
    // The tables that come back: Remap Intensity's for its current channel; Remap Hue's mask, hue, saturation, value.
    std::vector<Table> (*tables)(const Host&);
    // What reading one entry of the first table answers.
    HRESULT (*readEntry)(const Host&, long index);
};

// Names the dialog in a failure, where GoogleTest would otherwise print the bytes of the struct.
void PrintTo(const RemapDialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}

std::vector<Table> IntensityTables(const Host& host)
{
    // The host says how long the table is. It answers 0 when nothing was handed back, and the
    // result is then one empty table.
    Table table(host.Get(&Api::get_RemapTableSize));
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = host.Get(&Api::get_RemapTable, i);
    return {table};
}

// Gives the HRESULT rather than the entry, so that a test can ask for an index outside the table.
HRESULT ReadRemapEntry(const Host& host, long index)
{
    LONG value = 0;
    return host->get_RemapTable(index, &value);
}

HRESULT ReadMaskEntry(const Host& host, long index)
{
    short value = 0;
    return host->get_MaskTable(index, &value);
}

std::vector<Table> HueTables(const Host& host)
{
    std::vector<Table> tables;
    // The order matters: Expected and the tests find the mask at 0, hue at 1, saturation at 2 and
    // value at 3.
    for (const auto getter : {&Api::get_MaskTable, &Api::get_HueTable, &Api::get_SaturationTable, &Api::get_ValueTable})
    {
        // Each entry comes as a short.
        Table& table = tables.emplace_back(host.Get(&Api::get_RemapHueTablesSize));
        // In a table of 65536 levels the entry 65535 arrives as the short -1; the cast turns it
        // back into 65535.
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = static_cast<unsigned short>(host.Get(getter, i));
    }
    return tables;
}

const RemapDialog kIntensity{
    "RemapIntensity",
    &Api::ShowRemapIntensityDlg,
    REMAPINTENSITY_SHOW_PREVIEW,
    REMAPINTENSITY_AUTOPROCESS,
    IDC_REMAP_INTENSITY_CURVE,
    IDC_REMAP_INTENSITY_CHANNEL,
    IDC_REMAP_INTENSITY_MODE,
    IDC_REMAP_INTENSITY_FACTOR,
    IDC_REMAP_INTENSITY_RESET_ALL,
    IDC_REMAP_INTENSITY_LOAD,
    IDC_REMAP_INTENSITY_SAVE,
    IDC_REMAP_INTENSITY_FLIP_UPSIDE_DOWN,
    kIntensityCurveFile,
    L".vri",
    Text::RemapIntensityBadFile,
    IntensityTables,
    ReadRemapEntry,
};

const RemapDialog kHue{
    "RemapHue",
    &Api::ShowRemapHueDlg,
    REMAPHUE_SHOW_PREVIEW,
    REMAPHUE_AUTOPROCESS,
    IDC_REMAP_HUE_CURVE,
    IDC_REMAP_HUE_CHANNEL,
    IDC_REMAP_HUE_MODE,
    IDC_REMAP_HUE_FACTOR,
    IDC_REMAP_HUE_RESET_ALL,
    IDC_REMAP_HUE_LOAD,
    IDC_REMAP_HUE_SAVE,
    IDC_REMAP_HUE_FLIP_UPSIDE_DOWN,
    kHueCurveFile,
    L".vrh",
    Text::RemapHueBadFile,
    HueTables,
    ReadMaskEntry,
};

// The positions of the Curve Mode list.
enum ModeIndex
{
    kSmooth,
    kSegments,
    kExponential,
    kLogarithmic,
};

Table Identity(int size)
{
    Table table(size);
    for (int i = 0; i < size; ++i)
        table[i] = i;
    return table;
}

// What Flip Upside Down makes of an untouched curve: with 256 levels, entry 0 is 255 and entry 255
// is 0.
Table Inverted(int size)
{
    Table table(size);
    for (int i = 0; i < size; ++i)
        table[i] = size - 1 - i;
    return table;
}

// Every entry but the last is inside the mask while its markers are at the ends.
Table FullMask(int size)
{
    Table mask(size, 1);
    mask.back() = 0;
    return mask;
}

// Where a pixel of the curve editor's plot is on the screen, x from the left and y from the bottom. The plot is the
// largest square that the control holds, less three pixels on each side.
struct Plot
{
    // Repeats the control's own placing of its plot. In a client area of 200 by 120 half is 60, so
    // the plot starts at (43, 3) and is 114 pixels wide and high.
    explicit Plot(const Driver& dialog, int id) : dialog(dialog), id(id)
    {
        const CRect client = dialog.Item(id).ClientRect();
        const int half = std::min(client.Width(), client.Height()) / 2;
        origin = {client.Width() / 2 - half + 3, client.Height() / 2 - half + 3};
        extent = 2 * half - 6;
    }

    // Takes shares of the plot from 0 to 1. Screen y grows downwards, so the height is subtracted
    // from the bottom edge: in a plot of 114 pixels, a y of 0.9 is 102 pixels above it.
    CPoint At(double x, double y) const
    {
        const auto pixels = [&](double share) { return static_cast<int>(share * extent); };
        return dialog.PointIn(id, {origin.x + pixels(x), origin.y + extent - pixels(y)});
    }

    // Only a reference is kept, so a Plot must not outlive the script's Driver.
    const Driver& dialog;
    int id;
    CPoint origin;
    int extent;
};

class Remap : public testing::TestWithParam<RemapDialog>
{
protected:
    // Each test starts with the default picture, which gives tables of 256 levels; tests that need
    // another depth share a new one.
    Remap() { host.Share(MakePicture()); }

    // Opens the dialog and hands it to the script; gives the method's short result.
    short Open(const Script& script, long flags = -1)
    {
        // With -1 only the preview is asked for. Leaving out the auto-process flag is what makes
        // OK hand the tables back to the host, where the tests can read them, instead of applying
        // them to the image.
        host->put_UIFlags(flags == -1 ? dialog.previewFlag : flags);
        return Drive(host, dialog.show, script);
    }

    void Load(const Driver& window, const std::wstring& path) const
    {
        window.Click(dialog.load);
        PickFile(window, path);
    }

    // Pass true for replace when the file already exists.
    void Save(const Driver& window, const std::wstring& path, bool replace = false) const
    {
        window.Click(dialog.save);
        PickFile(window, path, replace);
    }

    // The table of the curve that the editor shows, as the host gets it.
    std::vector<Table> Expected(const Table& shown, int size) const
    {
        // Remap Intensity returns just the table of its current channel, so the size is not
        // needed.
        if (dialog.show == kIntensity.show)
            return {shown};
        // Remap Hue returns all four tables. The shown curve is hue, the channel it opens with;
        // the mask, saturation and value are as if untouched.
        return {FullMask(size), shown, Identity(size), Identity(size)};
    }

    const RemapDialog& dialog = GetParam();
    Host host;
};

TEST_P(Remap, EachImageDepthHasItsTableSize)
{
    // The depth alone does not settle the size: 16 bits in color have 256 levels, 16 bits of gray
    // have 65536.
    const std::pair<BitmapRecord, int> cases[] = {
        {MakePicture(24), 256},   {MakePicture(16), 256},
        {MakePicture(12), 4096},  {MakePicture(16, kPictureSize, kOrderGray), 65536},
        {MakePicture(48), 65536},
    };
    for (const auto& [picture, size] : cases)
    {
        SCOPED_TRACE(size);
        host.Share(picture);
        // An untouched dialog must still hand back complete tables, with each level mapped to
        // itself.
        EXPECT_EQ(Open([&](Driver& window) { window.Ok(); }), 0);
        EXPECT_EQ(host.Status(), kDlgOk);
        EXPECT_EQ(dialog.tables(host), Expected(Identity(size), size));
    }

    // From here on the reads are expected to report a bad index as a failure. The last case above
    // left tables of 65536 entries, so 65535 is the last good index and 65536 the first bad one.
    host->put_EnableMethodErrors(VARIANT_TRUE);
    EXPECT_EQ(dialog.readEntry(host, 65535), S_OK);
    EXPECT_TRUE(FAILED(dialog.readEntry(host, 65536)));
    EXPECT_TRUE(FAILED(dialog.readEntry(host, -1)));

    // Cancel keeps what the last OK brought.
    const std::vector<Table> kept = dialog.tables(host);
    // The flip gives Cancel something to discard; without it, tables wrongly handed back could
    // look like the kept ones.
    EXPECT_EQ(Open([&](Driver& window) {
                  window.Click(dialog.flipUpsideDown);
                  window.Cancel();
              }),
              0);
    EXPECT_EQ(host.Status(), kDlgCancel);
    EXPECT_EQ(dialog.tables(host), kept);
}

// The dialog shrinks to its controls after the preview base has placed it, and is placed again after that.
TEST_P(Remap, OpensInTheMiddleOfTheScreenAfterItsFit)
{
    EXPECT_EQ(Open([](Driver& window) {
                  // GetMonitorInfoW fails unless the structure's size is filled in first.
                  MONITORINFO monitor{sizeof(monitor), {}, {}, 0};
                  GetMonitorInfoW(MonitorFromWindow(window.Window(), MONITOR_DEFAULTTONEAREST), &monitor);
                  // The work area leaves out the taskbar, so its middle can differ from the middle
                  // of the whole screen.
                  const CPoint middle = CRect(monitor.rcWork).Center();
                  const CPoint center = window.Window().WindowRect().Center();
                  // One pixel is allowed because halving an odd width or height rounds.
                  EXPECT_NEAR(center.x, middle.x, 1);
                  EXPECT_NEAR(center.y, middle.y, 1);
                  window.Cancel();
              }),
              0);
}

TEST_P(Remap, ACurveShapedWithTheMouseComesBackFromItsFile)
{
    // With 256 levels a pixel of the editor spans less than one level, so a curve that is shown again could creep.
    const TempFile file(L"Kurven für Größe 1 " + std::wstring(dialog.extension));
    std::vector<Table> shaped;

    EXPECT_EQ(Open([&](Driver& window) {
                  const Plot plot(window, dialog.curve);
                  window.Choose(dialog.channelList, 1);
                  window.Choose(dialog.modeList, kSegments);
                  // Adds a point to the second curve, and the flip then turns its first point from
                  // (0, 0) into (0, 255), which is checked in the file below.
                  window.Click(plot.At(0.5, 0.9));
                  window.Click(dialog.flipUpsideDown);

                  window.Choose(dialog.channelList, 2);
                  window.Choose(dialog.modeList, kExponential);
                  window.Enter(dialog.factor, L"40");
                  // Leaves the factor box, so that the number is taken before the channel changes.
                  window.Press(VK_TAB);

                  // The curve that is shown when the file is loaded is shaped last, so that its table comes straight
                  // from the editor: shown again, it must not move by a pixel.
                  window.Choose(dialog.channelList, 0);
                  // The click makes a new point at this place and the drag picks that point up and
                  // moves it.
                  window.Click(plot.At(0.3, 0.7));
                  window.Drag(plot.At(0.3, 0.7), plot.At(0.45, 0.85));
                  // Five more points at x 0.12, 0.32, 0.52, 0.72 and 0.92, with heights of 0.5,
                  // 0.25, 0.75, 0.5 and 0.25, so the curve goes up and down.
                  for (int step = 1; step < 10; step += 2)
                      window.Click(plot.At(step / 10.0 + 0.02, (step % 3 + 1) / 4.0));
                  window.WaitForPreview();
                  // Saving comes before OK, which closes the dialog, so file and tables describe
                  // the same state.
                  Save(window, file.Path());
                  window.Ok();
              }),
              0);
    shaped = dialog.tables(host);
    // The shaped curve is the first table of Remap Intensity but the second of Remap Hue, where
    // the mask comes first. If the mouse had changed nothing, the comparison at the end would
    // prove nothing.
    ASSERT_NE(shaped[dialog.show == kHue.show ? 1 : 0], Identity(256));

    // The file is checked byte for byte elsewhere; here, that it holds what the user did.
    const DecodedCurves saved = DecodeCurveFile(dialog.format, file.Read(), 256);
    // Stops here on a decoding error, since std::get on the wrong alternative throws.
    ASSERT_TRUE(std::holds_alternative<std::vector<Curve>>(saved));
    const std::vector<Curve>& curves = std::get<std::vector<Curve>>(saved);
    // The two ends, the dragged point and the five clicked ones.
    EXPECT_EQ(curves[0].points.size(), 8u);
    EXPECT_EQ(curves[1].mode, CurveMode::Segments);
    EXPECT_EQ(curves[1].points.front(), (CurvePoint{0, 255}));
    EXPECT_EQ(curves[2], (Curve{CurveMode::Exponential, 40, DiagonalPoints(255)}));

    // The dialog is opened anew and gets the curves from nothing but the file.
    EXPECT_EQ(Open([&](Driver& window) {
                  Load(window, file.Path());
                  window.WaitForPreview();
                  window.Ok();
              }),
              0);
    EXPECT_EQ(dialog.tables(host), shaped);
}

TEST_P(Remap, AFileThatDoesNotFitChangesNothingAndADamagedOneResetsAll)
{
    const TempFile other(L"other curves");
    const TempFile locked(L"locked curves");
    const TempFile damaged(L"damaged curves");
    // The other dialog's file is sound in itself and differs in its signature, and so is refused
    // for that.
    const RemapDialog& otherDialog = dialog.show == kHue.show ? kIntensity : kHue;
    const Curve plain{.points = DiagonalPoints(255)};
    other.Write(EncodeCurveFile(otherDialog.format, std::vector(otherDialog.format.curveCount, plain), 256));
    locked.Write(EncodeCurveFile(dialog.format, std::vector(dialog.format.curveCount, plain), 256));
    // The signature is right, but the file claims 512 levels while its curves end at 255.
    damaged.Write(EncodeCurveFile(dialog.format, std::vector(dialog.format.curveCount, plain), 512));
    // A share mode of 0 keeps everyone else from opening the file for as long as this handle
    // lives, which is until the end of the test.
    const FileHandle lock(CreateFileW(locked.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const std::wstring badFile = LoadDialogString(dialog.badFile);

    EXPECT_EQ(Open([&](Driver& window) {
                  // A change made beforehand shows whether the refused files leave the curves
                  // alone.
                  window.Click(dialog.flipUpsideDown);
                  Load(window, other.Path());
                  EXPECT_EQ(AnswerMessage(window), badFile);
                  Load(window, locked.Path());
                  const std::wstring refusal = AnswerMessage(window);
                  // The file could not be read at all, so the user must not be told that its
                  // contents are bad.
                  EXPECT_NE(refusal, badFile);
                  EXPECT_FALSE(refusal.empty());
                  // There is still something to reset, so the flip has survived both refusals.
                  EXPECT_TRUE(window.Item(dialog.resetAll).IsEnabled());
                  window.Ok();
              }),
              0);
    EXPECT_EQ(dialog.tables(host), Expected(Inverted(256), 256));

    EXPECT_EQ(Open([&](Driver& window) {
                  // The same flip again, but this time the file is recognized and then found
                  // damaged, so the flip is lost.
                  window.Click(dialog.flipUpsideDown);
                  Load(window, damaged.Path());
                  EXPECT_EQ(AnswerMessage(window), badFile);
                  // Nothing is left to reset: the curves are back at their start, which the tables
                  // below confirm.
                  EXPECT_FALSE(window.Item(dialog.resetAll).IsEnabled());
                  window.Ok();
              }),
              0);
    EXPECT_EQ(dialog.tables(host), Expected(Identity(256), 256));
}

TEST_P(Remap, AFileIsReplacedOnlyByAWholeNewOne)
{
    const TempFile file(L"curves" + std::wstring(dialog.extension));
    // Not a curve file, so any write to it, even a partial one, would show.
    const FileBytes before{'k', 'e', 'e', 'p'};
    file.Write(before);

    EXPECT_EQ(Open([&](Driver& window) {
                  {
                      // Open without leave to delete it, which is what replacing it takes.
                      const FileHandle lock(CreateFileW(file.Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                        OPEN_EXISTING, 0, nullptr));
                      // The new file cannot take the old one's place while the handle is open, so
                      // this save has to fail with a message.
                      Save(window, file.Path(), true);
                      EXPECT_FALSE(AnswerMessage(window).empty());
                      // A message box disables the dialog that owns it, so once things have
                      // settled an enabled dialog means that no further message is up.
                      window.Settle();
                      EXPECT_TRUE(window.Window().IsEnabled()) << "a second message";
                  }
                  // The failed save has left the old contents whole.
                  EXPECT_EQ(file.Read(), before);

                  // The handle was closed at the end of the block above, so the same save now goes
                  // through without a message.
                  Save(window, file.Path(), true);
                  window.Settle();
                  EXPECT_TRUE(window.Window().IsEnabled());
                  window.Cancel();
              }),
              0);
    const Curve plain{.points = DiagonalPoints(255)};
    // The whole old file is gone and the untouched curves are in its place, although the dialog
    // was cancelled after saving.
    EXPECT_EQ(file.Read(), EncodeCurveFile(dialog.format, std::vector(dialog.format.curveCount, plain), 256));
}

// The dialog's name becomes the test's suffix, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(, Remap, testing::Values(kIntensity, kHue),
                         [](const auto& info) { return std::string(info.param.name); });

// A file of 256 levels, written by hand, loaded where there are 4096.
TEST(RemapHueFile, IsRescaledToTheDialogsTableSize)
{
    using namespace std::string_view_literals;
    // clang-format off
    constexpr std::string_view kWritten =
        "MEROVANCE Remap Hue Curve" "\0\1\0\0"
        "\1\0\0\0" "\1\0\0\0" "\2\0\0\0" "\0\0\0\0" "\0\0\0\0" "\xFF\0\0\0" "\xFF\0\0\0"
        "\4\0\0\0" "\1\0\0\0" "\2\0\0\0" "\0\0\0\0" "\xFF\0\0\0" "\xFF\0\0\0" "\x80\0\0\0"
        // Out of order, and twice in one column.
        "\4\0\0\0" "\7\0\0\0" "\5\0\0\0" "\0\0\0\0" "\0\0\0\0" "\xC8\0\0\0" "\x64\0\0\0" "\x64\0\0\0" "\xC8\0\0\0"
                                         "\x64\0\0\0" "\x32\0\0\0" "\xFF\0\0\0" "\xFF\0\0\0"sv;
    // Each coordinate times 4095 / 255, rounded down: 255 is 4095, 200 is 3211, 128 is 2055, 100 is 1605, 50 is 802.
    constexpr std::string_view kRewritten =
        "MEROVANCE Remap Hue Curve" "\0\x10\0\0"
        "\1\0\0\0" "\1\0\0\0" "\2\0\0\0" "\0\0\0\0" "\0\0\0\0" "\xFF\x0F\0\0" "\xFF\x0F\0\0"
        "\4\0\0\0" "\1\0\0\0" "\2\0\0\0" "\0\0\0\0" "\xFF\x0F\0\0" "\xFF\x0F\0\0" "\x07\x08\0\0"
        "\4\0\0\0" "\7\0\0\0" "\5\0\0\0" "\0\0\0\0" "\0\0\0\0" "\x8B\x0C\0\0" "\x45\x06\0\0" "\x45\x06\0\0" "\x8B\x0C\0\0"
                                         "\x45\x06\0\0" "\x22\x03\0\0" "\xFF\x0F\0\0" "\xFF\x0F\0\0"sv;
    // clang-format on
    const TempFile written(L"by hand.vrh");
    const TempFile rewritten(L"rewritten.vrh");
    written.Write(FileBytes(kWritten.begin(), kWritten.end()));

    Host host;
    // A picture of 12 bits gives the dialog 4096 levels, sixteen times as many as the file has.
    host.Share(MakePicture(12));
    host->put_UIFlags(REMAPHUE_SHOW_PREVIEW);
    EXPECT_EQ(Drive(host, &Api::ShowRemapHueDlg,
                    [&](Driver& window) {
                        window.Click(IDC_REMAP_HUE_LOAD);
                        PickFile(window, written.Path());
                        // Saved straight after loading: the points must come out scaled but in the
                        // file's own order, with the doubled column intact. Sorting is for the
                        // table only.
                        window.Click(IDC_REMAP_HUE_SAVE);
                        PickFile(window, rewritten.Path());
                        window.Ok();
                    }),
              0);
    EXPECT_EQ(rewritten.Read(), FileBytes(kRewritten.begin(), kRewritten.end()));

    const std::vector<Table> tables = HueTables(host);
    // Stops before the entries below are read from a table that is too short.
    ASSERT_EQ(tables[0].size(), 4096u);
    EXPECT_EQ(tables[1], Identity(4096));
    // Straight from 4095 down to 2055, rounded.
    EXPECT_EQ(tables[2][0], 4095);
    // The curve falls 2040 levels over 4095 columns, so 1020.25 at column 2048; 3074.75 rounds to
    // 3075.
    EXPECT_EQ(tables[2][2048], 3075);
    EXPECT_EQ(tables[2][4095], 2055);
    // Sorted by x, the segments run (0, 0) (1605, 3211) (1605, 802) (3211, 1605) (4095, 4095): the later point of a
    // column is the one that stays.
    EXPECT_EQ(tables[3][0], 0);
    // One column before the jump the first segment still counts: 1604 * 3211 / 1605 is 3208.999,
    // rounded to 3209.
    EXPECT_EQ(tables[3][1604], 3209);
    EXPECT_EQ(tables[3][1605], 802);
    EXPECT_EQ(tables[3][3211], 1605);
    // The last segment is 884 columns wide and rises 2490 levels, so halfway along it is 442
    // columns and 1245 levels further.
    EXPECT_EQ(tables[3][3211 + 442], 1605 + 1245);
    EXPECT_EQ(tables[3][4095], 4095);
}

TEST(RemapIntensityDialog, AppliesTheChannelItShowsInItsColor)
{
    Host host;
    host.Share(MakePicture());
    host->put_Channel(static_cast<RasterChannelConstants>(2));
    host->put_UIFlags(REMAPINTENSITY_AUTOPROCESS | REMAPINTENSITY_SHOW_PREVIEW);
    ImageOwner expected(MakePicture());
    // The expected image is made by calling the effect directly, on channel 2 only and with the
    // table that the flip should give.
    ASSERT_EQ(RemapIntensity(expected.Image().Get(), Inverted(256).data(), 256, 2), kSuccess);
    const auto count = [](const Picture& picture, COLORREF color) { return std::ranges::count(picture.pixels, color); };

    EXPECT_EQ(Drive(host, &Api::ShowRemapIntensityDlg,
                    [&](Driver& window) {
                        EXPECT_EQ(window.Item(IDC_REMAP_INTENSITY_CHANNEL).Send(CB_GETCURSEL), 2);
                        // Right after opening, the curve is white although channel 2 is the
                        // current one. It takes the channel's color once a channel is chosen in
                        // the list.
                        EXPECT_GT(count(window.Capture(IDC_REMAP_INTENSITY_CURVE), RGB(255, 255, 255)), 100);
                        window.Click(IDC_REMAP_INTENSITY_FLIP_UPSIDE_DOWN);
                        // Going to another channel and back brings on the green and shows that the
                        // flipped curve is kept for its channel meanwhile.
                        window.Choose(IDC_REMAP_INTENSITY_CHANNEL, 1);
                        window.Choose(IDC_REMAP_INTENSITY_CHANNEL, 2);
                        const Picture curve = window.Capture(IDC_REMAP_INTENSITY_CURVE);
                        EXPECT_GT(count(curve, RGB(0, 255, 0)), 100);
                        // The white curve must be replaced, not drawn over in part.
                        EXPECT_EQ(count(curve, RGB(255, 255, 255)), 0);
                        window.Ok();
                    }),
              0);
    EXPECT_EQ(host.Get(&Api::get_Channel), 2);
    // Had the dialog applied channel 1 as well or picked the wrong one, the bytes would differ.
    EXPECT_EQ(Bytes(host.Image()), Bytes(*expected.Image().Get()));
    EXPECT_EQ(host.ChangeCount(), 1);
    // The tables were applied, not handed back.
    EXPECT_EQ(host.Get(&Api::get_RemapTableSize), 0);
}

TEST(RemapIntensityDialog, ModesKeepOrReplaceThePoints)
{
    Host host;
    host.Share(MakePicture());
    host->put_UIFlags(REMAPINTENSITY_SHOW_PREVIEW);
    const TempFile file(L"modes.vri");
    // Reads the file afresh at each call, so it gives the first curve as last saved.
    const auto first = [&] {
        return std::get<std::vector<Curve>>(DecodeCurveFile(kIntensityCurveFile, file.Read(), 256))[0];
    };
    const auto factorBox = [](const Driver& window) { return window.Item(IDC_REMAP_INTENSITY_FACTOR); };

    Drive(host, &Api::ShowRemapIntensityDlg, [&](Driver& window) {
        const auto save = [&] {
            window.Click(IDC_REMAP_INTENSITY_SAVE);
            // Says whether the file is there already: the first save creates it and the later ones
            // have to replace it.
            PickFile(window, file.Path(), GetFileAttributesW(file.Path().c_str()) != INVALID_FILE_ATTRIBUTES);
        };
        const Plot plot(window, IDC_REMAP_INTENSITY_CURVE);
        // Adds a third point between the two ends. It has to survive the change to segments, so
        // the file then holds 3 points.
        window.Click(plot.At(0.5, 0.8));
        window.Choose(IDC_REMAP_INTENSITY_MODE, kSegments);
        save();
        EXPECT_EQ(first().mode, CurveMode::Segments);
        EXPECT_EQ(first().points.size(), 3u);
        EXPECT_FALSE(factorBox(window).IsEnabled());

        // This mode is described by its factor alone: the clicked point is dropped for the plain
        // diagonal, the factor box opens, and flipping both ways is not offered.
        window.Choose(IDC_REMAP_INTENSITY_MODE, kExponential);
        EXPECT_TRUE(factorBox(window).IsEnabled());
        EXPECT_FALSE(window.Item(IDC_REMAP_INTENSITY_FLIP_BOTH).IsEnabled());
        window.Enter(IDC_REMAP_INTENSITY_FACTOR, L"-30");
        window.Press(VK_TAB);
        save();
        EXPECT_EQ(first(), (Curve{CurveMode::Exponential, -30, DiagonalPoints(255)}));

        // The logarithmic curve starts again from 1.
        window.Choose(IDC_REMAP_INTENSITY_MODE, kLogarithmic);
        // The factor control is a window around an edit box, so the text is read from the edit
        // inside. The -30 typed before does not carry over; a logarithmic curve with a negative
        // factor would be refused in a file.
        EXPECT_EQ(CWnd(FindWindowExW(factorBox(window), nullptr, WC_EDITW, nullptr)).GetText(), L"1");
        window.Enter(IDC_REMAP_INTENSITY_FACTOR, L"7");
        window.Press(VK_TAB);
        // Resets the factor from 7 to 1 and leaves the mode logarithmic, as the saved curve shows.
        // Reset then has nothing more to do for this curve, while Reset All still has.
        window.Click(IDC_REMAP_INTENSITY_RESET);
        EXPECT_FALSE(window.Item(IDC_REMAP_INTENSITY_RESET).IsEnabled());
        EXPECT_TRUE(window.Item(IDC_REMAP_INTENSITY_RESET_ALL).IsEnabled());
        save();
        EXPECT_EQ(first(), (Curve{CurveMode::Logarithmic, 1, DiagonalPoints(255)}));

        // Back in the first mode the curve starts from the diagonal; the point clicked at the
        // beginning does not return.
        window.Choose(IDC_REMAP_INTENSITY_MODE, kSmooth);
        save();
        EXPECT_EQ(first(), (Curve{CurveMode::Smooth, 1, DiagonalPoints(255)}));
        window.Cancel();
    });
    EXPECT_EQ(host.Status(), kDlgCancel);
}

TEST(RemapHueDialog, TheMaskRunsFromTheLowMarkerToBeforeTheHighOne)
{
    Host host;
    host.Share(MakePicture());
    host->put_UIFlags(REMAPHUE_SHOW_PREVIEW);
    Drive(host, &Api::ShowRemapHueDlg, [&](Driver& window) {
        const CWnd slider = window.Item(IDC_REMAP_HUE_MASK);
        // Finds a marker by the level it is at now and gives it a new one through the entry box
        // that a right click opens.
        const auto setMarker = [&](double at, int value) {
            // Works out the same geometry as the slider to learn where the marker is drawn.
            const MarkerSliderLayout layout(slider, {0, 255}, false);
            // The center of the marker at 255 can fall on the right edge, which is already outside
            // the mapping area, so the click is held one pixel inside.
            const CPoint point(std::min<int>(layout.CalcMarkerRects(at).box.Center().x, layout.mapping.right - 1),
                               layout.mapping.Center().y);
            window.Click(window.PointIn(IDC_REMAP_HUE_MASK, point), MouseButton::Right);
            const Driver entry = window.WaitForPopup();
            entry.Enter(IDC_VALUE_BOX, std::to_wstring(value));
            entry.Ok();
        };
        // The markers start at the ends, 0 and 255, and are addressed there.
        setMarker(0, 100);
        setMarker(255, 201);
        window.Ok();
    });
    Table mask(256, 0);
    // Entries 100 to 200 are set, and 201, where the high marker stands, is not. For the same
    // reason FullMask clears its last entry while the marker is at 255.
    std::fill(mask.begin() + 100, mask.begin() + 201, 1);
    EXPECT_EQ(HueTables(host)[0], mask);
}

TEST(RemapHueDialog, AppliesAllThreeCurvesInsideTheMask)
{
    Host host;
    host.Share(MakePicture());
    host->put_UIFlags(REMAPHUE_AUTOPROCESS | REMAPHUE_SHOW_PREVIEW);
    ImageOwner expected(MakePicture());
    // Only saturation is inverted. The mask leaves out level 255, just as the untouched markers
    // do.
    ASSERT_EQ(RemapHue(expected.Image().Get(), FullMask(256).data(), Identity(256).data(), Inverted(256).data(),
                       Identity(256).data(), 256),
              kSuccess);

    EXPECT_EQ(Drive(host, &Api::ShowRemapHueDlg,
                    [&](Driver& window) {
                        // Position 1 in the channel list is saturation.
                        window.Choose(IDC_REMAP_HUE_CHANNEL, 1);
                        window.Click(IDC_REMAP_HUE_FLIP_UPSIDE_DOWN);
                        // Another channel is on show when OK is pressed, so the image matches only
                        // if curves that are not shown are applied too.
                        window.Choose(IDC_REMAP_HUE_CHANNEL, 2);
                        // Every channel's curve is white.
                        EXPECT_GT(std::ranges::count(window.Capture(IDC_REMAP_HUE_CURVE).pixels, RGB(255, 255, 255)),
                                  100);
                        window.Ok();
                    }),
              0);
    EXPECT_EQ(Bytes(host.Image()), Bytes(*expected.Image().Get()));
    // With the auto-process flag the curves went into the image and no tables are handed back.
    EXPECT_EQ(host.Get(&Api::get_RemapHueTablesSize), 0);
}

TEST(RemapIntensityDialog, RefusesAnUnknownChannelBeforeItOpens)
{
    Host host;
    // The channels are 0 to 3, one for each curve of an intensity file, so 4 is the first unknown
    // one.
    host->put_Channel(static_cast<RasterChannelConstants>(4));
    // Called through Show and not Drive, as no window appears that a script could work on.
    EXPECT_EQ(host.Show(&Api::ShowRemapIntensityDlg), 20000 + 13);
    EXPECT_EQ(host.Get(&Api::get_RemapTableSize), 0);
}

TEST(RemapIntensityDialog, OpensWithoutAnImageWhenItNeedsNone)
{
    // No picture is shared with this host. With flags of 0 the dialog neither previews nor applies
    // anything, so it can do without one.
    Host host;
    host->put_UIFlags(0);
    EXPECT_EQ(Drive(host, &Api::ShowRemapIntensityDlg, [](Driver& window) { window.Ok(); }), 0);
    // With no image to give a depth, the table has 256 levels.
    EXPECT_EQ(IntensityTables(host), std::vector<Table>{Identity(256)});
}

} // namespace
