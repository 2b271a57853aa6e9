#include "tests/support/thread_report.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>

namespace {

// Everything here reads memory and asks the server; nothing takes the loader lock, which a hung thread may hold:
// no module names from the loader, only those that the images' own export directories give.

// The image that holds the address, if the address is code in one.
const BYTE* ImageOfCode(DWORD address)
{
    MEMORY_BASIC_INFORMATION region{};
    if (!VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof(region)) || region.Type != MEM_IMAGE)
        return nullptr;
    constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return region.Protect & kExecutable ? static_cast<const BYTE*>(region.AllocationBase) : nullptr;
}

const IMAGE_EXPORT_DIRECTORY* ExportsOf(const BYTE* image)
{
    const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* const nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    return directory.Size ? reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(image + directory.VirtualAddress) : nullptr;
}

// A report's lines, gathered in a buffer of its own: while a thread is suspended it may hold the heap's or the C
// run-time's locks, so nothing allocates or prints until it runs again.
class Lines
{
public:
    template <class... Values>
    void Add(const char* format, Values... values)
    {
        if (m_length >= sizeof(m_text))
            return;
        const int written = std::snprintf(m_text + m_length, sizeof(m_text) - m_length, format, values...);
        if (written > 0)
            m_length = std::min(m_length + static_cast<size_t>(written), sizeof(m_text));
    }

    void Write()
    {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), m_text, static_cast<DWORD>(std::min(m_length, sizeof(m_text) - 1)),
                  &written, nullptr);
        m_length = 0;
    }

private:
    char m_text[4096];
    size_t m_length = 0;
};

// "module+0xoffset", and the nearest named export at or below it, which for a system DLL is mostly the function
// itself; our own DLLs are stripped, so there it is only a landmark.
void Describe(Lines& lines, const char* prefix, DWORD address, const BYTE* image)
{
    const DWORD offset = address - reinterpret_cast<DWORD>(image);
    const IMAGE_EXPORT_DIRECTORY* const exports = ExportsOf(image);
    lines.Add("%s%s+0x%lx", prefix, exports ? reinterpret_cast<const char*>(image + exports->Name) : "the program",
              offset);
    if (exports)
    {
        const auto* const names = reinterpret_cast<const DWORD*>(image + exports->AddressOfNames);
        const auto* const ordinals = reinterpret_cast<const WORD*>(image + exports->AddressOfNameOrdinals);
        const auto* const functions = reinterpret_cast<const DWORD*>(image + exports->AddressOfFunctions);
        const char* nearest = nullptr;
        DWORD nearestStart = 0;
        for (DWORD index = 0; index < exports->NumberOfNames; ++index)
        {
            const DWORD start = functions[ordinals[index]];
            if (start <= offset && start >= nearestStart)
            {
                nearest = reinterpret_cast<const char*>(image + names[index]);
                nearestStart = start;
            }
        }
        if (nearest)
            lines.Add(" (%s+0x%lx)", nearest, offset - nearestStart);
    }
    lines.Add("\n");
}

// The thread's instruction and the first values on its stack that point into code: the calls it is inside, and
// some stale values among them. The thread is suspended only while its stack is read.
void ReportThread(DWORD id, DWORD loaderLockOwner)
{
    const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, id);
    if (!thread)
        return;
    Lines lines;
    lines.Add("  thread %04lx%s\n", id, id == loaderLockOwner ? ", which holds the loader lock:" : ":");
    if (SuspendThread(thread) != static_cast<DWORD>(-1))
    {
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        if (GetThreadContext(thread, &context))
        {
            if (const BYTE* const image = ImageOfCode(context.Eip))
                Describe(lines, "    at ", context.Eip, image);
            constexpr int kMostCalls = 14;
            constexpr DWORD kMostBytes = 64 * 1024;
            int calls = 0;
            for (DWORD place = context.Esp; calls < kMostCalls && place < context.Esp + kMostBytes; place += 4)
            {
                MEMORY_BASIC_INFORMATION region{};
                if (!VirtualQuery(reinterpret_cast<const void*>(place), &region, sizeof(region)) ||
                    region.State != MEM_COMMIT)
                    break;
                const DWORD value = *reinterpret_cast<const DWORD*>(place);
                if (const BYTE* const image = ImageOfCode(value))
                {
                    Describe(lines, "    ", value, image);
                    ++calls;
                }
            }
        }
        ResumeThread(thread);
    }
    CloseHandle(thread);
    lines.Write();
}

} // namespace

void ReportEveryThread()
{
    std::fflush(stdout);
    // The loader lock is the process's one critical section at a fixed place in its environment block.
    const auto* const environment = reinterpret_cast<const BYTE*>(__readfsdword(0x30));
    const auto* const loaderLock = *reinterpret_cast<const RTL_CRITICAL_SECTION* const*>(environment + 0xa0);
    const auto owner = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(loaderLock->OwningThread));
    Lines lines;
    if (owner)
        lines.Add("The loader lock is held by thread %04lx. Where every other thread stands:\n", owner);
    else
        lines.Add("The loader lock is free. Where every other thread stands:\n");
    lines.Write();

    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    {
        if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID != GetCurrentThreadId())
            ReportThread(entry.th32ThreadID, owner);
    }
    CloseHandle(snapshot);
}
