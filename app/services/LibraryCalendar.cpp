/*
 * Maps instants to calendar days and back in the calendar's own time zone.
 */
#include "app/services/LibraryCalendar.h"

#include "app/services/AppLanguageState.h"

namespace brivalen {

LibraryCalendar LibraryCalendar::current()
{
    return {QTimeZone::systemTimeZone(), appLocale()};
}

QDate LibraryCalendar::day(const QDateTime &instant) const
{
    // 23:30 UTC already falls on the next day two hours further east.
    return instant.toTimeZone(timeZone).date();
}

QDateTime LibraryCalendar::startOfDay(const QDate &day) const
{
    return day.startOfDay(timeZone);
}

} // namespace brivalen
