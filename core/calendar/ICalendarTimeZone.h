#pragma once

#include "core/calendar/ICalendar.h"

#include <optional>

namespace brivalen {

// Writes VTIMEZONE components from the platform's time-zone data.
namespace ICalendarTimeZone {

// The VTIMEZONE for a TZID, covering the years that the object's dates in that zone span (ten
// more years for a recurring object without an end), or none when the TZID is unknown.
std::optional<ICalendarComponent> component(const QString &tzid, const ICalendarComponent &object);

// The VTIMEZONE for a TZID over whole years, first to last included.
std::optional<ICalendarComponent> component(const QString &tzid, qint64 firstYear, qint64 lastYear);

} // namespace ICalendarTimeZone

} // namespace brivalen
