#pragma once

#include "core/calendar/GregorianCalendar.h"
#include "core/calendar/ICalendar.h"

#include <memory>
#include <optional>

namespace brivalen {

// Writes VTIMEZONE components from the platform's time-zone data, and reads the zones that a
// resource defines with its own VTIMEZONE components.
namespace ICalendarTimeZone {

// The offsets of the zone that a VTIMEZONE defines through its STANDARD and DAYLIGHT
// observances (DTSTART, TZOFFSETFROM, TZOFFSETTO, and a yearly RRULE or RDATE list), or null
// when the component is no readable definition. Results are cached.
std::shared_ptr<const ZoneOffsets> definedZone(const ICalendarComponent &timeZone);

// The same for the first VTIMEZONE among `components` whose TZID is `tzid`; null when there is
// none or it does not read.
std::shared_ptr<const ZoneOffsets> definedZone(const QString &tzid,
                                               const QList<ICalendarComponent> &components);

// The VTIMEZONE components among a resource's components.
QList<ICalendarComponent> timeZones(const QList<ICalendarComponent> &components);

// The VTIMEZONE for a TZID, covering the years that the object's dates in that zone span (ten
// more years for a recurring object without an end), or none when the TZID is unknown.
std::optional<ICalendarComponent> component(const QString &tzid, const ICalendarComponent &object);

// The VTIMEZONE for a TZID over whole years, first to last included.
std::optional<ICalendarComponent> component(const QString &tzid, qint64 firstYear, qint64 lastYear);

} // namespace ICalendarTimeZone

} // namespace brivalen
