#pragma once

#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QList>

namespace brivalen {

// The orders of the calendar lists. Both sorts are stable: equal elements keep their order.
namespace CalendarOrderings {

// All-day occurrences before timed ones, then by start (a missing start first).
bool displaysBefore(const CalendarOccurrence &a, const CalendarOccurrence &b);
void sortForDisplay(QList<CalendarOccurrence> &occurrences);

// The occurrences that fall on the day holding `day`, in display order.
QList<CalendarOccurrence> dayOccurrences(const QList<CalendarOccurrence> &occurrences,
                                         const QDateTime &day, const GregorianCalendar &calendar);

} // namespace CalendarOrderings

} // namespace brivalen
