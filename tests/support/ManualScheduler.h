#pragma once

#include "core/foundation/Scheduler.h"

#include <QList>
#include <QPointer>

namespace brivalen::test {

// A scheduler whose time moves only when a test advances it; due actions run in the order of
// their due time, then of their scheduling.
class ManualScheduler final : public Scheduler {
public:
    void schedule(std::chrono::milliseconds delay, QObject *context,
                  std::function<void()> action) override;

    // Moves the time forward, running every action that falls due on the way.
    void advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return m_now; }
    // Actions waiting, whose context still exists.
    qsizetype pendingCount() const;

private:
    struct Entry {
        std::chrono::milliseconds due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    QList<Entry> m_entries;
    std::chrono::milliseconds m_now{0};
    quint64 m_order = 0;
};

} // namespace brivalen::test
