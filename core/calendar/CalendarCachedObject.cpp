#include "core/calendar/CalendarCachedObject.h"

namespace brivalen {

QList<CalendarObject> CalendarCachedObject::calendarObjects() const
{
    try {
        return CalendarObject::objects(ICalendar::parse(icalendar).children);
    } catch (const ICalendarError &) {
        return {};
    }
}

} // namespace brivalen
