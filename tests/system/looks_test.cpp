// What an eye and a keyboard would object to. tests/commands runs these on other displays too.

#include "platform/scoped.h"
#include "platform/ui/files.h"
#include "platform/ui/gdi.h"
#include "resources/framework_ids.h"
#include "tests/system/all_dialogs.h"

#include <set>

namespace {

// A snapshot of one child window. The rectangle is in the parent's coordinates, so it can be
// compared with the parent's client area and with its siblings.
struct Control
{
    HWND window;
    int id;
    std::wstring className;
    std::wstring text;
    DWORD style;
    CRect rect;

    bool IsButton(DWORD type) const { return className == WC_BUTTONW && (style & BS_TYPEMASK) == type; }
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so this takes the plain text styles and
    // leaves out icons, bitmaps and frames.
    bool IsLabel() const { return className == WC_STATICW && (style & SS_TYPEMASK) <= SS_RIGHT; }
    // An empty label only keeps a place, as a frame does, for a window that the dialog puts on it.
    bool IsFrame() const { return IsButton(BS_GROUPBOX) || (className == WC_STATICW && (!IsLabel() || text.empty())); }
    // A list may rightly be empty, as the palette editor's is at first.
    bool IsList() const { return className == WC_LISTBOXW || className == L"MVColorListClass"; }
    // An owner-drawn button may paint something other than its window text, so that text is not
    // measured.
    bool ShowsItsText() const
    {
        return !text.empty() && (IsLabel() || (className == WC_BUTTONW && !IsButton(BS_OWNERDRAW)));
    }
};

std::vector<Control> VisibleControls(HWND parent)
{
    std::vector<Control> controls;
    // This walks direct children only. The inner windows of a compound control, such as the edit
    // box of a combo box, are not listed on their own.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        const CWnd control(child);
        wchar_t name[64]{};
        GetClassNameW(child, name, std::size(name));
        if (control.IsShown())
            controls.push_back(
                {child, control.Id(), name, control.GetText(), control.GetStyle(), control.RectInParent()});
    }
    return controls;
}

bool TextFits(const Control& control)
{
    const CClientDC dc(control.window);
    const auto font = dc.Select(CWnd(control.window).GetFont());
    // Width that the text cannot use: none in a label, the check mark and a gap in a check box, 6
    // pixels in any other button. A push button 75 wide leaves 69.
    const int taken = control.IsLabel()                   ? 0
                      : control.IsButton(BS_AUTOCHECKBOX) ? GetSystemMetrics(SM_CXMENUCHECK) + 4
                                                          : 6;
    const int room = control.rect.Width() - taken;
    CRect needed(0, 0, room, 0);
    // DT_CALCRECT only measures. A label wraps, so text that is too long shows up as height: two
    // lines of 13 pixels need 26, which a label 25 high still passes by the one pixel of
    // tolerance. A single line grows in width instead. The ampersand of a mnemonic is not counted,
    // as it is not drawn.
    DrawTextW(dc, control.text.c_str(), -1, &needed, DT_CALCRECT | (control.IsLabel() ? DT_WORDBREAK : DT_SINGLELINE));
    return needed.Width() <= room && needed.Height() <= control.rect.Height() + 1;
}

void ExpectTidy(const CWnd& dialog)
{
    const std::vector<Control> controls = VisibleControls(dialog);
    std::set<wchar_t> mnemonics;
    for (const Control& control : controls)
    {
        SCOPED_TRACE(control.id);
        // The union equals the client area only if the control lies wholly inside. In a client
        // area 300 wide, a control that ends at 305 makes the union 305 wide.
        EXPECT_EQ(control.rect.Union(dialog.ClientRect()), dialog.ClientRect()) << "is cut off";
        for (const Control& other : controls)
        {
            const CRect shared = control.rect.Intersection(other.rect);
            const bool overlaps = shared.Width() > 1 && shared.Height() > 1;
            // Comparing addresses within the one vector reports each pair once and never a control
            // with itself. A shared strip one pixel wide is let through, and frames are left out
            // because they surround other controls.
            EXPECT_FALSE(overlaps && &other > &control && !control.IsFrame() && !other.IsFrame())
                << "overlaps " << other.id;
        }
        EXPECT_FALSE(control.IsButton(BS_PUSHBUTTON) && control.text.empty()) << "is blank";
        if (!control.ShowsItsText())
            continue;
        EXPECT_TRUE(TextFits(control)) << control.text;
        if (const size_t mark = control.text.find(L'&'); mark != control.text.npos)
        {
            // The insertion fails if the letter is already taken. Case is folded first, so "&Red"
            // and "G&reen" clash.
            EXPECT_TRUE(mnemonics.insert(towlower(control.text[mark + 1])).second)
                << control.text << " shares its mnemonic";
        }
    }
}

