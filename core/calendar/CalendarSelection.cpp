/*
 * Turns two drag points into an interval, whichever came first. `timed` works in minutes of the
 * day, rounded outward to quarter hours, and then converts them to instants; `allDay` works with
 * whole days.
 */
#include "core/calendar/CalendarSelection.h"

#include <algorithm>
#include <cmath>

namespace brivalen {

CalendarSelection CalendarSelection::timed(const QDateTime &day, double fromMinute, double toMinute,
                                           const GregorianCalendar &calendar)
{
    // Pointer positions that are not numbers select from midnight.
    if (!std::isfinite(fromMinute))
        fromMinute = std::isnan(fromMinute) ? 0 : (fromMinute > 0 ? 1440 : 0);
    // An end that is not a number takes the start's value, and the minimum length below then makes
    // a quarter hour of it.
    if (!std::isfinite(toMinute))
        toMinute = std::isnan(toMinute) ? fromMinute : (toMinute > 0 ? 1440 : 0);
    // Bounded so that the casts to qint64 below stay in range.
    const double low = std::clamp(std::min(fromMinute, toMinute), -1e6, 1e6);
    const double high = std::clamp(std::max(fromMinute, toMinute), -1e6, 1e6);
    // Rounding down here and up for the end keeps the dragged range covered: 607 to 620 becomes
    // 600 to 630.
    qint64 startMinute = qint64(std::floor(low / 15)) * 15;
    qint64 endMinute = qint64(std::ceil(high / 15)) * 15;
    startMinute = std::clamp<qint64>(startMinute, 0, 1425);
    endMinute = std::min<qint64>(std::max(endMinute, startMinute + 15), 1440);

    const QDateTime dayStart = calendar.startOfDay(day);
    const auto nextDay = calendar.adding(GregorianCalendar::Unit::day, 1, dayStart);
    const QDateTime nextDayStart = nextDay ? calendar.startOfDay(*nextDay) : dayStart.addDays(1);

    auto at = [&](qint64 minute) {
        const auto instant = calendar.settingTime(dayStart, int(minute / 60), int(minute % 60), 0);
        return instant ? *instant : dayStart;
    };
    // A clock change can shift times within the day, so the limits are applied again to the real
    // instants.
    QDateTime start = std::min(at(startMinute), nextDayStart.addSecs(-900));
    // Minute 1440 would be hour 24, so the start of the next day is used instead.
    QDateTime end = endMinute < 1440 ? at(endMinute) : nextDayStart;
    end = std::min(std::max(end, start.addSecs(900)), nextDayStart);
    return {{start, end}, false};
}

CalendarSelection CalendarSelection::allDay(const QDateTime &from, const QDateTime &to,
                                            const GregorianCalendar &calendar)
{
    const QDateTime earlier = std::min(from, to);
    const QDateTime later = std::max(from, to);
    const QDateTime start = calendar.startOfDay(earlier);
    const QDateTime lastDay = calendar.startOfDay(later);
    const auto next = calendar.adding(GregorianCalendar::Unit::day, 1, lastDay);
    // The end is exclusive: a drag from Monday to Wednesday ends at the start of Thursday.
    return {{start, next ? calendar.startOfDay(*next) : lastDay}, true};
}

} // namespace brivalen
