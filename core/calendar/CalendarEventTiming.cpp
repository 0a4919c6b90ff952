/*
 * Computes where an event lands when it or one of its edges is dragged. Days move through the
 * calendar and minutes as elapsed seconds. Timed events go through the first switch; all-day
 * events go through the second, which works on starts of days and ignores the minutes.
 */
#include "core/calendar/CalendarEventTiming.h"

#include <algorithm>

namespace brivalen {

namespace CalendarEventTiming {

CalendarInterval adjusted(const CalendarInterval &interval, Action action, qint64 days,
                          qint64 minutes, bool isAllDay, const GregorianCalendar &calendar)
{
    using Unit = GregorianCalendar::Unit;
    auto shift = [&](const QDateTime &instant, qint64 count) {
        const auto moved = calendar.adding(Unit::day, count, instant);
        // When the calendar gives no moved date, the instant stays where it was.
        return moved ? *moved : instant;
    };
    // Guard the minutes against overflow: a drag never spans more than a few days.
    const qint64 seconds = std::clamp<qint64>(minutes, -1000000000LL, 1000000000LL) * 60;

    if (!isAllDay) {
        const QDateTime s = interval.start;
        const QDateTime e = interval.end;
        switch (action) {
        case Action::move: {
            const QDateTime start = shift(s, days).addSecs(seconds);
            return {start, start.addMSecs(s.msecsTo(e))};
        }
        case Action::start:
            // With 10:00 to 11:00 and the start dragged by 90 minutes, 11:30 is held back to
            // 10:45.
            return {std::min(shift(s, days).addSecs(seconds), e.addSecs(-900)), e};
        case Action::end:
            return {s, std::max(shift(e, days).addSecs(seconds), s.addSecs(900))};
        }
        return interval;
    }

    const QDateTime s = calendar.startOfDay(interval.start);
    const QDateTime e = calendar.startOfDay(interval.end);
    switch (action) {
    case Action::move: {
        // The length is counted in days, not seconds, so a day of 23 or 25 hours still counts as
        // one. An empty interval becomes one day long.
        const qint64 length = std::max<qint64>(calendar.wholeUnits(Unit::day, s, e), 1);
        const QDateTime start = shift(s, days);
        return {start, shift(start, length)};
    }
    case Action::start:
        return {std::min(shift(s, days), shift(e, -1)), e};
    case Action::end:
        return {s, std::max(shift(e, days), shift(s, 1))};
    }
    return interval;
}

} // namespace CalendarEventTiming

} // namespace brivalen