void ExpectTabReachesEverything(const Driver& dialog)
{
    std::set<HWND> missed;
    for (const Control& control : VisibleControls(dialog.Window()))
    {
        if ((control.style & WS_TABSTOP) && !(control.style & WS_DISABLED))
            missed.insert(control.window);
    }
    const HWND start = dialog.Focus();
    EXPECT_TRUE(IsWindowVisible(start) && IsWindowEnabled(start)) << "the focus starts nowhere";
    int presses = 0;
    // The first press comes before the comparison, as the focus is still at the start then. The
    // start itself is struck off when the round comes back to it, and 50 presses end a round that
    // never does.
    do
    {
        dialog.Press(VK_TAB);
        const HWND focus = dialog.Focus();
        // Focus on an inner window counts for the control that contains it.
        std::erase_if(missed, [&](HWND control) { return control == focus || IsChild(control, focus); });
    } while (dialog.Focus() != start && ++presses < 50);
    for (const HWND control : missed)
        ADD_FAILURE() << "Tab does not reach " << GetDlgCtrlID(control);
}

// Every large control but a frame or a list shows something: a picture, a curve, colours or text.
void ExpectPainted(const Driver& dialog)
{
    constexpr int kLarge = 100;
    for (const Control& control : VisibleControls(dialog.Window()))
    {
        if (control.IsButton(BS_GROUPBOX) || control.IsList() || control.rect.Width() < kLarge ||
            control.rect.Height() < kLarge)
            continue;
        const Picture picture = dialog.Capture(control.id);
        // A set keeps each pixel value once, so a size of 1 means a single flat colour.
        EXPECT_GT(std::set(picture.pixels.begin(), picture.pixels.end()).size(), 1u) << control.id << " is blank";
    }
}

void LookAt(Host& host, const DialogCase& subject, const std::string& variant)
{
    const CClientDC screen(nullptr);
    const std::string display =
        std::to_string(GetDeviceCaps(screen, LOGPIXELSX)) + (screen.IsPaletteDevice() ? "-palette" : "");
    EXPECT_EQ(Drive(host, subject.show,
                    [&](Driver& dialog) {
                        // A dialog that shows no status bar has no preview state to wait for.
                        if (dialog.Window().Item(IDC_STATUS_BAR).IsShown())
                            dialog.WaitForPreview();
                        // The picture is taken before the Tab presses further down, which move the
                        // focus.
                        dialog.Screenshot(std::string(subject.name) + '-' + variant + '-' + display);
                        dialog.OnUiThread([&] { ExpectTidy(dialog.Window()); });
                        ExpectPainted(dialog);
                        ExpectTabReachesEverything(dialog);
                        dialog.Press(VK_ESCAPE);
                        dialog.WaitUntilClosed();
                    }),
              0);
    // Cancelling is no error: the call itself gives 0 and only the status tells that Escape closed
    // the dialog.
    EXPECT_EQ(host.Status(), kDlgCancel);
}

// Makes the thread's windows those of version 6 of the common controls, as a host's manifest does.
class CommonControls6
{
public:
    CommonControls6()
    {
        constexpr std::string_view kManifest =
            R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
            <dependency><dependentAssembly>
            <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
            </dependentAssembly></dependency></assembly>)";
        ACTCTXW source{};
        source.cbSize = sizeof(source);
        source.lpSource = L"controls6.manifest";
        // `CreateActCtxW` reads the manifest from a file, so it is written to the current folder
        // first.
        WriteWholeFile(source.lpSource, std::vector<std::uint8_t>(kManifest.begin(), kManifest.end()));
        m_context = CreateActCtxW(&source);
        EXPECT_TRUE(ActivateActCtx(m_context, &m_cookie));
        // Version 6 exports TaskDialog and version 5 does not, so finding it proves that the
        // context is in force.
        EXPECT_TRUE(GetProcAddress(LoadLibraryW(L"comctl32.dll"), "TaskDialog"));
    }

    ~CommonControls6()
    {
        // The context must leave the thread's activation stack before its handle is released.
        DeactivateActCtx(0, m_cookie);
        ReleaseActCtx(m_context);
    }

private:
    HANDLE m_context;
    ULONG_PTR m_cookie = 0;
};

TEST_P(EveryDialog, LooksRightWithAllFlags)
{
    LookAt(host, subject, "all");
}

TEST_P(EveryDialog, LooksRightWithNoFlagsAndNoHelp)
{
    host->put_UIFlags(0);
    host->put_ShowHelpButton(VARIANT_FALSE);
    // Takes away the items that `Prepare` added, so that the dialog is also seen with none.
    host->put_ItemsCount(0);
    LookAt(host, subject, "none");
}

TEST_P(EveryDialog, WorksTheSameWithVersion6OfTheCommonControls)
{
    // The reference run comes before version 6 is activated. `Prepare` then shares a fresh
    // picture, as the effect would otherwise be applied to its own result. `LookAt` cancels, so
    // the last run starts from that same picture.
    ASSERT_EQ(ShowAndClose(host, subject.show, IDOK), 0);
    const auto processed = Bytes(host.Image());

    const CommonControls6 version6;
    Prepare(host, subject);
    host->put_ShowHelpButton(VARIANT_FALSE);
    LookAt(host, subject, "version6");
    EXPECT_EQ(ShowAndClose(host, subject.show, IDOK), 0);
    EXPECT_EQ(Bytes(host.Image()), processed);
}

} // namespace
