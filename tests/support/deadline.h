#pragma once

#include "platform/unique_handle.h"

#include <windows.h>

#include <chrono>
#include <thread>

// Ends the process with a message when the work has not ended in time. Threads that wait for each other for ever
// cannot be stopped any other way, and when one of them holds the loader lock even ExitProcess would wait for it.
class Deadline
{
public:
    Deadline(std::chrono::seconds limit, const char* work);
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline();

private:
    const UniqueHandle<HANDLE, CloseHandle> m_ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::thread m_watch;
};
