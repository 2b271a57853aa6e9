// Times the previews as a user meets them: a host program that opens each dialog with a preview under Wine, with the
// prefix's theme, on three sizes of picture, and times
//
//   - opening: from the call of the Show method until the After pane first shows the first preview, and
//   - a change: from one real key press, click or pointer move until the After pane first shows the new preview,
//
// beside the effect's own time on the same picture, computed here without a dialog. A thread of its own copies the
// After pane's pixels off its window every millisecond or so and keeps the moment at which they last changed; once the
// dialog is idle again, a step ends at the moment since which the pane has shown what it shows then.
//
// Prints a table and fails each figure past its bar. Other work on the machine comes and goes, so a figure is the best
// of several tries; the tries of a size go round all the dialogs in turn, so that a busy spell spoils a round or two
// of any row and no more; a row that misses its bars by less than half again gets a few more rounds; and the bars of
// the slow effects grow with the effect's time measured right beside.

#include "framework/bitmap.h"
#include "framework/controls/marker_slider_layout.h"
#include "platform/ui/gdi.h"
#include "resources/dialogs/balance_colors_ids.h"
#include "resources/dialogs/color_res_ids.h"
#include "resources/dialogs/gamma_adjustment_ids.h"
#include "resources/dialogs/gray_ids.h"
#include "resources/dialogs/halftone_ids.h"
#include "resources/dialogs/intensity_detect_ids.h"
#include "resources/dialogs/local_histo_equalize_ids.h"
#include "resources/dialogs/one_value_ids.h"
#include "resources/dialogs/remap_ids.h"
#include "resources/dialogs/window_level_ids.h"
#include "resources/framework_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"
#include "toolkit/include/conversion_flags.h"
#include "toolkit/include/effect_constants.h"
#include "toolkit/include/mvproc.h"

#include <gtest/gtest.h>
#include <uxtheme.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <functional>
#include <limits>
#include <mutex>
#include <numeric>
#include <set>
#include <string_view>
#include <thread>

namespace {

using Api = IMERORasterDlgClr;

constexpr int kRounds = 5;           // dialogs opened, for each dialog and size
constexpr int kChangesPerRound = 2;  // there and back again
constexpr int kEffectRuns = 2;       // each round, beside the dialog
constexpr int kRetries = 5;          // more rounds for a row that misses its bars...
constexpr double kRetryMargin = 1.5; // ...by less than this share of them

// The targets, in milliseconds.
constexpr double kQuickChange = 50;    // for an effect that takes less than...
constexpr double kQuickEffect = 20;    // ...on a small or a middling picture
constexpr double kChangeOverhead = 40; // above the effect's own time, for all others
constexpr double kFirstPreview = 250;  // from opening, on the middling picture
constexpr CSize kMiddling{1000, 1000};

double Now()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// What a pane shows, as a hash of its pixels; 0 while there is no such pane.
using Look = std::size_t;

// Watches the After pane of the dialog that a thread shows, from its own thread, and keeps the moment at which its look
// last changed.
class PaneWatch
{
public:
    PaneWatch(DWORD dialogThread, int paneId)
        : m_dialogThread(dialogThread), m_paneId(paneId), m_thread([this] { Watch(); })
    {
    }

    ~PaneWatch()
    {
        m_stop = true;
        m_thread.join();
    }

    // What the pane shows, once a copy made after this call has been taken, and since when it has shown it. What
    // it showed before that is no evidence: an unpainted pane may look like a dark preview.
    struct Shown
    {
        Look look;
        double since;
    };

    Shown Current() const
    {
        const int wanted = m_samples + 2;
        while (m_samples < wanted)
            Sleep(1);
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }

private:
    // The pane of the dialog that is open on the thread.
    HWND FindPane() const
    {
        struct Search
        {
            int id;
            HWND pane;
        } search{m_paneId, nullptr};
        const auto look = [](HWND window, LPARAM data) WINAPI -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            if (IsWindowVisible(window))
                search.pane = GetDlgItem(window, search.id);
            return !search.pane;
        };
        EnumThreadWindows(m_dialogThread, look, reinterpret_cast<LPARAM>(&search));
        return search.pane;
    }

