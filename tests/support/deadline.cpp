#include "tests/support/deadline.h"

#include <cstdio>

Deadline::Deadline(std::chrono::seconds limit, const char* work)
    : m_watch([this, limit, work] {
          const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
          if (WaitForSingleObject(m_ended, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0)
              return;
          std::printf("%s has not ended after %lld s\n", work, static_cast<long long>(limit.count()));
          std::fflush(stdout);
          TerminateProcess(GetCurrentProcess(), 3);
      })
{
}

Deadline::~Deadline()
{
    SetEvent(m_ended);
    m_watch.join();
}
