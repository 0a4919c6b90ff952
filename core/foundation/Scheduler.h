#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace brivalen {

// Runs an action on the thread of its context after a delay measured on a monotonic clock. The
// action is dropped when the context is destroyed first. Injected wherever a controller waits, so
// that tests can advance the time by hand.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void schedule(std::chrono::milliseconds delay, QObject *context,
                          std::function<void()> action) = 0;
};

// The scheduler of the running application: a precise single-shot QTimer (monotonic).
class TimerScheduler final : public Scheduler {
public:
    void schedule(std::chrono::milliseconds delay, QObject *context,
                  std::function<void()> action) override;
    // The one instance shared by the application.
    static TimerScheduler &shared();
};

} // namespace brivalen
