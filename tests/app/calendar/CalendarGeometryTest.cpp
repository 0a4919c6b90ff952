/*
 * Pins down the arithmetic that places days, chips and cells in the week's timeline and the
 * month's grid, and that maps points back to them. The functions take plain numbers and
 * placements, so no widget is created. Most cases sit just on either side of a limit, so a changed
 * constant or comparison shows up here.
 */
#include "app/calendar/CalendarMonthGeometry.h"
#include "app/calendar/CalendarTimelineGeometry.h"

#include "tests/app/calendar/CalendarFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarGeometryTest_cases {

using test::at;
using test::event;
namespace T = CalendarTimelineGeometry;
namespace M = CalendarMonthGeometry;

TEST(CalendarTimelineGeometryTest, ColumnsGrowWithTheWindowAboveTheirMinimum)
{
    // The days share what is left after 16 and the 48-wide hour column: (800 - 64) / 7 is about
    // 105, below the minimum, so 110 applies.
    EXPECT_DOUBLE_EQ(T::dayColumnWidth(800, 7), 110);
    EXPECT_DOUBLE_EQ(T::contentWidth(800, 7), 7 * 110 + 48);
    // A wider hour column for larger hour labels takes its room from the days.
    EXPECT_DOUBLE_EQ(T::contentWidth(800, 7, 80), 7 * 110 + 80);
    EXPECT_DOUBLE_EQ(T::dayColumnWidth(1464, 7, 80), (1464 - 16 - 80) / 7.0);
    // Day titles at a larger text size may need a wider minimum.
    EXPECT_DOUBLE_EQ(T::dayColumnWidth(800, 7, 80, 130), 130);
    EXPECT_DOUBLE_EQ(T::dayColumnWidth(1464, 7), (1464 - 16 - 48) / 7.0);
    EXPECT_DOUBLE_EQ(T::dayColumnWidth(600, 1), 600 - 16 - 48);
    // No days divides as one day, and 100 - 64 leaves 36: the minimum of 110 is not applied here.
    EXPECT_DOUBLE_EQ(T::dayColumnWidth(100, 0), 36);
}

TEST(CalendarTimelineGeometryTest, ChipRectanglesAndHandles)
{
    CalendarEventPlacement p;
    p.startMinute = 540;
    p.endMinute = 570;
    // One minute is one point high. The column loses 6 before it is shared and each chip 2 more,
    // so 125 gives 117; the 30 minutes lose 2 as well and give 28.
    EXPECT_EQ(T::chipRect(p, 125), QRectF(3, 540, 117, 28));
    EXPECT_TRUE(T::isCompactChip(30));
    EXPECT_FALSE(T::hasStartHandle(30));
    EXPECT_TRUE(T::hasStartHandle(36));
    EXPECT_TRUE(T::isCompactChip(36));
    EXPECT_FALSE(T::isCompactChip(40));
    // Three side by side in a 125-point column.
    p.columnCount = 3;
    for (int column = 0; column < 3; ++column) {
        p.column = column;
        const QRectF rect = T::chipRect(p, 125);
        // Each share is 119 / 3, about 39.67, and the chip is 2 narrower; the left edges fall near
        // 3, 42.67 and 82.33.
        EXPECT_NEAR(rect.width(), 119.0 / 3 - 2, 1e-9);
        EXPECT_NEAR(rect.x(), 3 + column * 119.0 / 3, 1e-9);
    }
    // A short event stays 18 tall, also at the bottom edge of the day.
    p.columnCount = 1;
    p.column = 0;
    // Start and end are both 1440, so the height comes from the minimum alone and the chip runs to
    // 1458, past the end of the day.
    EXPECT_EQ(T::chipRect(p, 125, 1440, 1440), QRectF(3, 1440, 117, 18));
    // A moved chip is drawn whole columns further.
    EXPECT_EQ(T::chipRect(p, 125, 600, 660, 2).x(), 3 + 250);
    // Very narrow columns keep chips 10 wide.
    EXPECT_EQ(T::chipRect(p, 10).width(), 10);
}

