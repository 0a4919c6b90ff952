#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace brivalen {

// Runs an action once after a delay on a monotonic clock, on the thread that scheduled it: a
// timer in the application, a clock that tests advance by hand. Cancelling a due or fired action
// is harmless.
class Scheduler {
public:
    using Token = quint64;
    using Duration = std::chrono::milliseconds;

    virtual ~Scheduler() = default;
    virtual Token schedule(Duration delay, std::function<void()> action) = 0;
    virtual void cancel(Token token) = 0;
};

// The application's scheduler: one single-shot QTimer per action (QTimer runs on the monotonic
// clock), owned by the scheduler, on the thread that created it.
class TimerScheduler final : public QObject, public Scheduler {
    Q_OBJECT
public:
    using QObject::QObject;
    Token schedule(Duration delay, std::function<void()> action) override;
    void cancel(Token token) override;

private:
    Token m_next = 0;
    std::map<Token, QObject *> m_timers;
};

// A scheduler for tests: nothing runs until advance() moves its clock; due actions run in the
// order of their due time, then of scheduling.
class ManualScheduler final : public Scheduler {
public:
    Token schedule(Duration delay, std::function<void()> action) override;
    void cancel(Token token) override;

    // Moves the clock forward, running every action that falls due on the way (including those
    // scheduled by the actions themselves).
    void advance(Duration by);
    Duration now() const { return m_now; }
    // The number of actions waiting.
    qsizetype pendingCount() const { return qsizetype(m_actions.size()); }

private:
    struct Scheduled {
        Duration due;
        std::function<void()> action;
    };
    Duration m_now{0};
    Token m_next = 0;
    std::map<Token, Scheduled> m_actions;
};

} // namespace brivalen
