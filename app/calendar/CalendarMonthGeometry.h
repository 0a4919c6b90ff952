#pragma once

#include <QPointF>
#include <QtGlobal>

namespace brivalen {

// The geometry of the month grid: seven columns, week rows one point apart.
namespace CalendarMonthGeometry {

constexpr double minimumRowHeight = 78;
constexpr double detailColumnWidth = 285;
constexpr double detailThreshold = 1000;
constexpr double chipHeight = 23;
constexpr double chipPitch = 26;   // a chip and the spacing below it
constexpr double chipZoneTop = 32; // padding, day number and spacing above the first chip
constexpr double miniMonthWidth = 230;
constexpr double miniMonthGap = 24;

// Rows of the grid for its number of days, at least one.
qsizetype rowCount(qsizetype dayCount);
struct ChipMeasures;
// The height of a week row for the content height: at least 78 points, and at least the day
// number, one chip and the overflow line under it.
double rowHeight(double contentHeight, qsizetype dayCount, const ChipMeasures &chips);
double rowHeight(double contentHeight, qsizetype dayCount);
// The height the grid takes: rows one point apart.
double gridHeight(double rowHeight, qsizetype dayCount);
// Whether the day detail stands beside the grid.
bool showsDetail(double contentWidth);
// The vertical measures of a cell's chips: where the first one starts under the day number, a
// chip's height and its pitch. Those of the system's text size by default; a larger text makes
// them taller, so that the day number and a chip's line of title stay whole.
struct ChipMeasures {
    double zoneTop = chipZoneTop;
    double height = chipHeight;
    double pitch = chipPitch;
    // The overflow line's height under the last chip shown: a row shows no more chips than leave
    // it whole. None by default, where the thresholds below hold.
    double overflowLine = 0;
};
// For the line heights of the day number and of a chip's title.
ChipMeasures chipMeasures(double numberLineHeight, double titleLineHeight);
// Chips a cell shows before its overflow button: at the system's text size 3 from 116 points, 2
// from 94, else 1.
int visibleChipRows(double rowHeight, const ChipMeasures &chips = {});

// The cell under a point, clamped to the grid (negative coordinates count as 0).
qsizetype cellIndex(QPointF point, double gridWidth, double rowHeight, qsizetype rows);
// Whether a point's height inside its row lies on the chips of a cell holding `eventCount`
// events with `visibleRows` chip rows.
bool isInChipZone(double y, double rowHeight, qsizetype eventCount, int visibleRows,
                  const ChipMeasures &chips = {});

// Mini months that stand side by side in the year grid: at least one.
int yearColumns(double width);

} // namespace CalendarMonthGeometry

} // namespace brivalen
