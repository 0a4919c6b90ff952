#pragma once

#include "core/calendar/GregorianCalendar.h"

#include <QList>
#include <QString>

#include <optional>

namespace brivalen {

// The scope a calendar is shown in, with the date arithmetic of its grids.
class CalendarViewport {
public:
    enum Value { day, week, month, year };

    constexpr CalendarViewport(Value value)
        : m_value(value)
    {
    }

    static std::optional<CalendarViewport> fromRawValue(const QString &raw);
    static QList<CalendarViewport> allCases();
    QString rawValue() const;
    Value value() const { return m_value; }

    // The calendar's interval of the scope's unit holding the instant.
    CalendarInterval interval(const QDateTime &containing, const GregorianCalendar &calendar) const;
    // The instant moved by that many units; unchanged when the calendar cannot move it.
    QDateTime advance(const QDateTime &instant, qint64 by, const GregorianCalendar &calendar) const;

    // The start-of-day instants of the days the interval touches.
    static QList<QDateTime> days(const CalendarInterval &interval,
                                 const GregorianCalendar &calendar);
    // Whole weeks covering the instant's month, from the calendar's first weekday.
    static QList<QDateTime> monthGridDays(const QDateTime &instant,
                                          const GregorianCalendar &calendar);

    bool operator==(const CalendarViewport &) const = default;

private:
    Value m_value;
};

} // namespace brivalen