    Look Capture(HWND pane)
    {
        RECT client{};
        GetClientRect(pane, &client);
        const int width = client.right;
        const int height = client.bottom;
        if (width <= 0 || height <= 0)
            return 1;
        if (width != m_size.cx || height != m_size.cy)
        {
            const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
            m_bitmap = CBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0));
            m_size = {width, height};
        }
        const HDC window = GetDC(pane);
        if (!window)
            return 0;
        {
            const CMemoryDC memory(window, {1, 1});
            const auto selected = memory.Select(m_bitmap);
            BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
            GdiFlush();
        }
        ReleaseDC(pane, window);
        const std::string_view bytes(static_cast<const char*>(m_bits), size_t(width) * height * 4);
        // 0 stands for no pane, so no look of one may have it.
        return std::hash<std::string_view>{}(bytes) | 1;
    }

    void Watch()
    {
        while (!m_stop)
        {
            const HWND pane = FindPane();
            const Look look = pane ? Capture(pane) : 0;
            // The pixels may have come at any time since the last copy: the end of this one never flatters.
            const double time = Now();
            {
                const std::lock_guard lock(m_mutex);
                if (m_shown.look != look)
                    m_shown = {look, time};
            }
            ++m_samples;
            Sleep(1);
        }
    }

    const DWORD m_dialogThread;
    const int m_paneId;
    mutable std::mutex m_mutex;
    Shown m_shown{0, 0};
    std::atomic<int> m_samples{0};
    std::atomic<bool> m_stop{false};
    CBitmap m_bitmap;
    void* m_bits = nullptr;
    CSize m_size;
    std::thread m_thread;
};

// One change that a user makes, there and back again: the real input of it is sent, and not waited for.
struct Gesture
{
    std::function<void(const Driver&)> setUp;            // before the clock starts: the caret placed, a button held
    std::function<void(const Driver&, bool there)> make; // the timed input
    std::function<void(const Driver&)> finish = nullptr; // the button let go
};

// The edit box of a control, or the control itself.
HWND EditOf(const Driver& dialog, int id)
{
    const HWND inner = FindWindowExW(dialog.Item(id), nullptr, WC_EDITW, nullptr);
    return inner ? inner : dialog.Item(id).Handle();
}

// Types a key at the end of a box's text; back again is Backspace. Or the reverse.
Gesture Typing(int box, WORD there, WORD back = VK_BACK)
{
    return {[box](const Driver& dialog) {
                dialog.Click(CWnd(EditOf(dialog, box)).WindowRect().Center());
                dialog.Press(VK_END);
            },
            [there, back](const Driver& dialog, bool forth) { dialog.PressAtOnce(forth ? there : back); }};
}

// Goes one entry up or down a drop-down list that has the focus.
Gesture Choosing(int list, WORD there, WORD back)
{
    return {[list](const Driver& dialog) { dialog.Window().Send(WM_NEXTDLGCTL, dialog.Item(list).Handle(), TRUE); },
            [there, back](const Driver& dialog, bool forth) { dialog.PressAtOnce(forth ? there : back); }};
}

Gesture Clicking(int button)
{
    return {[button](const Driver& dialog) { dialog.MoveTo(dialog.CenterOf(button)); },
            [](const Driver& dialog, bool) { dialog.ClickAtOnce(); }};
}

// Holds a marker of a slider and moves the pointer along it.
Gesture Dragging(int slider, ValueRange range, double marker, int pixels)
{
    const auto grip = [=](const Driver& dialog) {
        const MarkerSliderLayout layout(dialog.Item(slider), range, false);
        return dialog.PointIn(slider, layout.CalcMarkerRects(marker).box.Center());
    };
    return {[grip](const Driver& dialog) { dialog.MouseDown(grip(dialog)); },
            [grip, pixels](const Driver& dialog, bool forth) {
                dialog.MoveAtOnce(grip(dialog) + CPoint(forth ? pixels : 0, 0));
            },
            [](const Driver& dialog) { dialog.MouseUp(); }};
}

// One row of the table: a dialog, how it starts, the change that the user makes and the work of the preview that
// follows it, done without a dialog.
struct Case
{
    const char* name;
    ShowMethod show;
    long flags;
    std::function<void(IMERORasterDlgClr&)> prepare;
    Gesture gesture;
    std::function<bool(CMVBitmap&)> effect;
    bool grayPicture = false;
    int pane = IDC_PREVIEW_VIEWER;
};

std::vector<int> Inverted(int size)
{
    std::vector<int> table(size);
    std::iota(table.rbegin(), table.rend(), 0);
    return table;
}

