#pragma once

#include "core/calendar/GregorianCalendar.h"
#include "core/calendar/ICalendarDate.h"
#include "core/calendar/RecurrenceRule.h"

#include <QList>
#include <QSet>
#include <QTimeZone>

#include <vector>

namespace brivalen {

// Expands a recurrence rule from a DTSTART into the start instants of its occurrences.
namespace RecurrenceExpansion {

// Periods stepped after the first one.
inline constexpr qint64 maximumPeriods = 10000;
// Collected instants after which no further period is stepped.
inline constexpr qint64 maximumOccurrences = 1000;
// Candidates looked at for one series, whatever the rule: a period gives at most seven.
inline constexpr qint64 maximumCandidates = 7 * (maximumPeriods + 1);

QTimeZone timeZone(const ICalendarDate &start, const QTimeZone &fallback);
// The calendar the series is computed in: the zone of a zoned DTSTART (also one the resource
// defines itself), UTC for a UTC one, else the fallback zone; Monday first.
GregorianCalendar calendar(const ICalendarDate &start, const QTimeZone &fallback);
bool canExpand(const RecurrenceRule &rule, const ICalendarDate &start, const QTimeZone &fallback);

// The start instants in the window (half-open), ascending and distinct, leaving out the
// excluded instants (milliseconds since 1970) and the instances that start on an excluded day
// (days since 1970-01-01 in the series' zone). `listed` instants (RDATE) join the rule's, with
// the same exclusions, also when the rule itself cannot be expanded.
QList<QDateTime> expand(const ICalendarDate &start, const RecurrenceRule &rule,
                        const QSet<qint64> &excluded, const CalendarInterval &window,
                        const QTimeZone &fallback, const QSet<qint64> &excludedDays = {},
                        const std::vector<qint64> &listed = {});

// The same in milliseconds since 1970, for callers that work on numbers.
std::vector<qint64> expandMsecs(const ICalendarDate &start, const RecurrenceRule &rule,
                                const QSet<qint64> &excluded, qint64 windowStart, qint64 windowEnd,
                                const QTimeZone &fallback, const QSet<qint64> &excludedDays = {},
                                const std::vector<qint64> &listed = {});

} // namespace RecurrenceExpansion

} // namespace brivalen
