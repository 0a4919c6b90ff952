#pragma once

#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QList>

namespace brivalen {

// Where one timed occurrence stands in a day column.
struct CalendarEventPlacement {
    CalendarOccurrence occurrence;
    double startMinute = 0;
    double endMinute = 0;
    qint64 column = 0;
    qint64 columnCount = 1;

    bool operator==(const CalendarEventPlacement &) const = default;
};

// Places the timed occurrences of one day in side-by-side columns.
namespace CalendarDayLayout {

QList<CalendarEventPlacement> place(const QList<CalendarOccurrence> &occurrences,
                                    const QDateTime &day, const GregorianCalendar &calendar);

} // namespace CalendarDayLayout

} // namespace brivalen
