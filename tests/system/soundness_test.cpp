/*
 * Stresses each dialog with repeated use, refused allocations, extreme property values and many
 * image formats, and checks the short result, the host's status and the image bytes afterwards.
 * `WatchedHeap` reroutes the C heap imports of chosen DLLs for as long as it lives, and its
 * counters are static, so only one may exist at a time. The tests rely on `Prepare` to put the
 * same starting state back before a run.
 */
#include "tests/support/import_patch.h"
#include "tests/system/all_dialogs.h"

#include <cmath>
#include <list>

namespace {

// Turns a toolkit code into the short that a dialog method returns: 0 - 5 becomes 20005. Success
// is not mapped this way, as methods return plain 0 for it.
constexpr short ResultOf(int code)
{
    return static_cast<short>(20000 - code);
}

// Stands between some DLLs and the C heap: counts their blocks, and can refuse one allocation.
class WatchedHeap
{
public:
    explicit WatchedHeap(std::initializer_list<const wchar_t*> dlls)
    {
        // The replacement functions are plain functions without an object, hence static counters,
        // which each new watcher starts afresh.
        s_live = s_requests = s_refused = 0;
        for (const wchar_t* dll : dlls)
        {
            m_patches.emplace_back(dll, L"msvcrt.dll", "malloc", reinterpret_cast<void*>(&Malloc));
            m_patches.emplace_back(dll, L"msvcrt.dll", "calloc", reinterpret_cast<void*>(&Calloc));
            m_patches.emplace_back(dll, L"msvcrt.dll", "free", reinterpret_cast<void*>(&Free));
        }
    }

    // Counts from 1.
    void Refuse(int request) { s_refused = request; }
    int Requests() const { return s_requests; }
    int LiveBlocks() const { return s_live; }

private:
    // Both kinds of allocation pass through one place, so they share one numbering. Blocks from
    // malloc come out zeroed as a result.
    static void* Malloc(size_t size) { return Calloc(1, size); }

    static void* Calloc(size_t count, size_t size)
    {
        // The request is counted even if refused. After `Refuse(3)` the first two succeed, the
        // third gives null and the fourth succeeds again. The initial 0 refuses nothing, as
        // counting starts at 1.
        void* block = ++s_requests == s_refused ? nullptr : calloc(count, size);
        s_live += block != nullptr;
        return block;
    }

    static void Free(void* block)
    {
        s_live -= block != nullptr;
        free(block);
    }

