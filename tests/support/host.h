#pragma once

#include "automation/dialog_params.h"
#include "platform/com/com_ptr.h"
#include "platform/com/global_block.h"
#include "toolkit/include/mvuikern.h"
#include "toolkit/include/owned_bitmap.h"
#include "toolkit/include/shared_bitmap.h"

#include <mvrasterdlgclr.h>

#include <functional>
#include <optional>
#include <vector>

// One of the Show methods, such as &IMERORasterDlgClr::ShowBrightnessDlg.
using ShowMethod = decltype(&IMERORasterDlgClr::ShowBrightnessDlg);

// An export of a DLL in bin/, which stays loaded. Throws when there is none.
void* FindExport(const wchar_t* dll, const char* name);

// A class factory straight from a DLL, whether or not it is registered.
ComPtr<IClassFactory> LoadClassFactory(const wchar_t* dll, REFCLSID clsid);

// Calls a member by its name, as a script host does, so that the type description is read. A put takes the
// argument; a get gives no value back.
HRESULT CallByName(IDispatch& object, const wchar_t* name, WORD kind, std::optional<LONG> argument = {});

// Owns an image and shares it as another object of the toolkit would.
class ImageOwner
{
public:
    // Takes the image over.
    explicit ImageOwner(const BitmapRecord& image = {});

    LONG Handle() const { return HandleToLong(m_handle.Handle()); }
    SharedBitmapHandle& Shared() const { return *m_handle; }
    OwnedBitmap& Image() { return m_image; }

    // How often the owner has been notified with the code, through its own handle and with the last code that goes
    // with it.
    int Notifications(SharedBitmapCode code) const;

private:
    OwnedBitmap m_image;
    GlobalBlock<SharedBitmapHandle> m_handle = GlobalBlock<SharedBitmapHandle>::Allocate();
    std::vector<int> m_codes;
};

struct HelpRequest
{
    DlgFromId from;
    int controlId;

    bool operator==(const HelpRequest&) const = default;
};

// Connects a sink that calls the handler for each DlgHelp, and gives the connection's cookie.
DWORD ConnectHelpSink(IUnknown* object, std::function<void(HelpRequest)> handler);
ComPtr<IConnectionPoint> FindHelpPoint(IUnknown* object);

// A host program on the calling thread: COM, the dialog kernel, one object from the real DLL, and an image for it.
// It needs nothing in the registry.
//
//     Host host;
//     host.Share(picture);
//     host->put_UIFlags(BRIGHTNESS_AUTOPROCESS);
//     EXPECT_EQ(host.Show(&IMERORasterDlgClr::ShowBrightnessDlg), 0);
//     EXPECT_EQ(host.Get(&IMERORasterDlgClr::get_Change), 250);
class Host
{
public:
    explicit Host(unsigned colorSpaces = kInitAllColorSpaces);
    ~Host();

    IMERORasterDlgClr* operator->() const { return m_object.Get(); }
    IMERORasterDlgClr* Object() const { return m_object.Get(); }
    void ReleaseObject() { m_object.Reset(); }

    // Takes the image over and attaches the object to it. Image() is what a dialog then changes in place.
    void Share(const BitmapRecord& image);
    BitmapRecord& Image() { return *m_owner.Image().Get(); }
    int ChangeCount() const { return m_owner.Notifications(kSharedChanged); }

    // Gives the method's short result: 0, or 20000 minus the error's code.
    short Show(ShowMethod method, HWND owner = nullptr) const;
    int Status() const { return Get(&IMERORasterDlgClr::get_DialogStatus); }

    // A property's value, plain or indexed.
    template <class Value>
    Value Get(HRESULT (STDMETHODCALLTYPE IMERORasterDlgClr::*getter)(Value*)) const
    {
        Value value{};
        (Object()->*getter)(&value);
        return value;
    }

    template <class Index, class Value>
    Value Get(HRESULT (STDMETHODCALLTYPE IMERORasterDlgClr::*getter)(Index, Value*), int index) const
    {
        Value value{};
        (Object()->*getter)(static_cast<Index>(index), &value);
        return value;
    }

    // Turns ShowHelpButton on and records every DlgHelp from now on.
    void ListenForHelp();
    const std::vector<HelpRequest>& HelpRequests() const { return m_helpRequests; }

private:
    ImageOwner m_owner;
    std::vector<HelpRequest> m_helpRequests;
    ComPtr<IMERORasterDlgClr> m_object;
    DWORD m_companionCookie = 0;
};
