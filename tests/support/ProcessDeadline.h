#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace brivalen::test {

// Ends the process with a failure unless the scope is left within the limit: for a step that
// should end the process's work by itself (a quit), so that one that never ends fails at its
// limit rather than at the test runner's. A thread of its own keeps the time, whatever the main
// thread does meanwhile.
class ProcessDeadline {
public:
    ProcessDeadline(std::chrono::milliseconds limit, std::string failure)
        : m_failure(std::move(failure))
    {
        m_watcher = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_left.wait_for(lock, limit, [this] { return m_done; }))
                return;
            std::fprintf(stderr, "%s\n", m_failure.c_str());
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        });
    }

    ~ProcessDeadline()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_left.notify_all();
        m_watcher.join();
    }

    ProcessDeadline(const ProcessDeadline &) = delete;
    ProcessDeadline &operator=(const ProcessDeadline &) = delete;

private:
    const std::string m_failure;
    std::mutex m_mutex;
    std::condition_variable m_left;
    bool m_done = false;
    std::thread m_watcher;
};

} // namespace brivalen::test
