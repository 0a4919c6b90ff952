/*
 * The functions differ in how they group their input: a whole list split by UID and sorted, a list
 * taken as one series, or one object placed without expansion.
 */
#pragma once

#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QList>
#include <QTimeZone>

#include <utility>

namespace brivalen {

// Turns calendar objects into the occurrences that meet a window of time.
namespace CalendarSeries {

using PathObject = std::pair<QString, CalendarObject>;

// Dated occurrences come first by start; undated tasks follow.
QList<CalendarOccurrence> occurrences(const QList<PathObject> &objects,
                                      const CalendarInterval &window, const QTimeZone &zone);
// The caller must pass the members of a single series.
QList<CalendarOccurrence> seriesOccurrences(const QList<PathObject> &members,
                                            const CalendarInterval &window, const QTimeZone &zone);
std::optional<CalendarOccurrence> singleOccurrence(const CalendarObject &object,
                                                   const QString &path,
                                                   const CalendarInterval &window,
                                                   const QTimeZone &zone);

} // namespace CalendarSeries

} // namespace brivalen
