/*
 * A small value type around one enum, set directly or worked out from a task's status and start
 * against a given moment.
 */
#pragma once

#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QList>
#include <QString>

#include <optional>

namespace brivalen {

// The section of the reminders list that a task belongs to.
class CalendarTaskSection {
public:
    enum Value { overdue, today, upcoming, undated, completed, cancelled };

    // Not explicit, so a bare enum value converts by itself; the braced list in allCases() relies
    // on that.
    constexpr CalendarTaskSection(Value value)
        : m_value(value)
    {
    }
    CalendarTaskSection(const CalendarOccurrence &occurrence, const QDateTime &now,
                        const GregorianCalendar &calendar);

    static std::optional<CalendarTaskSection> fromRawValue(const QString &raw);
    static QList<CalendarTaskSection> allCases();
    QString rawValue() const;
    Value value() const { return m_value; }

    // Compares the wrapped value only, as it is the sole member.
    bool operator==(const CalendarTaskSection &) const = default;

private:
    Value m_value;
};

} // namespace brivalen
