/*
 * Keeps two lists matched by identifier, the requests themselves and the next time each one is
 * due, with a single-shot timer that serves them all. Adding, removing and firing each end in arm,
 * which sets the timer for the nearest due time or stops it when nothing is left. The due times
 * come from nextOccurrence, based on the injected clock.
 */
#include "platform/shell/DailyReminderSchedule.h"

#include <algorithm>

namespace brivalen {

DailyReminderSchedule::DailyReminderSchedule(NotificationPresenter &presenter,
                                             const WallClock &clock, QObject *parent)
    : QObject(parent)
    , m_presenter(presenter)
    , m_clock(clock)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DailyReminderSchedule::fireDueReminders);
}

QDateTime DailyReminderSchedule::nextOccurrence(const DailyReminderRequest &request,
                                                const QDateTime &after) const
{
    const QDateTime local = after.toLocalTime();
    QDateTime candidate(local.date(), QTime(request.hour, request.minute));
    // A time equal to now counts as past: for 08:30, asking at 08:29:59 gives today and at
    // 08:30:00 gives tomorrow. Adding a calendar day rather than 24 hours keeps the wall-clock
    // time across a daylight-saving change.
    if (candidate <= local)
        candidate = QDateTime(local.date().addDays(1), QTime(request.hour, request.minute));
    return candidate;
}

void DailyReminderSchedule::add(const DailyReminderRequest &request)
{
    // Clears both lists of the identifier first, which keeps them matched one to one.
    remove(request.identifier);
    m_requests.append(request);
    m_armed.append({request.identifier, nextOccurrence(request, m_clock.now())});
    arm();
}

void DailyReminderSchedule::remove(const QString &identifier)
{
    m_requests.removeIf([&](const auto &r) { return r.identifier == identifier; });
    m_armed.removeIf([&](const auto &a) { return a.identifier == identifier; });
    arm();
}

std::optional<DailyReminderRequest> DailyReminderSchedule::pending(const QString &identifier) const
{
    for (const auto &request : m_requests) {
        if (request.identifier == identifier)
            return request;
    }
    return std::nullopt;
}

std::optional<QDateTime> DailyReminderSchedule::nextFireDate(const QString &identifier) const
{
    for (const auto &armed : m_armed) {
        if (armed.identifier == identifier)
            return armed.next;
    }
    return std::nullopt;
}

void DailyReminderSchedule::fireDueReminders()
{
    const QDateTime now = m_clock.now();
    for (auto &armed : m_armed) {
        if (armed.next > now)
            continue;
        const auto request = pending(armed.identifier);
        // After a long suspend only one notification is shown, not one per missed day.
        m_presenter.show(request->title, request->body);
        // Counted from now, not from the missed time: due Monday 09:00 and woken Thursday 10:00,
        // the reminder is next due Friday 09:00.
        armed.next = nextOccurrence(*request, now);
    }
    arm();
}

void DailyReminderSchedule::arm()
{
    if (m_armed.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QDateTime now = m_clock.now();
    // Upper limit in milliseconds: a reminder three hours away waits 60000, one 20 seconds away
    // 20000, and an overdue one 0.
    qint64 wait = 60'000;
    for (const auto &armed : m_armed)
        wait = std::min(wait, std::max<qint64>(0, now.msecsTo(armed.next)));
    m_timer.start(int(wait));
}

} // namespace brivalen
