/*
 * Keeps waiting actions in a map keyed by a rising token, with a real timer per action or a clock
 * moved by hand. Both schedulers take an entry out before running its action, so the action may
 * itself schedule or cancel.
 */
#include "core/foundation/Scheduler.h"

#include <QTimer>

namespace brivalen {

Scheduler::Token TimerScheduler::schedule(Duration delay, std::function<void()> action)
{
    const Token token = ++m_next;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, token, action = std::move(action)] {
        // The action stays alive through this call: deleteLater() postpones the destruction of the
        // timer and of the connection that holds this lambda.
        cancel(token);
        action();
    });
    m_timers.emplace(token, timer);
    timer->start(delay);
    return token;
}

void TimerScheduler::cancel(Token token)
{
    const auto found = m_timers.find(token);
    if (found == m_timers.end())
        return;
    found->second->deleteLater();
    static_cast<QTimer *>(found->second)->stop();
    m_timers.erase(found);
}

Scheduler::Token ManualScheduler::schedule(Duration delay, std::function<void()> action)
{
    const Token token = ++m_next;
    m_actions.emplace(token, Scheduled{m_now + delay, std::move(action)});
    return token;
}

void ManualScheduler::cancel(Token token)
{
    m_actions.erase(token);
}

void ManualScheduler::advance(Duration by)
{
    const Duration target = m_now + by;
    for (;;) {
        auto next = m_actions.end();
        for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
            // The strict comparison keeps the lower token when two actions are due at the same
            // moment.
            if (it->second.due <= target &&
                (next == m_actions.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_actions.end())
            break;
        // An action scheduled with a negative delay is already overdue and must not turn the clock
        // back.
        m_now = std::max(m_now, next->second.due);
        std::function<void()> action = std::move(next->second.action);
        m_actions.erase(next);
        action();
    }
    m_now = target;
}

} // namespace brivalen
