/*
 * Keeps actions in a list against a clock that moves only in advance(), which runs those due by
 * time, then by order of scheduling.
 */
#include "tests/support/ManualScheduler.h"

#include <algorithm>

namespace brivalen::test {

void ManualScheduler::schedule(std::chrono::milliseconds delay, QObject *context,
                               std::function<void()> action)
{
    m_entries.append({m_now + delay, m_order++, context, std::move(action)});
}

void ManualScheduler::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds target = m_now + by;
    for (;;) {
        auto next = std::min_element(m_entries.begin(), m_entries.end(),
                                     [](const Entry &a, const Entry &b) {
                                         return a.due != b.due ? a.due < b.due : a.order < b.order;
                                     });
        if (next == m_entries.end() || next->due > target)
            break;
        // Taken out before it runs, since the action may schedule more and so invalidate the
        // iterator.
        Entry entry = std::move(*next);
        m_entries.erase(next);
        // Follow-ups count from here: in advance(10), an action due at 4 that schedules 5 more
        // runs it at 9.
        m_now = entry.due;
        if (entry.context)
            entry.action();
    }
    m_now = target;
}

qsizetype ManualScheduler::pendingCount() const
{
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [](const Entry &entry) { return !entry.context.isNull(); });
}

} // namespace brivalen::test