std::vector<int> Identity(int size)
{
    std::vector<int> table(size);
    std::iota(table.begin(), table.end(), 0);
    return table;
}

// A one-value dialog: its value starts short and becomes ten times more, or so, with one more digit.
template <auto Put, class Value>
Case OneValue(const char* name, ShowMethod show, Value start, int edit, WORD digit, bool (CMVBitmap::*effect)(int),
              int changed)
{
    return {name,
            show,
            BRIGHTNESS_SHOW_PREVIEW,
            [start](Api& object) { (object.*Put)(start); },
            Typing(edit, digit),
            [effect, changed](CMVBitmap& bitmap) { return (bitmap.*effect)(changed); }};
}

constexpr unsigned kWindowLevelFlags = FILL_LUT_LINEAR | FILL_LUT_INSIDE;
constexpr int kWindowLow = 29000;
constexpr int kWindowHigh = 31000;
constexpr int kWindowWidth = kWindowHigh - kWindowLow;
constexpr int kLevels = 1 << 16;

bool LevelWindow(CMVBitmap& bitmap, int center)
{
    std::vector<COLORREF> table(kLevels);
    const int low = center - kWindowWidth / 2;
    return FillWindowLevelLut(table.data(), kLevels, RGB(0, 0, 0), RGB(255, 255, 255), low, low + kWindowWidth, 0, 15,
                              0, kLevels - 1, 0, kWindowLevelFlags) == kSuccess &&
           ApplyWindowLevel(bitmap.Record(), 0, 15, table.data(), kLevels, FALSE) == kSuccess;
}

