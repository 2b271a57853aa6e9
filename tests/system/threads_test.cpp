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

// The two servers in the registry as regsvr32 leaves them, for as long as this lives. A host that creates objects
// through the registry has COM load the DLLs into each apartment and ask them at the apartment's end whether they
// may unload.
class RegisteredServers
{
public:
    RegisteredServers()
    {
        Register(__uuidof(MEROCompanion), L"mvcompanion.dll");
        Register(__uuidof(MERORasterDlgClr), L"mvrasterdlgclr.dll");
    }
    RegisteredServers(const RegisteredServers&) = delete;
    RegisteredServers& operator=(const RegisteredServers&) = delete;
    ~RegisteredServers()
    {
        for (const std::wstring& key : m_created)
            RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    }

private:
    void Register(REFCLSID clsid, const wchar_t* dll)
    {
        wchar_t name[40]{};
        StringFromGUID2(clsid, name, std::size(name));
        wchar_t path[MAX_PATH]{};
        GetModuleFileNameW(LoadLibraryW(dll), path, MAX_PATH);
        const std::wstring_view apartment = L"Apartment";

        const std::wstring classKey = std::wstring(L"CLSID\\") + name;
        const std::wstring serverKey = classKey + L"\\InprocServer32";
        DWORD classDisposition = 0;
        DWORD serverDisposition = 0;
        RegCloseKey(CreateKey(classKey, classDisposition));
        const HKEY server = CreateKey(serverKey, serverDisposition);
        ASSERT_TRUE(server);
        RegSetValueExW(server, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                       static_cast<DWORD>((wcslen(path) + 1) * sizeof(wchar_t)));
        RegSetValueExW(server, L"ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(apartment.data()),
                       static_cast<DWORD>((apartment.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(server);
        // Only what this made goes again.
        if (classDisposition == REG_CREATED_NEW_KEY)
            m_created.push_back(classKey);
        else if (serverDisposition == REG_CREATED_NEW_KEY)
            m_created.push_back(serverKey);
    }

    static HKEY CreateKey(const std::wstring& name, DWORD& disposition)
    {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, &disposition);
        return key;
    }

    std::vector<std::wstring> m_created;
};

// What the threads of a host make, each in an apartment that it never ends, as thread pools do.
struct LeftApartments
{
    const char* name;
    bool companion;
    bool dialogs;
};

class ThreadsThatEndWithoutUninitialising : public testing::TestWithParam<LeftApartments>
{
};

bool UseTheCompanion()
{
    ComPtr<IMEROCompanion> companion;
    return SUCCEEDED(CoCreateInstance(__uuidof(MEROCompanion), nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(companion.Put()))) &&
           CallByName(*companion.Get(), L"InitDialogs", DISPATCH_METHOD) == S_OK;
}

bool UseTheDialogObject()
{
    ComPtr<IMERORasterDlgClr> object;
    short result = 0;
    return SUCCEEDED(CoCreateInstance(__uuidof(MERORasterDlgClr), nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(object.Put()))) &&
           CallByName(*object.Get(), L"UIFlags", DISPATCH_PROPERTYPUT, BRIGHTNESS_AUTOPROCESS) == S_OK &&
           FAILED(object->ShowBrightnessDlg(0, &result)) && result == 20000 - kErrorNoBitmap;
}

// A thread's part: the objects through the registry, calls that read their type descriptions and open no window,
// and out with the apartment still there. COM then cleans the apartment up at the thread's detach, under the loader
// lock, and asks each DLL there whether it may unload. True when every call answered as it should.
bool UseTheModuleAndLeave(const LeftApartments& use)
{
    return SUCCEEDED(CoInitialize(nullptr)) && (!use.companion || UseTheCompanion()) &&
           (!use.dialogs || UseTheDialogObject());
}

// While one thread is reading a type description for the first time, and so may wait for the loader lock inside
// the DLL, another ends and COM asks that DLL at its detach whether it may unload. Neither may wait for the other.
TEST_P(ThreadsThatEndWithoutUninitialising, NeitherHangNorCrash)
{
    constexpr int kRounds = 400;
    constexpr int kThreads = 8;
    const LeftApartments& use = GetParam();
    const RegisteredServers servers;
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const bool kernelWasUp = IsDlgKernelInitialized() == kSuccess;
    ASSERT_EQ(InitDlgKernel(kInitAllColorSpaces), kSuccess);
    {
        // This apartment loads both DLLs for the whole run, so that COM keeps its record of each: when the last
        // apartment lets a DLL go while another thread looks it up, Wine's COM uses the record after freeing it.
        // It keeps no object, so each DLL's count falls to 0 again and again, and its type descriptions go with it
        // and are read again by the next thread.
        for (const CLSID& clsid : {__uuidof(MEROCompanion), __uuidof(MERORasterDlgClr)})
        {
            ComPtr<IClassFactory> factory;
            ASSERT_EQ(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(factory.Put())), S_OK);
        }

        std::atomic<int> ended = 0;
        std::atomic<int> answered = 0;
        {
            const ProgressDeadline deadline(std::chrono::seconds(20),
                                            std::string("Threads that leave their apartments, ") + use.name, ended,
                                            kRounds * kThreads);
            for (int round = 0; round < kRounds; ++round)
            {
                std::vector<std::jthread> threads;
                for (int thread = 0; thread < kThreads; ++thread)
                    threads.emplace_back([&] {
                        answered += UseTheModuleAndLeave(use);
                        ++ended;
                    });
            }
        }
        EXPECT_EQ(answered, kRounds * kThreads);
    }
    if (!kernelWasUp)
        FreeDlgKernel();
    CoUninitialize();
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadsThatEndWithoutUninitialising,
                         testing::Values(LeftApartments{"BothObjects", true, true},
                                         LeftApartments{"TheCompanionAlone", true, false},
                                         LeftApartments{"TheDialogObjectAlone", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
