#include "tests/support/deadline.h"
#include "tests/support/held_preview.h"
#include "tests/system/all_dialogs.h"

#include <mvcompanion.h>

#include <set>
#include <thread>

namespace {

constexpr wchar_t kProduct[] = L"mvrasterdlgclr.dll";

// The classes of the dialog's controls that the module has registered.
void CollectClasses(HWND dialog, std::set<std::wstring>& names)
{
    const auto add = [](HWND control, LPARAM set) WINAPI -> BOOL {
        wchar_t name[64]{};
        GetClassNameW(control, name, std::size(name));
        if (reinterpret_cast<HMODULE>(GetClassLongPtrW(control, GCLP_HMODULE)) == GetModuleHandleW(kProduct))
            reinterpret_cast<std::set<std::wstring>*>(set)->insert(name);
        return TRUE;
    };
    EnumChildWindows(dialog, add, reinterpret_cast<LPARAM>(&names));
}

TEST(Hosting, TheDllUnloadsCleanlyAndLoadsAgain)
{
    for (int round = 0; round < 2; ++round)
    {
        std::set<std::wstring> classes;
        const auto canUnload = reinterpret_cast<LPFNCANUNLOADNOW>(FindExport(kProduct, "DllCanUnloadNow"));
        for (const DialogCase& subject : AllDialogCases())
        {
            Host host;
            Prepare(host, subject);
            EXPECT_EQ(Drive(host, subject.show, [&](Driver& dialog) { CollectClasses(dialog.Window(), classes); }), 0)
                << subject.name;
            EXPECT_EQ(canUnload(), S_FALSE);
        }
        ASSERT_EQ(canUnload(), S_OK);

        const HMODULE module = GetModuleHandleW(kProduct);
        while (GetModuleHandleW(kProduct))
            ASSERT_TRUE(FreeLibrary(module));

        std::erase_if(classes, [](const std::wstring& name) {
            WNDCLASSW system;
            return GetClassInfoW(nullptr, name.c_str(), &system);
        });
        EXPECT_FALSE(classes.empty());
        for (const std::wstring& name : classes)
        {
            WNDCLASSW left;
            EXPECT_FALSE(GetClassInfoW(module, name.c_str(), &left)) << name;
        }
    }
}

// Each DLL lets its type descriptions go when it may unload, and must read them again for the next object.
TEST(Hosting, ObjectsAnswerByNameAgainAfterTheirDllMayHaveUnloaded)
{
    struct Server
    {
        const wchar_t* dll;
        CLSID clsid;
        const wchar_t* property;
    };
    const Server servers[] = {{kProduct, __uuidof(MERORasterDlgClr), L"UIFlags"},
                              {L"mvcompanion.dll", __uuidof(MEROCompanion), L"Width"}};

    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // So that the object finds its companion without the registry. This keeps the companion's DLL in use.
    const CLSID& companion = __uuidof(MEROCompanion);
    DWORD cookie = 0;
    CoRegisterClassObject(companion, LoadClassFactory(L"mvcompanion.dll", companion).Get(), CLSCTX_INPROC_SERVER,
                          REGCLS_MULTIPLEUSE, &cookie);
    for (const Server& server : servers)
    {
        if (server.clsid == companion)
            CoRevokeClassObject(cookie);
        const auto canUnload = reinterpret_cast<LPFNCANUNLOADNOW>(FindExport(server.dll, "DllCanUnloadNow"));
        for (int round = 0; round < 2; ++round)
        {
            ComPtr<IDispatch> object;
            ASSERT_EQ(LoadClassFactory(server.dll, server.clsid)->CreateInstance(nullptr, IID_PPV_ARGS(object.Put())),
                      S_OK);
            EXPECT_EQ(CallByName(*object.Get(), server.property, DISPATCH_PROPERTYGET), S_OK);
            object.Reset();
            EXPECT_EQ(canUnload(), S_OK) << round;
        }
    }
    CoUninitialize();
}

TEST(Hosting, AnotherApartmentRunsEveryDialogWhileThisOneIsInAPreview)
{
    // It takes a few seconds; two apartments that wait for each other would wait for ever.
    const Deadline deadline(std::chrono::seconds(120), "Two apartments' dialogs");
    const DialogCase& mine = *std::ranges::find(AllDialogCases(), std::string("Brightness"), &DialogCase::name);
    Host host;
    Prepare(host, mine);
    HeldPreview previews;
    previews.Hold();
    const auto result = Drive(host, mine.show, [&](Driver& dialog) {
        previews.WaitUntilHeld(dialog);
        // Wine's own text layout can hang when edit boxes of two threads are at work at once: caught here with a box
        // painting on one thread inside the font's shared layout cache and a box being freed on the other waiting. So
        // this dialog stays out of sight, with its boxes still, while the other apartment runs its dialogs.
        dialog.OnUiThread([&] { dialog.Window().Show(false); });
        std::thread([] {
            for (const DialogCase& subject : AllDialogCases())
            {
                Host other;
                Prepare(other, subject);
                EXPECT_EQ(ShowAndClose(other, subject.show, IDOK), 0) << subject.name;
                EXPECT_EQ(other.Status(), subject.okStatus) << subject.name;
            }
        }).join();
        dialog.OnUiThread([&] { dialog.Window().Show(); });
        EXPECT_EQ(previews.Aborted(), 0);
        dialog.Window().Post(WM_COMMAND, IDOK);
        dialog.WaitUntilClosed();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.ChangeCount(), 1);
}

} // namespace
