/*
 * Runs the tests with a listener that starts a watching thread as each test begins and joins it as
 * the test ends, so the limit is per test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Ends the program when a test hangs, so that the run goes on and the log says which test it was.
class Watchdog : public testing::EmptyTestEventListener
{
    static constexpr std::chrono::minutes kLimit{5};

    void OnTestStart(const testing::TestInfo& test) override
    {
        // Needs no lock: the previous test's thread has been joined.
        m_finished = false;
        m_thread = std::thread([this, &test] {
            std::unique_lock lock(m_mutex);
            if (m_changed.wait_for(lock, kLimit, [this] { return m_finished; }))
                return;
            std::printf("%s.%s hangs\n", test.test_suite_name(), test.name());
            std::fflush(stdout);
            // Skips destructors and exit handlers, which the hung test could block; hence the
            // flush before it.
            std::_Exit(EXIT_FAILURE);
        });
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        {
            // Released before the join, since the thread needs the mutex to wake.
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    return RUN_ALL_TESTS();
}
