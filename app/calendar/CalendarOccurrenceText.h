#pragma once

#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"
#include "core/foundation/JournalKnowledgeStatus.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace brivalen {

// The day label of the calendar views: abbreviated weekday, day and abbreviated month, in the
// application's language and the system's time zone ("mer. 11 mars").
QString shortDayText(const QDateTime &date);

// Why an occurrence cannot be edited, or none when it can.
std::optional<QString> occurrenceNoteText(const CalendarOccurrence &occurrence);

// The texts that the calendar views write about one occurrence.
namespace CalendarOccurrenceText {

// The decoded SUMMARY; "Sans titre" when there is none (an empty SUMMARY stays empty).
QString title(const CalendarOccurrence &occurrence);

// The time of the occurrence as seen from the day holding `day`: "Sans échéance", "Toute la
// journée" (with its last day when it runs longer), or the start and end times joined by an
// arrow, each with its day and month when it lies on another day.
QString timeText(const CalendarOccurrence &occurrence, const QDateTime &day,
                 const GregorianCalendar &calendar, const QLocale &locale = QLocale());

// "À faire", "En cours", "Terminé", "Annulé".
QString statusText(JournalKnowledgeStatus status);

// A date in the locale's best pattern for an ICU skeleton, in the calendar's zone.
QString dateText(const QDateTime &moment, const QString &skeleton,
                 const GregorianCalendar &calendar, const QLocale &locale = QLocale());

} // namespace CalendarOccurrenceText

} // namespace brivalen
