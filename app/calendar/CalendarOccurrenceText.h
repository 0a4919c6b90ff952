#pragma once

#include "core/calendar/CalendarOccurrence.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace brivalen {

// The day label of the calendar views: abbreviated weekday, day and abbreviated month, in the
// application's language and the system's time zone ("mer. 11 mars").
QString shortDayText(const QDateTime &date);

// Why an occurrence cannot be edited, or none when it can.
std::optional<QString> occurrenceNoteText(const CalendarOccurrence &occurrence);

} // namespace brivalen