    static inline int s_live;
    static inline int s_requests;
    static inline int s_refused;
    std::list<ImportPatch> m_patches;
};

int CountGdiObjects()
{
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<int>(counted);
    // Wine does not count, but its handles are small numbers.
    int count = 0;
    for (UINT_PTR handle = 32; handle < 4096; ++handle)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return count;
}

int CountWindows()
{
    int count = 0;
    // The incremented count doubles as the return value: it is not zero, so the enumeration goes
    // on.
    const auto add = [](HWND, LPARAM total) WINAPI -> BOOL { return ++*reinterpret_cast<int*>(total); };
    EnumThreadWindows(GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Puts the value into every plain property that holds a number for a dialog, as far as its type goes.
void PutEverywhere(const Host& host, double value)
{
    constexpr DISPID kFirst = 9;
    constexpr DISPID kLast = 104;
    constexpr DISPID kItemsCount = 57;
    for (DISPID id = kFirst; id <= kLast; ++id)
    {
        // Tries the widest range first and stops at the first value accepted. If a property
        // refuses 1e300 and 2147483647, it gets 32767; for -1e300 the last try is -32768. An id
        // that takes no number fails all three tries and is left alone.
        for (const double limit : {HUGE_VAL, 2147483647.0, 32767.0})
        {
            VARIANT argument{};
            argument.vt = VT_R8;
            argument.dblVal = std::clamp(value, -limit - 1, limit);
            // A property put must name its one argument with this id, or `Invoke` refuses it.
            DISPID put = DISPID_PROPERTYPUT;
            DISPPARAMS call{&argument, &put, 1, 1};
            if (id == kItemsCount ||
                SUCCEEDED(host->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &call, nullptr, nullptr, nullptr)))
                break;
        }
    }
}

TEST_P(EveryDialog, OpeningItAgainAndAgainLeaksNothing)
{
    const auto useTwice = [&] {
        for (const int button : {IDCANCEL, IDOK})
        {
            Prepare(host, subject);
            EXPECT_EQ(ShowAndClose(host, subject.show, button), 0);
        }
        EXPECT_EQ(host.Status(), subject.okStatus);
    };

    // The first rounds fill Windows' caches.
    useTwice();
    useTwice();
    const int gdiObjects = CountGdiObjects();
    const int windows = CountWindows();
    // Watching starts after the warm-up rounds. A block allocated earlier but freed under watch
    // would pull the count below zero.
    const WatchedHeap heap{L"mvcore.dll", L"mvproc.dll", L"mvuikern.dll", L"mvrasterdlgclr.dll"};
    useTwice();
    useTwice();
    // Shows that the patches took hold; without requests, zero live blocks would prove nothing.
    EXPECT_GT(heap.Requests(), 0);
    EXPECT_EQ(heap.LiveBlocks(), 0);
    // Windows' caches may let objects go meanwhile, so fewer is fine here, while the windows must
    // match exactly.
    EXPECT_LE(CountGdiObjects(), gdiObjects);
    EXPECT_EQ(CountWindows(), windows);
}

TEST_P(EveryDialog, AFailedAllocationEndsInSuccessOrLeavesTheImageAlone)
{
    const auto before = Bytes(host.Image());
    ASSERT_EQ(ShowAndClose(host, subject.show, IDOK), 0);
    const auto processed = Bytes(host.Image());

    for (int request = 1, requests = 1; request <= requests; ++request)
    {
        SCOPED_TRACE(request);
        Prepare(host, subject);
        short result;
        {
            // The inner block ends the watch before the image is compared below.
            WatchedHeap heap{L"mvcore.dll", L"mvproc.dll"};
            heap.Refuse(request);
            result = ShowAndClose(host, subject.show, IDOK);
            requests = heap.Requests();
        }
        EXPECT_TRUE(result == 0 || result >= ResultOf(kGeneralFailure)) << result;
        // A result of 0 alone does not mean that the effect was applied. `ShowAndClose` cancels
        // when OK is disabled, and then the image must be unchanged.
        EXPECT_EQ(Bytes(host.Image()), result == 0 && host.Status() == subject.okStatus ? processed : before) << result;
    }
}

TEST_P(EveryDialog, ExtremeValuesGiveTheDialogOrInvalidParameter)
{
    for (const double value : {-1e300, -1.0, 0.0, 1e300})
    {
        SCOPED_TRACE(value);
        Prepare(host, subject);
        const auto before = Bytes(host.Image());
        // This also overwrites what `Prepare` set, so `Prepare` runs anew for each value.
        PutEverywhere(host, value);
        const short result = ShowAndClose(host, subject.show, IDOK);
        if (result != 0)
        {
            EXPECT_EQ(result, ResultOf(kErrorInvalidParameter));
            EXPECT_EQ(Bytes(host.Image()), before);
        }
    }
}

TEST_P(EveryDialog, TakesEveryImageItCanAndRefusesTheOthers)
{
    if (subject.image == ImageNeed::None)
    {
        host->put_Bitmap(0);
        EXPECT_EQ(ShowAndClose(host, subject.show, IDOK), 0);
        return;
    }

    const bool deepGrayOnly = subject.image == ImageNeed::DeepGray;
    const auto expect = [&](int code) {
        EXPECT_EQ(ShowAndClose(host, subject.show, IDOK), code == kSuccess ? 0 : ResultOf(code));
    };
    for (const int bits : {1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 48, 64})
    {
        SCOPED_TRACE(bits);
        Prepare(host, subject);
        host.Share(MakePicture(bits, {9, 7}));
        // A dialog for any image takes every depth. One for deep gray takes 12 bits, calls 16 bits
        // in colour an invalid parameter and refuses the rest for their depth.
        expect(!deepGrayOnly || bits == 12 ? kSuccess : bits == 16 ? kErrorInvalidParameter : kErrorBitsPerPixel);
    }

    Prepare(host, subject);
    host.Share(MakePicture(16, {1, 1}, kOrderGray));
    expect(kSuccess);

    host.Share(MakePicture(16, {9, 7}, kOrderGray));
    SetBitmapGrayLevels(&host.Image(), 0, 15, TRUE);
    expect(deepGrayOnly ? kSuccess : kErrorSignedData);

    host->put_Bitmap(0);
    expect(deepGrayOnly ? kErrorBitsPerPixel : kErrorNoBitmap);
    // With all flags a missing bitmap is refused; with none, the dialogs for any image open
    // without one.
    host->put_UIFlags(0);
    expect(deepGrayOnly ? kErrorBitsPerPixel : kSuccess);
}

} // namespace
