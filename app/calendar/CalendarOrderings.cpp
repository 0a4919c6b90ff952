#include "app/calendar/CalendarOrderings.h"

#include <algorithm>

namespace brivalen::CalendarOrderings {

bool displaysBefore(const CalendarOccurrence &a, const CalendarOccurrence &b)
{
    if (a.isAllDay != b.isAllDay)
        return a.isAllDay;
    if (!b.start)
        return false;
    if (!a.start)
        return true;
    return *a.start < *b.start;
}

void sortForDisplay(QList<CalendarOccurrence> &occurrences)
{
    std::stable_sort(occurrences.begin(), occurrences.end(), displaysBefore);
}

QList<CalendarOccurrence> dayOccurrences(const QList<CalendarOccurrence> &occurrences,
                                         const QDateTime &day, const GregorianCalendar &calendar)
{
    QList<CalendarOccurrence> result;
    for (const CalendarOccurrence &occurrence : occurrences) {
        if (occurrence.overlaps(day, calendar))
            result.append(occurrence);
    }
    sortForDisplay(result);
    return result;
}

} // namespace brivalen::CalendarOrderings
