#pragma once

// How the toolkit's automation objects put a ToolkitStatus to their hosts.

#include "toolkit/include/status.h"

#include <windows.h>

#include <oleauto.h>

#include <string>

// The shared message table. Null for a code that has no text.
constexpr const wchar_t* StatusText(int code)
{
    switch (code)
    {
    case kGeneralFailure: return L"General failure";
    case kErrorNoMemory: return L"Not enough memory available";
    case kErrorNoBitmap: return L"Invalid bitmap handle";
    case kErrorFileRead: return L"Error reading the file";
    case kErrorFileWrite: return L"Error writing the file";
    case kErrorFileFormat: return L"Invalid or unsupported file format";
    case kErrorFileNotFound: return L"File not found";
    case kErrorFileOpen: return L"Unable to open the file";
    case kErrorInvalidParameter: return L"Invalid parameter passed";
    case kErrorFeatureNotAvailable: return L"Feature not available";
    case kErrorBitsPerPixel: return L"Invalid bits/pixel";
    case kErrorUserAbort: return L"User cancelled the operation";
    case kErrorDialogFailed: return L"An error occured during creation of the common dialog";
    case kErrorDialogsNotInitialized: return L"You did not initialize the dialogs";
    case kErrorColorNotInitialized: return L"You did not initialize the dialogs with DLG_INIT_COLOR";
    case kErrorStructureSize: return L"Invalid structure size";
    default: return nullptr;
    }
}

// The error number that a host sees.
constexpr int StatusErrorNumber(int code)
{
    return 20000 - code;
}

constexpr HRESULT StatusHresult(int code)
{
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<WORD>(StatusErrorNumber(code)));
}

inline std::wstring StatusMessage(int code)
{
    const std::wstring prefix = L"MERO Error: ";
    if (const wchar_t* const text = StatusText(code))
        return prefix + text;
    return prefix + L"Internal Error " + std::to_wstring(StatusErrorNumber(code)) + L" - call MERO";
}

// Returns the HRESULT for a failed ToolkitStatus, and leaves COM error information with its message where it can.
inline HRESULT RaiseStatus(int code, REFIID iid, const wchar_t* source) noexcept
{
    try
    {
        std::wstring description = StatusMessage(code);
        ICreateErrorInfo* draft = nullptr;
        if (FAILED(CreateErrorInfo(&draft)))
            return StatusHresult(code);
        draft->SetDescription(description.data());
        draft->SetGUID(iid);
        draft->SetSource(const_cast<wchar_t*>(source));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(draft->QueryInterface(IID_PPV_ARGS(&info))))
        {
            SetErrorInfo(0, info);
            info->Release();
        }
        draft->Release();
    }
    catch (...)
    {
        // Without memory for the message the host still gets the code.
    }
    return StatusHresult(code);
}
