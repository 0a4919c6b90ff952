/*
 * Maps each scope to a calendar unit and leaves the date arithmetic to GregorianCalendar, so clock
 * changes and the first weekday are handled there. The grid helpers list days as start-of-day
 * instants.
 */
#include "core/calendar/CalendarViewport.h"

namespace brivalen {

namespace {

GregorianCalendar::Unit unitOf(CalendarViewport::Value value)
{
    switch (value) {
    case CalendarViewport::day:
        return GregorianCalendar::Unit::day;
    case CalendarViewport::week:
        return GregorianCalendar::Unit::week;
    case CalendarViewport::month:
        return GregorianCalendar::Unit::month;
    case CalendarViewport::year:
        return GregorianCalendar::Unit::year;
    }
    // Reached only if the value lies outside the enum.
    return GregorianCalendar::Unit::day;
}

} // namespace

std::optional<CalendarViewport> CalendarViewport::fromRawValue(const QString &raw)
{
    // Goes through rawValue(), so the spellings are kept in one place.
    for (const CalendarViewport &viewport : allCases()) {
        if (viewport.rawValue() == raw)
            return viewport;
    }
    return std::nullopt;
}

QList<CalendarViewport> CalendarViewport::allCases()
{
    return {day, week, month, year};
}

QString CalendarViewport::rawValue() const
{
    switch (m_value) {
    case day:
        return QStringLiteral("day");
    case week:
        return QStringLiteral("week");
    case month:
        return QStringLiteral("month");
    case year:
        return QStringLiteral("year");
    }
    return {};
}

CalendarInterval CalendarViewport::interval(const QDateTime &containing,
                                            const GregorianCalendar &calendar) const
{
    return calendar.interval(unitOf(m_value), containing);
}

QDateTime CalendarViewport::advance(const QDateTime &instant, qint64 by,
                                    const GregorianCalendar &calendar) const
{
    const auto moved = calendar.adding(unitOf(m_value), by, instant);
    return moved ? *moved : instant;
}

QList<QDateTime> CalendarViewport::days(const CalendarInterval &interval,
                                        const GregorianCalendar &calendar)
{
    QList<QDateTime> result;
    QDateTime day = calendar.startOfDay(interval.start);
    // The end is exclusive: an interval ending at midnight does not include the day that begins
    // there.
    while (day < interval.end) {
        result.append(day);
        const auto next = calendar.adding(GregorianCalendar::Unit::day, 1, day);
        // Stops when the calendar can go no further, or would not move forward, which would
        // otherwise loop forever.
        if (!next || *next <= day)
            break;
        // Where a clock change skips midnight, a day starts at 01:00 and adding a day keeps that
        // hour; going back to the start of day restores 00:00.
        day = calendar.startOfDay(*next);
    }
    return result;
}

QList<QDateTime> CalendarViewport::monthGridDays(const QDateTime &instant,
                                                 const GregorianCalendar &calendar)
{
    const CalendarInterval monthInterval =
        calendar.interval(GregorianCalendar::Unit::month, instant);
    const CalendarInterval firstWeek =
        calendar.interval(GregorianCalendar::Unit::week, monthInterval.start);
    // The month's end is already the first day of the next month. Taking the week of that day
    // would add a whole extra row whenever the month ends with its week, as April 2023 does with
    // weeks from Monday.
    const auto dayBefore = calendar.adding(GregorianCalendar::Unit::day, -1, monthInterval.end);
    const QDateTime lastDay = dayBefore ? *dayBefore : monthInterval.start;
    const CalendarInterval lastWeek = calendar.interval(GregorianCalendar::Unit::week, lastDay);
    // For February 2023 with weeks from Monday, the grid runs from 30 January to 5 March, 35 days.
    return days(CalendarInterval{firstWeek.start, lastWeek.end}, calendar);
}

} // namespace brivalen
