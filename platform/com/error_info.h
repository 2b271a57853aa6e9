#pragma once

#include <objbase.h>

// Returns the HRESULT for a failed ToolkitStatus, and leaves error information with its message if it can.
HRESULT RaiseStatus(int code, REFIID iid, const wchar_t* source) noexcept;
