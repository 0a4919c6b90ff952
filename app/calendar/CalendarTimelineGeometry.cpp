/*
 * Pure arithmetic that turns dates, day counts and placements into widths, minutes and rectangles.
 * The widths build on each other: the hour column goes into the content width, and what is left of
 * that is shared out among the days. One minute is one point, so minutes serve directly as y
 * coordinates for drawing and hit testing.
 */
#include "app/calendar/CalendarTimelineGeometry.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace brivalen::CalendarTimelineGeometry {

double hourColumnWidth(const QFont &labelFont, const QStringList &labels)
{
    const QFontMetricsF metrics(labelFont);
    double label = 0;
    for (const QString &text : labels)
        label = std::max(label, metrics.horizontalAdvance(text));
    return std::max(hourLabelWidth, std::ceil(label) + 8);
}

double contentWidth(double availableWidth, qsizetype dayCount, double hourColumn,
                    double minimumColumn)
{
    // With 816 available, seven days, a 48 hour column and a minimum of 110, the days need 818
    // against 800, so the result is 818 and dayColumnWidth gives 110.
    return std::max(availableWidth - outerInset, double(dayCount) * minimumColumn + hourColumn);
}

double dayColumnWidth(double availableWidth, qsizetype dayCount, double hourColumn,
                      double minimumColumn)
{
    return (contentWidth(availableWidth, dayCount, hourColumn, minimumColumn) - hourColumn) /
           double(std::max<qsizetype>(dayCount, 1));
}

double minuteOfDay(const QDateTime &moment, const QDateTime &day, const GregorianCalendar &calendar)
{
    const QDateTime start = calendar.startOfDay(day);
    const QDateTime next =
        calendar.adding(GregorianCalendar::Unit::day, 1, start).value_or(start.addDays(1));
    if (moment <= start)
        return 0;
    if (moment >= next)
        return dayHeight;
    // The hour and minute are read off the calendar instead of counted from midnight, so 14:30 is
    // 870 even on a day when the clocks change.
    const CalendarDateParts parts = calendar.parts(moment);
    return double(parts.hour * 60 + parts.minute);
}

bool isMultiDay(const CalendarOccurrence &occurrence, const GregorianCalendar &calendar)
{
    if (occurrence.isAllDay || !occurrence.start || !occurrence.end)
        return false;
    return calendar.wholeUnits(GregorianCalendar::Unit::day, *occurrence.start, *occurrence.end) >=
           1;
}

bool isLastDay(const CalendarOccurrence &occurrence, const QDateTime &day,
               const GregorianCalendar &calendar)
{
    if (!occurrence.end)
        return true;
    QDateTime last;
    if (occurrence.isAllDay) {
        const QDateTime end = calendar.startOfDay(*occurrence.end);
        last = calendar.adding(GregorianCalendar::Unit::day, -1, end).value_or(end);
    } else {
        // A timed event ending exactly at midnight thus ends on the day before.
        last = occurrence.end->addSecs(-1);
    }
    return calendar.isSameDay(last, day);
}

QRectF chipRect(const CalendarEventPlacement &placement, double columnWidth, double startMinute,
                double endMinute, qint64 shiftedColumns)
{
    // In a 110 wide column shared by two, each share is 52: the second chip starts at 55 and is 50
    // wide. A columnCount of 0 counts as one.
    const double share =
        (columnWidth - 2 * chipInset) / double(std::max<qint64>(placement.columnCount, 1));
    const double width = std::max(share - chipGap, minimumChipWidth);
    const double height = std::max(endMinute - startMinute - chipGap, minimumChipHeight);
    const double x =
        double(placement.column) * share + chipInset + double(shiftedColumns) * columnWidth;
    return {x, startMinute, width, height};
}

bool isOnChip(const QList<CalendarEventPlacement> &placements, double columnWidth, QPointF point)
{
    for (const CalendarEventPlacement &placement : placements) {
        const double share =
            (columnWidth - 2 * chipInset) / double(std::max<qint64>(placement.columnCount, 1));
        const double left = double(placement.column) * share + chipInset;
        // The gap after each share is no part of a chip.
        if (left <= point.x() && point.x() <= left + share - chipGap &&
            placement.startMinute <= point.y() && point.y() <= placement.endMinute)
            return true;
    }
    return false;
}

} // namespace brivalen::CalendarTimelineGeometry