TEST(CalendarTimelineGeometryTest, RangeDragsThatBeginOnAChipAreTheChips)
{
    CalendarEventPlacement left;
    left.startMinute = 540;
    left.endMinute = 600;
    left.columnCount = 2;
    CalendarEventPlacement right = left;
    right.column = 1;
    right.startMinute = 560;
    const QList<CalendarEventPlacement> placements = {left, right};
    // Edges count as on the chip, and the area covers the full minutes: y 600 is a hit although
    // the drawn chip ends at 598. At x 100, y 550 misses because the right chip starts at 560.
    struct Case {
        QPointF point;
        bool onChip;
    };
    // Shares of (125 - 6) / 2 = 59.5: the left chip spans 3 to 60.5, the right 62.5 to 120.
    const QList<Case> cases = {
        {{3, 540}, true},   {{60.5, 600}, true}, {{61, 560}, false}, {{62.5, 560}, true},
        {{120, 600}, true}, {{121, 570}, false}, {{2, 570}, false},  {{30, 539}, false},
        {{30, 601}, false}, {{100, 550}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(T::isOnChip(placements, 125, c.point), c.onChip)
            << c.point.x() << "," << c.point.y();
}

TEST(CalendarTimelineGeometryTest, BannerKindsAndLastDays)
{
    const auto &calendar = test::parisCalendar();
    EXPECT_TRUE(T::isMultiDay(event("a", at(2024, 3, 4, 10), at(2024, 3, 5, 10)), calendar));
    // Crossing midnight is not enough: four hours over two dates stay an ordinary event, and an
    // all-day event is never multi-day in this sense, whatever its length.
    EXPECT_FALSE(T::isMultiDay(event("b", at(2024, 3, 4, 22), at(2024, 3, 5, 2)), calendar));
    EXPECT_FALSE(T::isMultiDay(event("c", at(2024, 3, 4), at(2024, 3, 7), true), calendar));
    // The end is exclusive, so an event ending on the 7th at midnight has the 6th as its last day,
    // at whatever hour of the 6th the question is asked.
    const auto spanning = event("s", at(2024, 3, 4), at(2024, 3, 7), true);
    EXPECT_FALSE(T::isLastDay(spanning, at(2024, 3, 5), calendar));
    EXPECT_TRUE(T::isLastDay(spanning, at(2024, 3, 6, 12), calendar));
    const auto toMidnight = event("t", at(2024, 3, 4, 10), at(2024, 3, 7));
    EXPECT_TRUE(T::isLastDay(toMidnight, at(2024, 3, 6), calendar));
    // Without an end, a day long after the start still counts as the last.
    EXPECT_TRUE(T::isLastDay(test::occurrence({"open", at(2024, 3, 4), std::nullopt}),
                             at(2024, 5, 1), calendar));
}

TEST(CalendarMonthGeometryTest, RowsChipsAndDetailColumn)
{
    // 48 comes off the height and the 42 cells make six rows. At 400 the share would be about
    // 58.7, so the minimum of 78 applies; no cells count as one row, hence 352.
    EXPECT_NEAR(M::rowHeight(548, 42), 500.0 / 6, 1e-9);
    EXPECT_EQ(M::rowHeight(400, 42), 78);
    EXPECT_EQ(M::rowHeight(400, 0), 352);
    // Five rows of 80 with a gap of 1 between them: the last row has no gap below, which gives
    // 404.
    EXPECT_NEAR(M::gridHeight(80, 35), 81 * 5 - 1, 1e-9);
    // The second row of chips appears at 94 and the third at 116, so each takes 22 more.
    EXPECT_EQ(M::visibleChipRows(93), 1);
    EXPECT_EQ(M::visibleChipRows(94), 2);
    EXPECT_EQ(M::visibleChipRows(115.9), 2);
    EXPECT_EQ(M::visibleChipRows(116), 3);
    EXPECT_TRUE(M::showsDetail(1000));
    EXPECT_FALSE(M::showsDetail(999.5));
    EXPECT_EQ(M::yearColumns(738), 3);
    EXPECT_EQ(M::yearColumns(737), 2);
    EXPECT_EQ(M::yearColumns(100), 1);
}

TEST(CalendarMonthGeometryTest, CellsOfPointsClampedToTheGrid)
{
    struct Case {
        // Columns are 100 wide, and the index is row times 7 plus column: (350, 200) is row 2,
        // column 3, so 17. Points outside go to the nearest cell, as a drag beyond the edge needs.
        QPointF point;
        qsizetype cell;
    };
    // A 700-point grid of five rows 80 high (pitch 81).
    const QList<Case> cases = {
        {{0, 0}, 0},     {{99.9, 80.9}, 0}, {{100, 81}, 8},   {{-40, -5}, 0},
        {{5000, 10}, 6}, {{10, 5000}, 28},  {{699, 404}, 34}, {{350, 200}, 17},
    };
    for (const Case &c : cases)
        EXPECT_EQ(M::cellIndex(c.point, 700, 80, 5), c.cell) << c.point.x() << "," << c.point.y();
}

TEST(CalendarMonthGeometryTest, ChipZoneOfACell)
{
    // Row height 100 (pitch 101): two visible chips.
    EXPECT_FALSE(M::isInChipZone(31.9, 100, 3, 2));
    // The zone starts at 32 and grows by 26 a chip, up to the visible number: one event ends it at
    // 58, five events with two visible at 84.
    EXPECT_TRUE(M::isInChipZone(32, 100, 3, 2));
    EXPECT_TRUE(M::isInChipZone(57.9, 100, 1, 2));
    EXPECT_FALSE(M::isInChipZone(58, 100, 1, 2));
    EXPECT_TRUE(M::isInChipZone(83.9, 100, 5, 2));
    EXPECT_FALSE(M::isInChipZone(84, 100, 5, 2));
    EXPECT_FALSE(M::isInChipZone(40, 100, 0, 2));
    // The second row of the grid.
    EXPECT_TRUE(M::isInChipZone(101 + 40, 100, 1, 2));
}

} // namespace CalendarGeometryTest_cases
} // namespace brivalen
