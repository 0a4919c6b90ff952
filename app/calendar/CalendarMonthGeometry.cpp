#include "app/calendar/CalendarMonthGeometry.h"

#include <algorithm>
#include <cmath>

namespace brivalen::CalendarMonthGeometry {

qsizetype rowCount(qsizetype dayCount)
{
    return std::max<qsizetype>(dayCount / 7, 1);
}

double rowHeight(double contentHeight, qsizetype dayCount, const ChipMeasures &chips)
{
    // The day number, a chip and the overflow line under it ("+ 2"), a line of the chip's size.
    const double least =
        std::max(minimumRowHeight, chips.zoneTop + chips.pitch + (chips.height - 8));
    return std::max(least, (contentHeight - 48) / double(rowCount(dayCount)));
}

double rowHeight(double contentHeight, qsizetype dayCount)
{
    return rowHeight(contentHeight, dayCount, ChipMeasures{});
}

double gridHeight(double rowHeight, qsizetype dayCount)
{
    return (rowHeight + 1) * double(dayCount / 7) - 1;
}

bool showsDetail(double contentWidth)
{
    return contentWidth >= detailThreshold;
}

ChipMeasures chipMeasures(double numberLineHeight, double titleLineHeight)
{
    ChipMeasures measures;
    // Padding, the day number and spacing above the first chip; 4 points above and below the
    // title inside a chip; 3 points between chips.
    measures.zoneTop = std::max(chipZoneTop, 5 + std::ceil(numberLineHeight) + 3);
    measures.height = std::max(chipHeight, std::ceil(titleLineHeight) + 8);
    measures.pitch = measures.height + (chipPitch - chipHeight);
    return measures;
}

int visibleChipRows(double rowHeight, const ChipMeasures &chips)
{
    if (rowHeight >= chips.zoneTop + 3 * chips.pitch + std::max(6.0, chips.overflowLine))
        return 3;
    if (rowHeight >= chips.zoneTop + 2 * chips.pitch + std::max(10.0, chips.overflowLine))
        return 2;
    return 1;
}

namespace {

qsizetype truncatedIndex(double value, double pitch, qsizetype last)
{
    const double index = std::trunc(value / pitch);
    if (!(index > 0))
        return 0;
    return index >= double(last) ? last : qsizetype(index);
}

} // namespace

qsizetype cellIndex(QPointF point, double gridWidth, double rowHeight, qsizetype rows)
{
    const double columnWidth = std::max(gridWidth / 7, 1.0);
    const double pitch = rowHeight + 1;
    const qsizetype column = truncatedIndex(point.x(), columnWidth, 6);
    const qsizetype row = truncatedIndex(point.y(), pitch, std::max<qsizetype>(rows - 1, 0));
    return row * 7 + column;
}

bool isInChipZone(double y, double rowHeight, qsizetype eventCount, int visibleRows,
                  const ChipMeasures &measures)
{
    const double inRow = std::fmod(y, rowHeight + 1);
    const double chips = double(std::min<qsizetype>(eventCount, visibleRows));
    return inRow >= measures.zoneTop && inRow < measures.zoneTop + measures.pitch * chips;
}

int yearColumns(double width)
{
    const int columns = int(std::floor((width + miniMonthGap) / (miniMonthWidth + miniMonthGap)));
    return std::max(columns, 1);
}

} // namespace brivalen::CalendarMonthGeometry
