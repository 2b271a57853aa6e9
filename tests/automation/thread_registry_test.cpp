#include "automation/launch/thread_registry.h"

#include "automation/launch/module_start.h"
#include "tests/support/deadline.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ThreadRegistry, KeepsOneValueAThreadAndReleasesEachOnce)
{
    static std::vector<DWORD> released;
    released.clear();
    const ThreadKey shared = CreateThreadKey([](DWORD value) { released.push_back(value); });
    const ThreadKey mine = CreateThreadKey(nullptr);
    EXPECT_FALSE(SetThreadValue(kNoThreadKey, 1));
    EXPECT_EQ(GetThreadValue(kNoThreadKey), 0u);

    SetThreadValue(mine, 5);
    SetThreadValue(shared, 10);
    SetThreadValue(shared, 11);
    std::thread([&] {
        EXPECT_EQ(GetThreadValue(shared), 0u);
        SetThreadValue(shared, 20);
    }).join();
    EXPECT_EQ(GetThreadValue(shared), 11u);

    ReleaseThreadData(false);
    EXPECT_EQ(released, std::vector<DWORD>{11});
    EXPECT_FALSE(SetThreadValue(mine, 1)) << "a key without values is gone";
    EXPECT_TRUE(SetThreadValue(shared, 12));

    ReleaseThreadData(true);
    EXPECT_EQ(released, (std::vector<DWORD>{11, 12, 20}));
    EXPECT_FALSE(SetThreadValue(shared, 1));
}

TEST(ThreadRegistry, AReleaseCallbackFindsItsValueGoneAndMayCallBackIn)
{
    // A callback that ran under the registry's lock would wait for itself here.
    const Deadline deadline(std::chrono::seconds(10), "A release callback that calls back in");
    static ThreadKey key;
    static std::vector<std::pair<DWORD, DWORD>> calls;
    key = CreateThreadKey([](DWORD value) { calls.emplace_back(value, GetThreadValue(key)); });
    SetThreadValue(key, 7);
    ReleaseThreadData(false);
    EXPECT_EQ(calls, (std::vector<std::pair<DWORD, DWORD>>{{7, 0}}));
}

TEST(ThreadRegistry, ModuleStartsAgainAfterItsLastUseWasReleased)
{
    for (int round = 0; round < 2; ++round)
    {
        // A second call that counted as a use would leave the count raised and the module with a freed key.
        EXPECT_TRUE(EnsureModuleInitialised());
        EXPECT_TRUE(EnsureModuleInitialised());
        std::thread([] { EXPECT_TRUE(EnsureModuleInitialised()); }).join();
        ReleaseThreadData(true);
    }
}
