#include "tests/support/deadline.h"
#include "tests/support/host.h"

#include <mvcompanion.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// All that one thread of a host does: its own apartment, a companion and an object, calls that open no window (a
// Show call without an image answers before it makes one), and out. True when every call answered as it should.
bool UseTheModuleOnce()
{
    if (FAILED(CoInitialize(nullptr)))
        return false;
    bool answered = false;
    {
        // So that the object finds its companion without the registry.
        const CLSID& companionClass = __uuidof(MEROCompanion);
        const auto companionFactory = LoadClassFactory(L"mvcompanion.dll", companionClass);
        DWORD cookie = 0;
        CoRegisterClassObject(companionClass, companionFactory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                              &cookie);

        ComPtr<IMEROCompanion> companion;
        ComPtr<IMERORasterDlgClr> object;
        short result = 0;
        answered = SUCCEEDED(companionFactory->CreateInstance(nullptr, IID_PPV_ARGS(companion.Put()))) &&
                   CallByName(*companion.Get(), L"InitDialogs", DISPATCH_METHOD) == S_OK &&
                   SUCCEEDED(LoadClassFactory(L"mvrasterdlgclr.dll", __uuidof(MERORasterDlgClr))
                                 ->CreateInstance(nullptr, IID_PPV_ARGS(object.Put()))) &&
                   CallByName(*object.Get(), L"UIFlags", DISPATCH_PROPERTYPUT, BRIGHTNESS_AUTOPROCESS) == S_OK &&
                   FAILED(object->ShowBrightnessDlg(0, &result)) && result == 20000 - kErrorNoBitmap;
        CoRevokeClassObject(cookie);
    }
    CoUninitialize();
    return answered;
}

// In each round some threads make their first call, which marks them and may start the framework, while others end
// and have their marks released at their detach; all of them make and release objects that read their type
// descriptions at the same time.
TEST(Threads, HostThreadsThatStartUseAndEndAllAtOnceNeitherHangNorCrash)
{
    constexpr int kRounds = 150;
    constexpr int kThreads = 16;
    const bool kernelWasUp = IsDlgKernelInitialized() == kSuccess;
    std::atomic<int> answered = 0;
    {
        const Deadline deadline(std::chrono::seconds(60), "Threads of a host");
        for (int round = 0; round < kRounds; ++round)
        {
            std::vector<std::jthread> threads;
            for (int thread = 0; thread < kThreads; ++thread)
                threads.emplace_back([&] { answered += UseTheModuleOnce(); });
        }
    }
    EXPECT_EQ(answered, kRounds * kThreads);
    if (!kernelWasUp)
        FreeDlgKernel();
}

} // namespace
