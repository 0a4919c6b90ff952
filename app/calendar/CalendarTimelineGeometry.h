#pragma once

#include "core/calendar/CalendarDayLayout.h"
#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>

namespace brivalen {

// The geometry of the day and week timeline: one point per minute, a day 1,440 points tall.
namespace CalendarTimelineGeometry {

constexpr double dayHeight = 1440;
constexpr double hourRowHeight = 60;
// The hour column at the system's text size; it widens for larger hour labels.
constexpr double hourLabelWidth = 48;
constexpr double outerInset = 16;
// Narrow enough for a week to show whole beside the sidebar at the window's first size.
constexpr double minimumColumnWidth = 110;
constexpr double dayTitleHeight = 44;
constexpr double chipInset = 3;
constexpr double chipGap = 2;
constexpr double minimumChipWidth = 10;
constexpr double minimumChipHeight = 18;
constexpr double bannerChipHeight = 26;
constexpr int bannerChipLimit = 3;

// The hour column for these hour labels in this font: 48 wide, wider where the longest label
// needs more than the 40 points a label has at that width.
double hourColumnWidth(const QFont &labelFont, const QStringList &labels);

// The width of the grid for an available width and a number of days: the available width less
// the inset, but never less than the days at their minimum width beside the hour labels.
// A larger text size may ask for a wider minimum so that the day titles stay whole.
double contentWidth(double availableWidth, qsizetype dayCount, double hourColumn = hourLabelWidth,
                    double minimumColumn = minimumColumnWidth);
double dayColumnWidth(double availableWidth, qsizetype dayCount, double hourColumn = hourLabelWidth,
                      double minimumColumn = minimumColumnWidth);

// Minutes since the start of the day holding `day` (seconds dropped), from 0 to 1,440.
double minuteOfDay(const QDateTime &moment, const QDateTime &day,
                   const GregorianCalendar &calendar);

// Not all-day, with a start and an end a whole day or more apart: drawn in the banner row.
bool isMultiDay(const CalendarOccurrence &occurrence, const GregorianCalendar &calendar);
// Whether `day` is the occurrence's last day: the day before an all-day end, the day of a timed
// end less one second; every day when there is no end.
bool isLastDay(const CalendarOccurrence &occurrence, const QDateTime &day,
               const GregorianCalendar &calendar);

// The chip of a placement in a column of width w, for the minutes it is drawn at, shifted by
// whole columns while it is moved sideways.
QRectF chipRect(const CalendarEventPlacement &placement, double columnWidth, double startMinute,
                double endMinute, qint64 shiftedColumns = 0);
inline QRectF chipRect(const CalendarEventPlacement &placement, double columnWidth)
{
    return chipRect(placement, columnWidth, placement.startMinute, placement.endMinute);
}
// Chips shorter than 40 minutes show their title only; a start handle from 36 minutes on.
inline bool isCompactChip(double minutes)
{
    return minutes < 40;
}
inline bool hasStartHandle(double minutes)
{
    return minutes >= 36;
}

// Whether a point of a column (y being the minute) lies on one of its laid-out chips.
bool isOnChip(const QList<CalendarEventPlacement> &placements, double columnWidth, QPointF point);

} // namespace CalendarTimelineGeometry

} // namespace brivalen
