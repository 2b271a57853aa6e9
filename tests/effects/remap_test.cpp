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
using Bytes = std::vector<BYTE>;
using FileHandle = UniqueHandle<HANDLE, CloseHandle>;

// The ids of one dialog, and what the host gets back from it.
struct RemapDialog
{
    const char* name;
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
    Text badFile;
    // The tables that come back: Remap Intensity's for its current channel; Remap Hue's mask, hue, saturation, value.
    std::vector<Table> (*tables)(const Host&);
};

void PrintTo(const RemapDialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}

std::vector<Table> IntensityTables(const Host& host)
{
    Table table(host.Get(&Api::get_RemapTableSize));
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = host.Get(&Api::get_RemapTable, i);
    return {table};
}

std::vector<Table> HueTables(const Host& host)
{
    std::vector<Table> tables;
    for (const auto getter : {&Api::get_MaskTable, &Api::get_HueTable, &Api::get_SaturationTable, &Api::get_ValueTable})
    {
        // Each entry comes as a short.
        Table& table = tables.emplace_back(host.Get(&Api::get_RemapHueTablesSize));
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
    explicit Plot(const Driver& dialog, int id) : dialog(dialog), id(id)
    {
        const CRect client = dialog.Item(id).ClientRect();
        const int half = std::min(client.Width(), client.Height()) / 2;
        origin = {client.Width() / 2 - half + 3, client.Height() / 2 - half + 3};
        extent = 2 * half - 6;
    }

    CPoint At(double x, double y) const
    {
        const auto pixels = [&](double share) { return static_cast<int>(share * extent); };
        return dialog.PointIn(id, {origin.x + pixels(x), origin.y + extent - pixels(y)});
    }

    const Driver& dialog;
    int id;
    CPoint origin;
    int extent;
};

class Remap : public testing::TestWithParam<RemapDialog>
{
protected:
    Remap() { host.Share(MakePicture()); }

    // Opens the dialog and hands it to the script; gives the method's short result.
    short Open(const Script& script, long flags = -1)
    {
        host->put_UIFlags(flags == -1 ? dialog.previewFlag : flags);
        return Drive(host, dialog.show, script);
    }

    void Load(const Driver& window, const std::wstring& path) const
    {
        window.Click(dialog.load);
        PickFile(window, path);
    }

    void Save(const Driver& window, const std::wstring& path, bool replace = false) const
    {
        window.Click(dialog.save);
        PickFile(window, path, replace);
    }

    // The table of the curve that the editor shows, as the host gets it.
    std::vector<Table> Expected(const Table& shown, int size) const
    {
        if (dialog.show == kIntensity.show)
            return {shown};
        return {FullMask(size), shown, Identity(size), Identity(size)};
    }

    const RemapDialog& dialog = GetParam();
    Host host;
};

TEST_P(Remap, EachImageDepthHasItsTableSize)
{
    const std::pair<BitmapRecord, int> cases[] = {
        {MakePicture(24), 256},   {MakePicture(16), 256},
        {MakePicture(12), 4096},  {MakePicture(16, kPictureSize, kOrderGray), 65536},
        {MakePicture(48), 65536},
    };
    for (const auto& [picture, size] : cases)
    {
        SCOPED_TRACE(size);
        host.Share(picture);
        EXPECT_EQ(Open([&](Driver& window) { window.Ok(); }), 0);
        EXPECT_EQ(host.Status(), kDlgOk);
        EXPECT_EQ(dialog.tables(host), Expected(Identity(size), size));
    }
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
                  window.Click(plot.At(0.5, 0.9));
                  window.Click(dialog.flipUpsideDown);

                  window.Choose(dialog.channelList, 2);
                  window.Choose(dialog.modeList, kExponential);
                  window.Enter(dialog.factor, L"40");
                  window.Press(VK_TAB);

                  // The curve that is shown when the file is loaded is shaped last, so that its table comes straight
                  // from the editor: shown again, it must not move by a pixel.
                  window.Choose(dialog.channelList, 0);
                  window.Click(plot.At(0.3, 0.7));
                  window.Drag(plot.At(0.3, 0.7), plot.At(0.45, 0.85));
                  for (int step = 1; step < 10; step += 2)
                      window.Click(plot.At(step / 10.0 + 0.02, (step % 3 + 1) / 4.0));
                  window.WaitForPreview();
                  Save(window, file.Path());
                  window.Ok();
              }),
              0);
    shaped = dialog.tables(host);
    ASSERT_NE(shaped[dialog.show == kHue.show ? 1 : 0], Identity(256));

    // The file is checked byte for byte elsewhere; here, that it holds what the user did.
    const DecodedCurves saved = DecodeCurveFile(dialog.format, file.Read(), 256);
    ASSERT_TRUE(std::holds_alternative<std::vector<Curve>>(saved));
    const std::vector<Curve>& curves = std::get<std::vector<Curve>>(saved);
    EXPECT_EQ(curves[0].points.size(), 8u);
    EXPECT_EQ(curves[1].mode, CurveMode::Segments);
    EXPECT_EQ(curves[1].points.front(), (CurvePoint{0, 255}));
    EXPECT_EQ(curves[2], (Curve{CurveMode::Exponential, 40, DiagonalPoints(255)}));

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
    const RemapDialog& otherDialog = dialog.show == kHue.show ? kIntensity : kHue;
    const Curve plain{.points = DiagonalPoints(255)};
    other.Write(EncodeCurveFile(otherDialog.format, std::vector(otherDialog.format.curveCount, plain), 256));
    locked.Write(EncodeCurveFile(dialog.format, std::vector(dialog.format.curveCount, plain), 256));
    damaged.Write(EncodeCurveFile(dialog.format, std::vector(dialog.format.curveCount, plain), 512));
    const FileHandle lock(CreateFileW(locked.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const std::wstring badFile = LoadDialogString(dialog.badFile);

    EXPECT_EQ(Open([&](Driver& window) {
                  window.Click(dialog.flipUpsideDown);
                  Load(window, other.Path());
                  EXPECT_EQ(AnswerMessage(window), badFile);
                  Load(window, locked.Path());
                  const std::wstring refusal = AnswerMessage(window);
                  EXPECT_NE(refusal, badFile);
                  EXPECT_FALSE(refusal.empty());
                  EXPECT_TRUE(window.Item(dialog.resetAll).IsEnabled());
                  window.Ok();
              }),
              0);
    EXPECT_EQ(dialog.tables(host), Expected(Inverted(256), 256));

    EXPECT_EQ(Open([&](Driver& window) {
                  window.Click(dialog.flipUpsideDown);
                  Load(window, damaged.Path());
                  EXPECT_EQ(AnswerMessage(window), badFile);
                  EXPECT_FALSE(window.Item(dialog.resetAll).IsEnabled());
                  window.Ok();
              }),
              0);
    EXPECT_EQ(dialog.tables(host), Expected(Identity(256), 256));
}

TEST_P(Remap, AFileIsReplacedOnlyByAWholeNewOne)
{
    const TempFile file(L"curves" + std::wstring(dialog.extension));
    const Bytes before{'k', 'e', 'e', 'p'};
    file.Write(before);

    EXPECT_EQ(Open([&](Driver& window) {
                  {
                      // Open without leave to delete it, which is what replacing it takes.
                      const FileHandle lock(CreateFileW(file.Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                        OPEN_EXISTING, 0, nullptr));
                      Save(window, file.Path(), true);
                      EXPECT_FALSE(AnswerMessage(window).empty());
                      window.Settle();
                      EXPECT_TRUE(window.Window().IsEnabled()) << "a second message";
                  }
                  EXPECT_EQ(file.Read(), before);

                  Save(window, file.Path(), true);
                  window.Settle();
                  EXPECT_TRUE(window.Window().IsEnabled());
                  window.Cancel();
              }),
              0);
    const Curve plain{.points = DiagonalPoints(255)};
    EXPECT_EQ(file.Read(), EncodeCurveFile(dialog.format, std::vector(dialog.format.curveCount, plain), 256));
}

INSTANTIATE_TEST_SUITE_P(, Remap, testing::Values(kIntensity, kHue),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