std::vector<Case> Cases()
{
    const BalanceRow balance[] = {{.toRed = 0.5}, {.toGreen = 1}, {.toBlue = 1}};
    return {
        OneValue<&Api::put_Threshold>("Solarize", &Api::ShowSolarizeDlg, short{12}, IDC_SOLARIZE_EDIT, '8',
                                      &CMVBitmap::Solarize, 128),
        OneValue<&Api::put_Levels>("Posterize", &Api::ShowPosterizeDlg, short{6}, IDC_POSTERIZE_EDIT, '4',
                                   &CMVBitmap::Posterize, 64),
        OneValue<&Api::put_Change>("Brightness", &Api::ShowBrightnessDlg, short{50}, IDC_BRIGHTNESS_EDIT, '0',
                                   &CMVBitmap::ChangeBrightness, 500),
        OneValue<&Api::put_Change>("Contrast", &Api::ShowContrastDlg, short{50}, IDC_CONTRAST_EDIT, '0',
                                   &CMVBitmap::ChangeContrast, 500),
        OneValue<&Api::put_Angle>("Hue", &Api::ShowHueDlg, LONG{9}, IDC_HUE_EDIT, '0', &CMVBitmap::ChangeHue, 90),
        OneValue<&Api::put_Change>("Saturation", &Api::ShowSaturationDlg, short{50}, IDC_SATURATION_EDIT, '0',
                                   &CMVBitmap::ChangeSaturation, 500),
        OneValue<&Api::put_Change>("HistoContrast", &Api::ShowHistoContrastDlg, short{50}, IDC_HISTO_CONTRAST_EDIT, '0',
                                   &CMVBitmap::HistoContrast, 500),
        {"Balance Colors", &Api::ShowBalanceColorsDlg, BALANCECOLORS_SHOW_PREVIEW,
         [](Api& object) {
             const double weights[] = {0.05, 0, 0, 0, 1, 0, 0, 0, 1};
             using Setter = HRESULT (STDMETHODCALLTYPE Api::*)(double);
             const Setter puts[] = {&Api::put_RedToRed,   &Api::put_RedToGreen,   &Api::put_RedToBlue,
                                    &Api::put_GreenToRed, &Api::put_GreenToGreen, &Api::put_GreenToBlue,
                                    &Api::put_BlueToRed,  &Api::put_BlueToGreen,  &Api::put_BlueToBlue};
             for (size_t i = 0; i < std::size(puts); ++i)
                 (object.*puts[i])(weights[i]);
         },
         Typing(IDC_BALANCE_RED_TO_RED, '0'),
         [balance](CMVBitmap& bitmap) { return bitmap.BalanceColors(balance[0], balance[1], balance[2]); }},
        {"Colored Gray", &Api::ShowColoredGrayDlg, COLOREDGRAY_SHOW_PREVIEW,
         [](Api& object) {
             object.put_RedFactor(300);
             object.put_GreenFactor(500);
             object.put_BlueFactor(200);
             object.put_RedGrayFactor(50);
             object.put_GreenGrayFactor(0);
             object.put_BlueGrayFactor(0);
         },
         Typing(IDC_GRAY_WEIGHT_RED_EDIT, '0'),
         [](CMVBitmap& bitmap) { return bitmap.ColoredGray(300, 500, 200, 500, 0, 0); }},
        {"Gray Scale", &Api::ShowGrayScaleDlg, GRAYSCALE_SHOW_PREVIEW,
         [](Api& object) {
             object.put_RedFactor(300);
             object.put_GreenFactor(500);
             object.put_BlueFactor(200);
         },
         Dragging(IDC_GRAY_SCALE_SLIDER, {0, 1000}, 300, 40),
         // Where the marker lands depends on the slider's width; the work does not depend on the weights.
         [](CMVBitmap& bitmap) { return bitmap.GrayScale(300, 500, 200); }},
        {"Remap Intensity", &Api::ShowRemapIntensityDlg, REMAPINTENSITY_SHOW_PREVIEW,
         [](Api& object) { object.put_Channel(static_cast<RasterChannelConstants>(IDB_CHANNEL_MASTER)); },
         Clicking(IDC_REMAP_INTENSITY_FLIP_UPSIDE_DOWN),
         [](CMVBitmap& bitmap) { return bitmap.RemapIntensity(Inverted(256).data(), 256, IDB_CHANNEL_MASTER); }},
        {"Remap Hue", &Api::ShowRemapHueDlg, REMAPHUE_SHOW_PREVIEW, [](Api&) {},
         Clicking(IDC_REMAP_HUE_FLIP_UPSIDE_DOWN),
         [](CMVBitmap& bitmap) {
             const std::vector<int> mask(256, 1);
             return bitmap.RemapHue(mask.data(), Inverted(256).data(), Identity(256).data(), Identity(256).data(), 256);
         }},
        {"Local Histo Equalize", &Api::ShowLocalHistoEqualizeDlg, LOCALHISTOEQUALIZE_SHOW_PREVIEW,
         [](Api& object) {
             object.put_RectangleWidth(20);
             object.put_RectangleHeight(20);
             object.put_XExtension(2);
             object.put_YExtension(2);
             object.put_SmoothSize(0);
             object.put_ColorSpace(kEqualizeRgb);
         },
         Choosing(IDC_EQUALIZE_SPACE, VK_DOWN, VK_UP),
         [](CMVBitmap& bitmap) { return bitmap.LocalHistoEqualize(20, 20, 2, 2, kEqualizeYuv, 0); }},
        {"Gamma Adjustment", &Api::ShowGammaAdjustmentDlg, GAMMAADJUSTMENT_SHOW_PREVIEW,
         [](Api& object) {
             object.put_EnableGammaAllChannels(VARIANT_FALSE);
             object.put_GammaRedValue(20);
             object.put_GammaGreenValue(100);
             object.put_GammaBlueValue(100);
         },
         Typing(IDC_GAMMA_RED, '0'), [](CMVBitmap& bitmap) { return bitmap.GammaAdjust(200, 100, 100); }},
        {"Intensity Detect", &Api::ShowIntensityDetectDlg, INTENSITYDETECT_SHOW_PREVIEW,
         [](Api& object) {
             object.put_Low(4);
             object.put_High(20);
             object.put_IntensityChannel(IDB_CHANNEL_MASTER);
             object.put_InColor(RGB(255, 255, 255));
             object.put_OutColor(RGB(0, 0, 128));
         },
         // Little of the picture lies at 20 or below, and the middle that the pane shows lies below 200.
         Typing(IDC_DETECT_HIGH_EDIT, '0'),
         [](CMVBitmap& bitmap) {
             return bitmap.IntensityDetect(4, 200, RGB(255, 255, 255), RGB(0, 0, 128), IDB_CHANNEL_MASTER);
         }},
        {"Color Resolution", &Api::ShowColorResDlg, COLORRES_SHOW_PREVIEW,
         [](Api& object) {
             object.put_BitsPerPixel(24);
             object.put_ClrResFlags(COLORRES_SHOW_8BIT | COLORRES_SHOW_24BIT | COLORRES_SHOW_DITHER_FLOYD |
                                    COLORRES_SHOW_PAL_OPTIMIZED);
         },
         Choosing(IDC_COLOR_RES_DEPTH, VK_UP, VK_DOWN),
         [](CMVBitmap& bitmap) {
             return bitmap.ColorRes(8, kDitherFloydSteinberg | kConvertOptimizedPalette, nullptr, 0);
         }},
        {"Halftone", &Api::ShowHalftoneDlg, HALFTONE_SHOW_PREVIEW,
         [](Api& object) {
             object.put_HalftoneType(HT_PRINT);
             object.put_Angle(400);
             object.put_Dimension(8);
         },
         Typing(IDC_HALFTONE_ANGLE_EDIT, '5'),
         [](CMVBitmap& bitmap) { return bitmap.Halftone(HT_PRINT, 4500, 8, nullptr); }},
        {"Window Level, 16-bit grey", &Api::ShowWindowLevelDlg, WINDOWLEVEL_SHOW_PREVIEW,
         [](Api& object) {
             object.put_LowBit(0);
             object.put_HighBit(15);
             object.put_WindowLevelFlags(kWindowLevelFlags);
             object.put_StartColor(RGB(0, 0, 0));
             object.put_EndColor(RGB(255, 255, 255));
             object.put_WindowLevelLow(kWindowLow);
             object.put_WindowLevelHigh(kWindowHigh);
         },
         // The centre goes from 30000 to 3000, below every level of the picture, which then is all white.
         Typing(IDC_LEVEL_CENTER, VK_BACK, '0'), [](CMVBitmap& bitmap) { return LevelWindow(bitmap, 3000); }, true,
         IDC_LEVEL_VIEWER},
    };
}

