#include "platform/unique_handle.h"
#include "toolkit/include/type_library.h"

#include <gtest/gtest.h>
#include <mvcompanion.h>

#include <atomic>
#include <thread>

namespace {

using Event = UniqueHandle<HANDLE, CloseHandle>;

Event NewEvent()
{
    return Event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

std::wstring CompanionPath()
{
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(LoadLibraryW(L"mvcompanion.dll"), path, MAX_PATH);
    return path;
}

// COM asks a DLL whether it may unload at a thread's end, under the loader lock. A thread that reads the library
// for the first time meanwhile holds the descriptions' lock and may be waiting for the loader lock, to find the file
// or to load it: the question must be answered without waiting for that thread, and the answer is "not now".
TEST(TypeDescriptions, TheReleaseAnswersAtOnceWhileAnotherThreadReadsTheLibrary)
{
    TypeDescriptions descriptions;
    const Event inPath = NewEvent();
    const Event goOn = NewEvent();
    std::atomic<int> pathCalls = 0;
    const auto path = [&] {
        ++pathCalls;
        SetEvent(inPath);
        WaitForSingleObject(goOn, INFINITE);
        return CompanionPath();
    };

    std::atomic<HRESULT> read = E_FAIL;
    std::jthread reading([&] {
        ITypeInfo* info = nullptr;
        read = descriptions.Get(path, __uuidof(IMEROCompanion), &info);
        if (info)
            info->Release();
    });
    const bool entered = WaitForSingleObject(inPath, 10000) == WAIT_OBJECT_0;

    const Event answered = NewEvent();
    std::atomic<bool> released = true;
    std::jthread asking([&] {
        released = descriptions.ReleaseIf([] { return true; });
        SetEvent(answered);
    });
    const bool atOnce = WaitForSingleObject(answered, 5000) == WAIT_OBJECT_0;
    SetEvent(goOn);
    reading.join();
    asking.join();
    ASSERT_TRUE(entered);
    EXPECT_TRUE(atOnce) << "the release waited for the thread that reads the library";
    EXPECT_FALSE(released);
    EXPECT_EQ(read, S_OK);

    // Once nobody reads, it lets the library go, and the next reader loads it again.
    EXPECT_TRUE(descriptions.ReleaseIf([] { return true; }));
    ITypeInfo* info = nullptr;
    ASSERT_EQ(descriptions.Get(path, __uuidof(IMEROCompanion), &info), S_OK);
    info->Release();
    EXPECT_EQ(pathCalls, 2);
    descriptions.ReleaseAtUnload();
}

} // namespace
