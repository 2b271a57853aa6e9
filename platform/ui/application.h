#pragma once

// Starting and ending the user-interface layer, and what it knows about the module it lives in.

#include <windows.h>

class CWinApp
{
public:
    virtual ~CWinApp() = default;
    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }
};

// Makes the common controls available. The other arguments of a program's start mean nothing to a DLL.
bool AfxWinInit(HINSTANCE instance);

// Unregisters our window classes, which Windows would otherwise keep after the DLL is gone. Also runs at unload.
void AfxWinTerm();

CWinApp* AfxGetApp();

// The module that holds the resources and owns the window classes: this one, unless another was set.
HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE instance);

// Asks the memory manager instead of touching the memory, so that no guard page is consumed.
bool AfxIsValidAddress(const void* address, size_t size, bool writable = true);

// Registers a class with the default window procedure, once. `name` must be a literal.
bool AfxRegisterClass(const wchar_t* name, UINT style, HBRUSH background, HICON icon = nullptr);
