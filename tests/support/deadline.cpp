/*
 * Both classes start a thread that waits on the m_ended event while the owner works. The
 * destructor sets the event and joins the thread; if time runs out first, the thread prints a
 * message, reports the threads and ends the process with code 3.
 */
#include "tests/support/deadline.h"

#include "tests/support/thread_report.h"

#include <cstdio>

Deadline::Deadline(std::chrono::seconds limit, const char* work)
    : m_watch([this, limit, work] {
          const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
          if (WaitForSingleObject(m_ended, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0)
              return;
          // Only the pointer to the text is held, so the text must outlive this object.
          std::printf("%s has not ended after %lld s\n", work, static_cast<long long>(limit.count()));
          std::fflush(stdout);
          ReportEveryThread();
          TerminateProcess(GetCurrentProcess(), 3);
      })
{
}

Deadline::~Deadline()
{
    SetEvent(m_ended);
    m_watch.join();
}

ProgressDeadline::ProgressDeadline(std::chrono::seconds still, std::string work, const std::atomic<int>& done, int of)
    : m_watch([this, still, work = std::move(work), &done, of] {
          constexpr DWORD kLook = 250;
          auto lastMove = std::chrono::steady_clock::now();
          // Looks every 250 ms. With a limit of 10 s and a change seen at 3 s, the first look from
          // 13 s on ends the process.
          for (int seen = done; WaitForSingleObject(m_ended, kLook) == WAIT_TIMEOUT;)
          {
              const auto now = std::chrono::steady_clock::now();
              if (const int count = done; count != seen)
              {
                  seen = count;
                  lastMove = now;
              }
              else if (now - lastMove >= still)
              {
                  std::printf("%s: nothing has moved for %lld s, after %d of %d steps: it hangs\n", work.c_str(),
                              static_cast<long long>(still.count()), count, of);
                  std::fflush(stdout);
                  ReportEveryThread();
                  TerminateProcess(GetCurrentProcess(), 3);
              }
          }
      })
{
}

ProgressDeadline::~ProgressDeadline()
{
    // Without the event, the join would wait on a thread that goes on looking.
    SetEvent(m_ended);
    m_watch.join();
}
