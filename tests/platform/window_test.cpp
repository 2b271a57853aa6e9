/*
 * Checks how a CWnd attaches to a window that already has its own procedure, and how it lets go. A
 * message passes from the newest subclass through Listener to CountingProc, and the counters and
 * the answer 7 show how far it came. The counters are global because the procedures are plain
 * callbacks, so SetUp clears them for each test.
 */
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr UINT kPing = WM_APP + 1;
constexpr wchar_t kClassName[] = L"MVWindowTestClass";

// What reached each procedure, by message.
std::map<UINT, int> g_byClass;
std::map<UINT, int> g_byLaterSubclass;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_byClass[message];
    // DefWindowProcW would answer 0, so a 7 proves that the ping came this far.
    return message == kPing ? 7 : DefWindowProcW(window, message, wParam, lParam);
}

// Another subclass, put on the window after ours, as a tooltip or an up-down control puts one on its buddy.
LRESULT CALLBACK LaterSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    ++g_byLaterSubclass[message];
    return DefSubclassProc(window, message, wParam, lParam);
}

class Listener : public CWnd
{
public:
    explicit Listener(bool attaches = true) : m_attaches(attaches) {}

    int pings = 0;
    LRESULT answer = 0;

private:
    // A false here makes SubclassWindow fail, and the window must then be as it was.
    bool OnAttach() override { return m_attaches; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kPing)
            return CWnd::WindowProc(message, wParam, lParam);
        ++pings;
        // Default hands the message to the next procedure; its result is kept so that a test can
        // compare it with what the sender got.
        return answer = Default();
    }

    bool m_attaches;
};

class Subclassing : public testing::Test
{
protected:
    void SetUp() override
    {
        g_byClass.clear();
        g_byLaterSubclass.clear();
        const WNDCLASSW windowClass{0,       CountingProc, 0,       0,       GetModuleHandleW(nullptr),
                                    nullptr, nullptr,      nullptr, nullptr, kClassName};
        // Fails from the second test on, as the class is registered already; the window's creation
        // is what gets checked.
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(window);
    }

    void TearDown() override
    {
        // Some tests destroy the window themselves, and it is null if SetUp failed.
        if (IsWindow(window))
            DestroyWindow(window);
    }

    HWND window = nullptr;
};

} // namespace

TEST_F(Subclassing, TheObjectHearsFirstAndHandsOnToTheWindowsOwnProcedure)
{
    Listener listener;
    ASSERT_TRUE(listener.SubclassWindow(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), &listener);

    EXPECT_EQ(SendMessageW(window, kPing, 0, 0), 7);
    EXPECT_EQ(listener.pings, 1);
    EXPECT_EQ(listener.answer, 7);
    EXPECT_EQ(g_byClass[kPing], 1);

    // Destroyed from outside, the window leaves the object with nothing.
    DestroyWindow(window);
    EXPECT_EQ(g_byClass[WM_NCDESTROY], 1);
    EXPECT_EQ(listener.Handle(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
}

TEST_F(Subclassing, AWindowThatCouldNotBeSetUpKeepsItsOwnProcedure)
{
    Listener refusing(false);
    EXPECT_FALSE(refusing.SubclassWindow(window));
    // Reading the procedure directly shows that nothing is left in between, which the ping alone
    // would not.
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(CountingProc));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    EXPECT_EQ(SendMessageW(window, kPing, 0, 0), 7);
    EXPECT_EQ(refusing.pings, 0);
}

TEST_F(Subclassing, ASubclassPutOnAfterOursKeepsItsMessagesWhenOurObjectGoes)
{
    {
        Listener listener;
        ASSERT_TRUE(listener.SubclassWindow(window));
        ASSERT_TRUE(SetWindowSubclass(window, LaterSubclassProc, 1, 0));
        EXPECT_EQ(SendMessageW(window, kPing, 0, 0), 7);
        EXPECT_EQ(listener.pings, 1);
        EXPECT_EQ(g_byLaterSubclass[kPing], 1);
    } // Our object lets go of the window and destroys it.

    EXPECT_FALSE(IsWindow(window));
    // Writing the old procedure back over the window would have cut this subclass off, and it
    // would have missed the window's last message.
    EXPECT_EQ(g_byLaterSubclass[WM_NCDESTROY], 1);
    EXPECT_EQ(g_byClass[WM_NCDESTROY], 1);
    EXPECT_EQ(g_byClass[kPing], 1);
}
