#pragma once

#include "core/calendar/GregorianCalendar.h"
#include "core/calendar/ICalendar.h"

#include <QString>

namespace brivalen {

// The text of iCalendar date and date-time values, read and written without their time zone:
// what both the date values and the time zones that a resource defines are read from.
namespace ICalendarDateText {

enum class Form {
    day,   // "20240305", or any value marked VALUE=DATE
    utc,   // "20240305T140709Z"
    local, // "20240305T140709": floating, or in the zone that its TZID names
};

struct Value {
    Form form = Form::local;
    // As written; a day at 00:00:00.
    CalendarDateParts parts;

    bool operator==(const Value &) const = default;
};

// The value of a date property; throws ICalendarError (malformed).
Value read(const ICalendarProperty &property);
// "yyyyMMddTHHmmss" with an optional "Z"; throws ICalendarError (malformed).
CalendarDateParts dateTime(const QString &text);
// "yyyyMMddTHHmmss".
QString format(const CalendarDateParts &parts);

} // namespace ICalendarDateText

} // namespace brivalen
