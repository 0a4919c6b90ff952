#pragma once

#include "core/calendar/ICalendar.h"

#include <QList>
#include <QString>

#include <optional>

namespace brivalen {

// The rules of whole iCalendar resources that read dates and time zones.
namespace ICalendar {

// Same UID and same RECURRENCE-ID date (read with the resource's VTIMEZONE components): the
// same object.
bool sameIdentity(const ICalendarComponent &component, const ICalendarComponent &other,
                  const QList<ICalendarComponent> &timeZones = {});

// The VCALENDAR to store and send for an object: PRODID rewritten, the object replacing itself
// among the children or appended, and a VTIMEZONE added for every TZID the object names that
// the calendar does not define yet.
ICalendarComponent calendar(const ICalendarComponent &wrapping,
                            const std::optional<ICalendarComponent> &in, const QString &productID);

} // namespace ICalendar

} // namespace brivalen
