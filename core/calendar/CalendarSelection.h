#pragma once

#include "core/calendar/GregorianCalendar.h"

namespace brivalen {

// A range selected by dragging over a timeline or over days of a grid.
struct CalendarSelection {
    CalendarInterval interval;
    bool isAllDay = false;

    // Quarter hours of one day, at least 15 minutes; offsets in either order.
    static CalendarSelection timed(const QDateTime &day, double fromMinute, double toMinute,
                                   const GregorianCalendar &calendar);
    // Whole days from the earlier instant's day to the later one's, included.
    static CalendarSelection allDay(const QDateTime &from, const QDateTime &to,
                                    const GregorianCalendar &calendar);

    bool operator==(const CalendarSelection &) const = default;
};

} // namespace brivalen
