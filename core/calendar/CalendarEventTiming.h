#pragma once

#include "core/calendar/GregorianCalendar.h"

namespace brivalen {

// The arithmetic of dragging an event or one of its edges.
namespace CalendarEventTiming {

enum class Action { move, start, end };

// The new interval of an event after a drag of whole days and minutes (minutes count for timed
// events only). A resize never makes a timed event shorter than 15 minutes or an all-day event
// shorter than one day.
CalendarInterval adjusted(const CalendarInterval &interval, Action action, qint64 days,
                          qint64 minutes, bool isAllDay, const GregorianCalendar &calendar);

} // namespace CalendarEventTiming

} // namespace brivalen
