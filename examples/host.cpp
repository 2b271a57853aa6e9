// host.exe INPUT OUTPUT: lets the user brighten a picture, and saves it on OK, as brighten.vbs does. A compiled host
// needs the registered servers, the headers that the type libraries give, and Windows' own libraries; nothing else.
#include <mvcompanion.h>
#include <mvrasterdlgclr.h>

#include <windows.h>
#include <wrl/client.h>

#include <cwchar>

using Microsoft::WRL::ComPtr;

namespace {

// Owns a BSTR.
class Bstr
{
public:
    explicit Bstr(const wchar_t* text) : m_value(SysAllocString(text)) {}
    Bstr() = default;
    ~Bstr() { SysFreeString(m_value); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR Get() const { return m_value; }
    BSTR* Put() { return &m_value; }

private:
    BSTR m_value = nullptr;
};

struct Failure
{
    HRESULT result;
};

// Says why a call failed, in the words that the object left for it, and gives up.
void Check(HRESULT result, const wchar_t* doing)
{
    if (SUCCEEDED(result))
        return;
    ComPtr<IErrorInfo> error;
    Bstr description;
    if (GetErrorInfo(0, &error) == S_OK)
        error->GetDescription(description.Put());
    std::fwprintf(stderr, L"host: %ls: %ls (0x%08lX)\n", doing, description.Get() ? description.Get() : L"failed",
                  static_cast<unsigned long>(result));
    throw Failure{result};
}

void Brighten(const wchar_t* input, const wchar_t* output)
{
    // The companion loads, holds and saves the image. Objects are found by ProgID, or by the CLSID of the header.
    CLSID companionClass{};
    Check(CLSIDFromProgID(L"MERO.Companion", &companionClass), L"finding the companion");
    ComPtr<IMEROCompanion> picture;
    Check(CoCreateInstance(companionClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&picture)),
          L"creating the companion");
    Check(picture->InitDialogs(), L"initialising the dialogs");
    Check(picture->Load(Bstr(input).Get()), L"loading the picture");

    ComPtr<IMERORasterDlgClr> dialogs;
    Check(CoCreateInstance(__uuidof(MERORasterDlgClr), nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialogs)),
          L"creating the dialogs");
    long bitmap = 0;
    Check(picture->get_Bitmap(&bitmap), L"reading the picture's handle");
    Check(dialogs->put_Bitmap(bitmap), L"sharing the picture"); // the dialog works on the companion's image
    Check(dialogs->put_UIFlags(BRIGHTNESS_AUTOPROCESS | BRIGHTNESS_SHOW_CONTEXTHELP | BRIGHTNESS_SHOW_PREVIEW |
                               BRIGHTNESS_SHOW_TOOL_ZOOMLEVEL),
          L"setting the flags");
    Check(dialogs->put_Change(250), L"setting the change"); // +25 %, in tenths of a percent

    short result = 0;
    Check(dialogs->ShowBrightnessDlg(0, &result), L"showing the dialog"); // 0: no owner window
    DialogStatusConstants status{};
    Check(dialogs->get_DialogStatus(&status), L"reading how the dialog closed");
    if (status == DLG_STATUS_OK)
    {
        // The image is brighter, and Change holds the user's choice.
        short change = 0;
        Check(dialogs->get_Change(&change), L"reading the change");
        std::wprintf(L"Change = %d\n", change);
        Check(picture->Save(Bstr(output).Get()), L"saving the picture");
        std::wprintf(L"Saved %ls\n", output);
    }
    else
    {
        std::wprintf(L"Cancelled\n");
    }
    Check(dialogs->put_Bitmap(0), L"letting go of the picture"); // before its owner goes
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
    {
        std::fwprintf(stderr, L"usage: host INPUT OUTPUT\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int status = 0;
    try
    {
        Brighten(argv[1], argv[2]);
    }
    catch (const Failure&)
    {
        status = 1;
    }
    CoUninitialize();
    return status;
}
