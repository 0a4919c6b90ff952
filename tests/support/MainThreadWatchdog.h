#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace brivalen::test {

// Ends the test process when the main thread stops answering: a timer on the main thread beats,
// and a thread of its own waits for the beats. Without one for the whole limit, the threads'
// stacks are printed (by gdb, where this machine lets it attach) and the process aborts, so that
// a frozen application fails its test instead of hanging until the test runner's time is up.
// The limit is far beyond any pause of a working application: it only tells a freeze.
class MainThreadWatchdog {
public:
    explicit MainThreadWatchdog(std::chrono::seconds limit = std::chrono::seconds(90))
        : m_limit(limit)
    {
        m_beat.setInterval(100);
        QObject::connect(&m_beat, &QTimer::timeout, [this] { ++m_beats; });
        m_beat.start();
        m_watcher = std::thread([this] { watch(); });
    }

    ~MainThreadWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_stop.notify_all();
        m_watcher.join();
    }

    MainThreadWatchdog(const MainThreadWatchdog &) = delete;
    MainThreadWatchdog &operator=(const MainThreadWatchdog &) = delete;

private:
    void watch()
    {
        unsigned long seen = m_beats.load();
        auto lastBeat = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_stopped; })) {
            const unsigned long now = m_beats.load();
            if (now != seen) {
                seen = now;
                lastBeat = std::chrono::steady_clock::now();
                continue;
            }
            if (std::chrono::steady_clock::now() - lastBeat < m_limit)
                continue;
            std::fprintf(stderr, "The main thread stopped answering; the threads' stacks:\n");
            std::fflush(stderr);
            const std::string command =
                "timeout 60 gdb -q -batch -p " + std::to_string(getpid()) +
                " -ex 'thread apply all bt 40' 1>&2 2>/dev/null || true";
            [[maybe_unused]] const int ignored = std::system(command.c_str());
            std::fprintf(stderr, "The main thread stopped answering.\n");
            std::fflush(stderr);
            std::abort();
        }
    }

    const std::chrono::seconds m_limit;
    QTimer m_beat;
    std::atomic<unsigned long> m_beats{0};
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped = false;
    std::thread m_watcher;
};

} // namespace brivalen::test
