/*
 * Turns a toolkit status into an HRESULT and tries to leave a COM error object on the calling
 * thread, where a failure to do so does not change the result.
 */
#include "platform/com/error_info.h"

#include "platform/com/com_ptr.h"
#include "platform/guard.h"
#include "toolkit/include/status_message.h"

#include <oleauto.h>

namespace {

bool LeaveErrorInfo(std::wstring description, REFIID iid, std::wstring source)
{
    ComPtr<ICreateErrorInfo> draft;
    if (FAILED(CreateErrorInfo(draft.Put())))
        return false;
    // The setters take pointers to non-const text, which the by-value strings can supply.
    draft->SetDescription(description.data());
    draft->SetGUID(iid);
    draft->SetSource(source.data());

    ComPtr<IErrorInfo> info;
    return SUCCEEDED(draft->QueryInterface(IID_PPV_ARGS(info.Put()))) && SUCCEEDED(SetErrorInfo(0, info.Get()));
}

} // namespace

HRESULT RaiseStatus(int code, REFIID iid, const wchar_t* source) noexcept
{
    Guard(false, [&] { return LeaveErrorInfo(StatusMessage(code), iid, source); });
    return StatusHresult(code);
}