// The best figures of a row, in milliseconds; infinite until measured.
struct Figures
{
    static constexpr double kNone = std::numeric_limits<double>::infinity();

    explicit Figures(CSize size) : size(size) {}

    CSize size;
    double open = kNone;
    double change = kNone;
    double effect = kNone;
    std::set<std::string> faults;

    bool IsMiddling() const { return size == kMiddling; }

    double ChangeBar() const
    {
        const bool small = size.cx * size.cy <= kMiddling.cx * kMiddling.cy;
        return small && effect < kQuickEffect ? kQuickChange : effect + kChangeOverhead;
    }

    // How far past its bars the row is: 1 or less when within them.
    double Excess() const { return std::max(change / ChangeBar(), IsMiddling() ? open / kFirstPreview : 0.0); }
};

// An empty viewer is all face but for a line of text. Window Level's shows the picture before its first preview, which
// this cannot tell from the preview; its changes show that its previews come.
bool IsEmptyPane(const Picture& pane)
{
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    return std::ranges::count(pane.pixels, face) * 10 > std::ssize(pane.pixels) * 9;
}

// Opens the dialog, waits for its first preview, makes the change there and back, and cancels.
void TimeDialog(Host& host, const Case& row, Figures& figures)
{
    row.prepare(*host.Object());
    host->put_UIFlags(row.flags);
    const PaneWatch watch(GetCurrentThreadId(), row.pane);
    std::atomic<double> opened{0};
    const auto fault = [&](const std::string& what) { figures.faults.insert(what); };

    Drive(
        [&] {
            opened = Now();
            host.Show(row.show);
        },
        [&](Driver& dialog) {
            dialog.WaitForPreview();
            const PaneWatch::Shown first = watch.Current();
            if (IsEmptyPane(dialog.Capture(row.pane)))
                fault("the After pane shows no first preview");
            else
                figures.open = std::min(figures.open, first.since - opened);

            row.gesture.setUp(dialog);
            dialog.WaitForPreview();
            for (int change = 0; change < kChangesPerRound; ++change)
            {
                const PaneWatch::Shown before = watch.Current();
                const double start = Now();
                row.gesture.make(dialog, change % 2 == 0);
                dialog.WaitForPreview();
                const PaneWatch::Shown after = watch.Current();
                if (after.look == before.look || after.since < start)
                    fault("the change shows nothing in the After pane");
                else
                    figures.change = std::min(figures.change, after.since - start);
            }
            if (row.gesture.finish)
                row.gesture.finish(dialog);
            dialog.Cancel();
        });
}

