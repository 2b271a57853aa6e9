#pragma once

// The module-wide registry of keys. A key has one value for each thread, and a callback that is told of every value
// that the registry removes. The callbacks run after the registry's lock has been released, so they may take locks of
// their own and call back into the registry. A thread's detach takes the lock under the loader lock, so it is held
// across no call out of the module, not even for memory, and so never waits for the loader lock.

#include <windows.h>

using ThreadKey = INT_PTR;
inline constexpr ThreadKey kNoThreadKey = -1;

using ThreadValueRelease = void (*)(DWORD value);

// Remembers the module's handle. A null handle is ignored and gives false.
bool SetModuleInstance(HINSTANCE instance);
HINSTANCE GetModuleInstance();

// The callback may be null. Gives kNoThreadKey when memory runs out.
ThreadKey CreateThreadKey(ThreadValueRelease release);

// False for an unknown key and when memory runs out.
bool SetThreadValue(ThreadKey key, DWORD value);

// 0 for an unknown key and for a thread that has no value.
DWORD GetThreadValue(ThreadKey key);

// Removes the values of all threads, or of the calling one, and then the keys that are left without any.
void ReleaseThreadData(bool all);
