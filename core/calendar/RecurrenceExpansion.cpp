/*
 * Turns a DTSTART and a recurrence rule into sorted, distinct start instants within a half-open
 * window. The work is done in wall-clock milliseconds of the event's calendar and converted to UTC
 * one candidate at a time, so an occurrence keeps its local time across offset changes.
 * expandMsecs first tests whether the rule is simple enough to expand, then steps through its
 * periods, collecting instants from DTSTART on. Window and exclusions are applied to the collected
 * instants last, so that COUNT is used up by hidden occurrences too. canExpand answers from the
 * same test, and expand wraps the numbers in QDateTime.
 */
#include "core/calendar/RecurrenceExpansion.h"
#include "core/calendar/CalendarArithmetic.h"

#include <algorithm>
#include <unordered_set>

namespace brivalen {

namespace {

// Wall-clock milliseconds since 1970 of the DTSTART as written, in the event's calendar.
qint64 writtenLocalMsecs(const ICalendarDate &start, const GregorianCalendar &calendar)
{
    const CalendarDateParts p = start.wallClock(calendar);
    // Counting from the first of the month lets a day number past the month's end roll over into
    // the next month.
    return GregorianCalendar::daysFromCivil(p.year, p.month, 1) * msecsPerDay +
           ((qint64(p.day) - 1) * 86400 + qint64(p.hour) * 3600 + p.minute * 60 + p.second) * 1000;
}

// A BYMONTHDAY or BYMONTH is accepted only if it repeats what DTSTART already says, because the
// period stepping reads neither list. With a DTSTART on 15 March, BYMONTHDAY=15 passes, while 1,15
// or 20 is refused.
bool expandable(const RecurrenceRule &rule, const ICalendarDate &startDate,
                const std::optional<QDateTime> &start, const GregorianCalendar &calendar)
{
    if (rule.isBeyondUs || !start)
        return false;
    CalendarDateParts parts;
    GregorianCalendar::civilFromDays(floorDiv(writtenLocalMsecs(startDate, calendar), msecsPerDay),
                                     parts.year, parts.month, parts.day);
    if (!rule.monthDays.isEmpty() &&
        !(rule.monthDays.size() == 1 && rule.monthDays.first() == parts.day))
        return false;
    if (!rule.months.isEmpty())
        return rule.months.size() == 1 && rule.months.first() == parts.month;
    return true;
}

GregorianCalendar::Unit expansionUnitOf(RecurrenceRule::Frequency frequency)
{
    switch (frequency) {
    case RecurrenceRule::Frequency::daily:
        return GregorianCalendar::Unit::day;
    case RecurrenceRule::Frequency::weekly:
        return GregorianCalendar::Unit::week;
    case RecurrenceRule::Frequency::monthly:
        return GregorianCalendar::Unit::month;
    case RecurrenceRule::Frequency::yearly:
        return GregorianCalendar::Unit::year;
    case RecurrenceRule::Frequency::secondly:
    case RecurrenceRule::Frequency::minutely:
    case RecurrenceRule::Frequency::hourly:
        break; // never expanded
    }
    return GregorianCalendar::Unit::day;
}

} // namespace

namespace RecurrenceExpansion {

GregorianCalendar calendar(const ICalendarDate &start, const QTimeZone &fallback)
{
    if (const auto own = start.zoneCalendar(2))
        return *own;
    return GregorianCalendar(timeZone(start, fallback), 2);
}

QTimeZone timeZone(const ICalendarDate &start, const QTimeZone &fallback)
{
    switch (start.form()) {
    case ICalendarDate::Form::zoned:
        // A TZID that does not resolve is read in the fallback zone, like a floating time, and
        // does not fail.
        if (const auto zone = GregorianCalendar::resolveTimeZone(start.timeZone()))
            return *zone;
        return fallback;
    case ICalendarDate::Form::utc:
        return QTimeZone::utc();
    case ICalendarDate::Form::day:
    case ICalendarDate::Form::floating:
        return fallback;
    }
    return fallback;
}

// Uses the same calendar and test as expandMsecs, so the answer matches the path taken there.
bool canExpand(const RecurrenceRule &rule, const ICalendarDate &start, const QTimeZone &fallback)
{
    const GregorianCalendar eventCalendar = calendar(start, fallback);
    return expandable(rule, start, start.date(eventCalendar), eventCalendar);
}

std::vector<qint64> expandMsecs(const ICalendarDate &start, const RecurrenceRule &rule,
                                const QSet<qint64> &excluded, qint64 windowStart, qint64 windowEnd,
                                const QTimeZone &fallback, const QSet<qint64> &excludedDays,
                                const std::vector<qint64> &listed)
{
    const GregorianCalendar calendar = RecurrenceExpansion::calendar(start, fallback);
    const std::optional<QDateTime> startDate = start.date(calendar);
    if (!startDate)
        return {};
    const qint64 startMs = startDate->toMSecsSinceEpoch();

    // The listed instants that show: in the window, neither excluded nor on an excluded day.
    auto shows = [&](qint64 instant) {
        if (instant < windowStart || instant >= windowEnd || excluded.contains(instant))
            return false;
        // The excluded day is matched in local time: 23:30 UTC in a zone two hours ahead belongs
        // to the next day. The floor division keeps this right before 1970 as well.
        return excludedDays.isEmpty() ||
               !excludedDays.contains(floorDiv(calendar.localMsecs(instant), msecsPerDay));
    };
    auto withListed = [&](std::vector<qint64> result) {
        // Returning early relies on the callers passing a result that is already sorted and
        // distinct.
        if (listed.empty())
            return result;
        for (qint64 instant : listed) {
            if (shows(instant))
                result.push_back(instant);
        }
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
        return result;
    };

    // Without a usable rule the series is DTSTART alone, joined by the listed instants.
    if (!expandable(rule, start, startDate, calendar)) {
        if (windowStart <= startMs && startMs < windowEnd)
            return withListed({startMs});
        return withListed({});
    }

    // The end of the series. A date UNTIL on a timed series takes in that whole day.
    std::optional<qint64> untilMs;
    if (rule.until) {
        if (rule.until->form() == ICalendarDate::Form::day && !start.isAllDay()) {
            if (rule.until->year() >= -100000 && rule.until->year() <= 100000) {
                const qint64 day = GregorianCalendar::daysFromCivil(
                    rule.until->year(), int(rule.until->month()), int(rule.until->day()));
                // The last millisecond before the next local midnight, found by converting that
                // midnight and not by adding 24 hours, so a day with an offset change is still
                // covered whole.
                untilMs = calendar.utcMsecs((day + 1) * msecsPerDay) - 1;
            }
        } else if (const auto until = rule.until->date(calendar))
            untilMs = until->toMSecsSinceEpoch();
    }

    // The wall-clock time of DTSTART is what repeats, also when DTSTART itself falls in a
    // skipped hour and its instant lies after the change.
    const qint64 localStart = writtenLocalMsecs(start, calendar);
    // Flooring keeps timeOfDay from zero up to a day even before 1970: one hour before the epoch
    // is day -1 at 23:00.
    const qint64 startDay = floorDiv(localStart, msecsPerDay);
    const qint64 timeOfDay = localStart - startDay * msecsPerDay;
    qint64 startYear;
    int startMonth, startMonthDay;
    GregorianCalendar::civilFromDays(startDay, startYear, startMonth, startMonthDay);

    // BYDAY listed once per weekday, Monday first: a rule may repeat a weekday many times.
    std::vector<int> weekdayOffsets; // days after Monday
    if (rule.frequency == RecurrenceRule::Frequency::weekly) {
        bool seen[7] = {};
        for (qint64 w : rule.weekdays) {
            // Weekdays are numbered from Sunday as 1, so Monday (2) maps to 0 and Sunday (1) to 6.
            // Other numbers are ignored.
            if (w >= 1 && w <= 7)
                seen[(w - 2 + 7) % 7] = true;
        }
        for (int i = 0; i < 7; ++i) {
            if (seen[i])
                weekdayOffsets.push_back(i);
        }
    }

    // DTSTART is the first occurrence even when BYDAY does not name its weekday, and it uses up
    // one of COUNT.
    std::vector<qint64> collected{startMs};
    // Candidates mostly come in increasing order: one after the latest is new. The others (a
    // wall-clock time that a change of offset moved back) are looked up in a set, built then.
    qint64 latest = startMs;
    std::unordered_set<qint64> collectedSet;
    // An accepted candidate must be added to collected before the next call, because the set is
    // later filled from there. An empty set means it is not built yet, as collected holds at least
    // DTSTART.
    auto isNew = [&](qint64 candidate) {
        if (candidate > latest) {
            latest = candidate;
            if (!collectedSet.empty())
                collectedSet.insert(candidate);
            return true;
        }
        if (candidate == latest)
            return false;
        if (collectedSet.empty())
            collectedSet.insert(collected.begin(), collected.end());
        return collectedSet.insert(candidate).second;
    };
    const bool counted = rule.count.has_value();
    const qint64 count = rule.count.value_or(0);
    bool done = counted && count <= 1;

    qint64 firstPeriod = 0;
    // A counted rule has to start at period 0, since occurrences before the window use up COUNT.
    // Others jump ahead with one period of margin: ten whole weeks at an interval of 2 give 10 / 2
    // - 1 = 4, eight weeks after DTSTART. The interval must not be zero.
    if (!counted && windowStart > startMs) {
        const qint64 units =
            calendar.wholeUnits(expansionUnitOf(rule.frequency), *startDate,
                                QDateTime::fromMSecsSinceEpoch(windowStart, Qt::UTC));
        firstPeriod = std::max<qint64>(units / rule.interval - 1, 0);
    }

    qint64 candidatesSeen = 0;
    std::vector<qint64> candidates;
    candidates.reserve(7);
    for (qint64 p = firstPeriod; !done && p <= firstPeriod + maximumPeriods; ++p) {
        // Checked between periods only, so a weekly rule with seven days can go from 999 to 1006.
        if (qint64(collected.size()) >= maximumOccurrences)
            break;
        qint64 n;
        if (__builtin_mul_overflow(p, rule.interval, &n))
            break;

        candidates.clear();
        switch (rule.frequency) {
        case RecurrenceRule::Frequency::daily:
        case RecurrenceRule::Frequency::weekly: {
            const qint64 factor = rule.frequency == RecurrenceRule::Frequency::weekly ? 7 : 1;
            qint64 days;
            // Leaves just the switch: the period yields no candidates. The bound also keeps the
            // millisecond arithmetic within qint64.
            if (__builtin_mul_overflow(n, factor, &days) || days > 40000000)
                break;
            const qint64 day = startDay + days;
            if (weekdayOffsets.empty()) {
                candidates.push_back(calendar.utcMsecs(day * msecsPerDay + timeOfDay));
            } else {
                // Day 0, a Thursday, gives 3 and so Monday is day -3. The second modulo keeps the
                // remainder positive for days before 1970.
                const qint64 monday = day - ((day + 3) % 7 + 7) % 7; // 1970-01-05 was a Monday
                for (int offset : weekdayOffsets)
                    candidates.push_back(
                        calendar.utcMsecs((monday + offset) * msecsPerDay + timeOfDay));
            }
            break;
        }
        case RecurrenceRule::Frequency::secondly:
        case RecurrenceRule::Frequency::minutely:
        case RecurrenceRule::Frequency::hourly:
            break; // never expanded
        case RecurrenceRule::Frequency::monthly:
        case RecurrenceRule::Frequency::yearly: {
            const qint64 months = rule.frequency == RecurrenceRule::Frequency::yearly ? 12 : 1;
            qint64 shift;
            if (__builtin_mul_overflow(n, months, &shift) || shift > 1200000)
                break;
            // Months are counted from year 0 to carry over years: November 2024 plus 3 is 24288 +
            // 10 + 3 = 24301, thus year 2025, month 2.
            const qint64 monthIndex = startYear * 12 + (startMonth - 1) + shift;
            const qint64 year = floorDiv(monthIndex, 12);
            const int month = int(monthIndex - year * 12) + 1;
            // A month lacking the day is skipped, not clamped, and takes nothing from COUNT: from
            // 31 January the next monthly occurrence is 31 March.
            if (startMonthDay > GregorianCalendar::daysInMonth(year, month))
                break;
            const qint64 day = GregorianCalendar::daysFromCivil(year, month, startMonthDay);
            candidates.push_back(calendar.utcMsecs(day * msecsPerDay + timeOfDay));
            break;
        }
        }

        for (qint64 candidate : candidates) {
            if (++candidatesSeen > maximumCandidates) {
                done = true;
                break;
            }
            // In the first week, BYDAY can name days before DTSTART.
            if (candidate < startMs)
                continue;
            if (untilMs && candidate > *untilMs) {
                done = true;
                break;
            }
            // A counted rule runs on past the window until COUNT, UNTIL or a limit ends it; shows
            // drops the surplus.
            if (!counted && candidate >= windowEnd) {
                done = true;
                break;
            }
            if (!isNew(candidate))
                continue;
            collected.push_back(candidate);
            if (counted && qint64(collected.size()) >= count) {
                done = true;
                break;
            }
        }
    }

    std::sort(collected.begin(), collected.end());
    // Keeps the earliest instants. The clamp empties the list for a COUNT of 0 and stops resize
    // from padding with zeros when UNTIL ended the series early, say after 3 of 5.
    if (counted)
        collected.resize(std::size_t(std::clamp<qint64>(count, 0, qint64(collected.size()))));

    std::vector<qint64> result;
    // Excluded instants go only now, so COUNT=5 with one of them excluded shows four.
    for (qint64 instant : collected) {
        if (shows(instant))
            result.push_back(instant);
    }
    return withListed(std::move(result));
}

QList<QDateTime> expand(const ICalendarDate &start, const RecurrenceRule &rule,
                        const QSet<qint64> &excluded, const CalendarInterval &window,
                        const QTimeZone &fallback, const QSet<qint64> &excludedDays,
                        const std::vector<qint64> &listed)
{
    QList<QDateTime> result;
    for (qint64 instant :
         expandMsecs(start, rule, excluded, window.start.toMSecsSinceEpoch(),
                     window.end.toMSecsSinceEpoch(), fallback, excludedDays, listed))
        result.append(QDateTime::fromMSecsSinceEpoch(instant, Qt::UTC));
    return result;
}

} // namespace RecurrenceExpansion

} // namespace brivalen