void TimeEffect(const BitmapRecord& picture, const Case& row, Figures& figures)
{
    for (int run = 0; run < kEffectRuns; ++run)
    {
        CMVBitmap copy;
        if (!copy.Copy(&picture))
        {
            figures.faults.insert("the picture cannot be copied");
            return;
        }
        const double start = Now();
        const bool done = row.effect(copy);
        const double time = Now() - start;
        if (!done)
        {
            figures.faults.insert("the effect fails on its own");
            return;
        }
        figures.effect = std::min(figures.effect, time);
    }
}

std::string ThemeName()
{
    wchar_t file[MAX_PATH]{};
    if (!IsThemeActive() || FAILED(GetCurrentThemeName(file, MAX_PATH, nullptr, 0, nullptr, 0)))
        return {};
    const std::wstring_view path(file);
    const std::wstring_view name = path.substr(path.find_last_of(L"\\/") + 1);
    return {name.begin(), name.end()};
}

std::string Milliseconds(double value)
{
    if (value == Figures::kNone)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, value < 10 ? "%.1f" : "%.0f", value);
    return text;
}

// The dialogs whose names hold this word, in any case; all when it is empty.
std::string g_word;

bool IsChosen(const Case& row)
{
    std::string name = row.name;
    std::string word = g_word;
    for (std::string* text : {&name, &word})
        std::ranges::transform(*text, text->begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name.find(word) != std::string::npos;
}

TEST(PreviewLatency, KeepsUpWithTheUser)
{
    // A new prefix has a theme, and a user sees the controls that it draws; without one the figures would flatter.
    const std::string theme = ThemeName();
    ASSERT_FALSE(theme.empty()) << "Wine's prefix has no theme on";

    std::vector<Case> cases = Cases();
    std::erase_if(cases, [](const Case& row) { return !IsChosen(row); });
    if (cases.empty())
        GTEST_SKIP() << "no dialog's name holds \"" << g_word << '"';
    const CSize sizes[] = {{64, 64}, kMiddling, {4000, 3000}};
    std::printf("Preview latency under Wine with the theme %s: the best of %d tries, in ms\n", theme.c_str(),
                kRounds * kChangesPerRound);
    std::printf("%-26s %11s %7s %5s %7s %6s %7s\n", "dialog", "picture", "change", "bar", "effect", "open", "bar");

    Host color;
    Host gray;
    for (const CSize size : sizes)
    {
        color.Share(MakePicture(24, size));
        gray.Share(MakePicture(16, size, kOrderGray));
        std::vector<Figures> figures(cases.size(), Figures(size));
        const auto measure = [&](size_t i) {
            Host& host = cases[i].grayPicture ? gray : color;
            TimeDialog(host, cases[i], figures[i]);
            TimeEffect(host.Image(), cases[i], figures[i]);
        };
        for (int round = 0; round < kRounds; ++round)
        {
            for (size_t i = 0; i < cases.size(); ++i)
                measure(i);
        }
        // A busy spell may have covered all the tries of a row that is close to its bars. One that is far past them
        // is slow, and gets no more.
        for (int retry = 0; retry < kRetries; ++retry)
        {
            for (size_t i = 0; i < cases.size(); ++i)
            {
                if (figures[i].Excess() > 1 && figures[i].Excess() <= kRetryMargin)
                    measure(i);
            }
        }

        for (size_t i = 0; i < cases.size(); ++i)
        {
            const Figures& row = figures[i];
            const std::string picture = std::to_string(size.cx) + " x " + std::to_string(size.cy);
            std::printf(
                "%-26s %11s %7s %5s %7s %6s %7s%s\n", cases[i].name, picture.c_str(), Milliseconds(row.change).c_str(),
                Milliseconds(row.ChangeBar()).c_str(), Milliseconds(row.effect).c_str(), Milliseconds(row.open).c_str(),
                row.IsMiddling() ? Milliseconds(kFirstPreview).c_str() : "", row.Excess() > 1 ? "  misses" : "");
            std::fflush(stdout);
            for (const std::string& fault : row.faults)
                ADD_FAILURE() << cases[i].name << " on " << picture << ": " << fault;
            EXPECT_LE(row.change, row.ChangeBar()) << cases[i].name << " on " << picture << ": a change";
            if (row.IsMiddling())
            {
                EXPECT_LE(row.open, kFirstPreview) << cases[i].name << " on " << picture << ": the first preview";
            }
        }
    }
}

} // namespace

// preview_latency [word]: the dialogs whose names hold the word, or all of them. No watchdog here: the bench takes its
// time, and every wait of the driver has its own time-out.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        g_word = argv[1];
    return RUN_ALL_TESTS();
}
