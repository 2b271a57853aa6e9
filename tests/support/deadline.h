#pragma once

#include "platform/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// Ends the process with a message, and where every thread stood, when the work has not ended in time. Threads that
// wait for each other for ever cannot be stopped any other way, and when one of them holds the loader lock even
// ExitProcess would wait for it.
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

// Ends the process with a message, and where every thread stood, when the count of work done has stood still for the
// given time: work that goes on for long in small steps has hung when its steps stop, however long it has run.
class ProgressDeadline
{
public:
    ProgressDeadline(std::chrono::seconds still, std::string work, const std::atomic<int>& done, int of);
    ProgressDeadline(const ProgressDeadline&) = delete;
    ProgressDeadline& operator=(const ProgressDeadline&) = delete;
    ~ProgressDeadline();

private:
    const UniqueHandle<HANDLE, CloseHandle> m_ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::thread m_watch;
};
