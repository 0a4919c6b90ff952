/*
 * Lays out the timed occurrences of one day as boxes that never overlap within a column.
 * Occurrences that touch the day become entries in minutes since midnight, are sorted by start,
 * and then go one by one into the first free column. Entries chained by overlap form a group that
 * shares one column count, so the sort must come before the column pass.
 */
#include "core/calendar/CalendarDayLayout.h"

#include <algorithm>

namespace brivalen {

namespace CalendarDayLayout {

QList<CalendarEventPlacement> place(const QList<CalendarOccurrence> &occurrences,
                                    const QDateTime &day, const GregorianCalendar &calendar)
{
    const CalendarInterval dayInterval = calendar.interval(GregorianCalendar::Unit::day, day);
    auto minuteOf = [&](const QDateTime &instant) {
        const CalendarDateParts parts = calendar.parts(instant);
        return double(parts.hour * 60 + parts.minute);
    };

    struct Entry {
        CalendarEventPlacement placement;
        QString id;
    };
    std::vector<Entry> entries;
    for (const CalendarOccurrence &occurrence : occurrences) {
        if (occurrence.isAllDay || !occurrence.start || !occurrence.overlaps(day, calendar))
            continue;
        const QDateTime start = *occurrence.start;
        const QDateTime end = occurrence.end ? *occurrence.end : start;
        CalendarEventPlacement p{occurrence, 0, 0, 0, 1};
        p.startMinute = start <= dayInterval.start ? 0 : minuteOf(start);
        // An end at the next midnight would read as minute 0, so an end on or past the day's end
        // becomes 1440.
        const double rawEnd = end >= dayInterval.end ? 1440 : minuteOf(end);
        // Short events get at least 20 minutes, cut off at midnight: 600 to 605 becomes 600 to
        // 620, and 1430 to 1435 becomes 1430 to 1440.
        p.endMinute = std::min(std::max(p.startMinute + 20, rawEnd), 1440.0);
        entries.push_back({p, occurrence.id()});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.placement.startMinute != b.placement.startMinute)
            return a.placement.startMinute < b.placement.startMinute;
        return a.id < b.id;
    });

    // Holds the last end minute of each column in the open group. With 60 to 120, 90 to 150 and
    // 120 to 180, the third reuses column 0, and all three get a count of 2.
    std::vector<double> columnEnds;
    std::size_t groupStart = 0;
    auto closeGroup = [&](std::size_t until) {
        for (std::size_t i = groupStart; i < until; ++i)
            entries[i].placement.columnCount = std::max<qint64>(qint64(columnEnds.size()), 1);
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CalendarEventPlacement &p = entries[i].placement;
        const bool allFree =
            std::all_of(columnEnds.begin(), columnEnds.end(),
                        [&](double columnEnd) { return columnEnd <= p.startMinute; });
        if (!columnEnds.empty() && allFree) {
            closeGroup(i);
            columnEnds.clear();
            groupStart = i;
        }
        const auto freeColumn =
            std::find_if(columnEnds.begin(), columnEnds.end(),
                         [&](double columnEnd) { return columnEnd <= p.startMinute; });
        if (freeColumn == columnEnds.end()) {
            p.column = qint64(columnEnds.size());
            columnEnds.push_back(p.endMinute);
        } else {
            p.column = qint64(freeColumn - columnEnds.begin());
            *freeColumn = p.endMinute;
        }
    }
    // The last group has no later entry to close it.
    closeGroup(entries.size());

    QList<CalendarEventPlacement> result;
    for (const Entry &entry : entries)
        result.append(entry.placement);
    return result;
}

} // namespace CalendarDayLayout

} // namespace brivalen
