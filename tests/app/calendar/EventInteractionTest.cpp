/*
 * Checks how a pointer drag on a calendar occurrence turns into a new interval. The first test
 * pins the rounding rule. The second runs a table of drags over the timeline, banner and month
 * layouts, where distances become whole days or quarter hours by that same rounding. The last
 * covers occurrences that yield no drag at all.
 */
#include "app/calendar/EventInteraction.h"

#include "tests/app/calendar/CalendarFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace EventInteractionTest_cases {

using Action = CalendarEventTiming::Action;
using test::at;
using test::event;

TEST(EventInteractionTest, RoundsHalvesAwayFromZero)
{
    // The halves tell this rule from its neighbours: 2.5 gives 3 where rounding to even gives 2,
    // and -2.5 gives -3 where rounding up gives -2. The fractions come back in the drag table: 7 /
    // 15 and 8 / 15 are the vertical steps around half a quarter hour, 0.504 is 63 / 125 of a
    // column.
    const QList<std::pair<double, qint64>> cases = {{2.5, 3},      {-2.5, -3},   {0.49, 0},
                                                    {-0.49, 0},    {0.504, 1},   {-1.5, -2},
                                                    {7.0 / 15, 0}, {8.0 / 15, 1}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(roundedAwayFromZero(value), expected) << value;
}

// One drag and its outcome; the rows below fill it by position, so the order of the fields
// matters.
struct DragCase {
    const char *name;
    CalendarOccurrence occurrence;
    Action action;
    EventLayout layout;
    // Distance from press to release, not an absolute position.
    QPointF by;
    CalendarInterval expected;
    // The day shift as dragged, which may differ from what the interval shows once that is held to
    // its minimum length.
    qint64 days;
    qint64 columns;
    qint64 rows;
};

TEST(EventInteractionTest, DragsBecomeWholeDaysAndQuarterHours)
{
    const auto hour = event("h", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    const auto late = event("l", at(2024, 3, 6, 23), at(2024, 3, 6, 23, 30));
    const auto early = event("e", at(2024, 3, 6, 0, 15), at(2024, 3, 6, 1));
    // The end of an all-day event is exclusive: 6 March to 7 March is a single day.
    const auto allDay = event("a", at(2024, 3, 6), at(2024, 3, 7), true);
    const auto timeline = EventLayout::timeline(125);
    // On the timeline 15 units down make a quarter hour: 22 / 15 rounds to 1 and 23 / 15 to 2. A
    // resize stops one quarter hour, or one day in the banner, short of the opposite edge, and a
    // timeline resize ignores sideways movement. In the month grid a row is seven days, so 120 /
    // 100 gives one column, 90 / 80 one row, and 7 + 1 = 8 days. With zero width, 1.6 still gives
    // two columns, as if a column were one unit wide.
    const QList<DragCase> cases = {
        {"7 down keeps",
         hour,
         Action::move,
         timeline,
         {0, 7},
         {at(2024, 3, 6, 9), at(2024, 3, 6, 10)},
         0,
         0,
         0},
        {"8 down",
         hour,
         Action::move,
         timeline,
         {0, 8},
         {at(2024, 3, 6, 9, 15), at(2024, 3, 6, 10, 15)},
         0,
         0,
         0},
        {"8 up",
         hour,
         Action::move,
         timeline,
         {0, -8},
         {at(2024, 3, 6, 8, 45), at(2024, 3, 6, 9, 45)},
         0,
         0,
         0},
        {"22 down",
         hour,
         Action::move,
         timeline,
         {0, 22},
         {at(2024, 3, 6, 9, 15), at(2024, 3, 6, 10, 15)},
         0,
         0,
         0},
        {"23 down",
         hour,
         Action::move,
         timeline,
         {0, 23},
         {at(2024, 3, 6, 9, 30), at(2024, 3, 6, 10, 30)},
         0,
         0,
         0},
        {"62 sideways",
         hour,
         Action::move,
         timeline,
         {62, 0},
         {at(2024, 3, 6, 9), at(2024, 3, 6, 10)},
         0,
         0,
         0},
        {"63 sideways",
         hour,
         Action::move,
         timeline,
         {63, 0},
         {at(2024, 3, 7, 9), at(2024, 3, 7, 10)},
         1,
         1,
         0},
        {"start past the end",
         hour,
         Action::start,
         timeline,
         {0, 300},
         {at(2024, 3, 6, 9, 45), at(2024, 3, 6, 10)},
         0,
         0,
         0},
        {"end past the start",
         hour,
         Action::end,
         timeline,
         {0, -300},
         {at(2024, 3, 6, 9), at(2024, 3, 6, 9, 15)},
         0,
         0,
         0},
        {"resize sideways keeps the day",
         hour,
         Action::end,
         timeline,
         {250, 0},
         {at(2024, 3, 6, 9), at(2024, 3, 6, 10)},
         0,
         0,
         0},
        {"over midnight",
         late,
         Action::move,
         EventLayout::timeline(800),
         {0, 60},
         {at(2024, 3, 7), at(2024, 3, 7, 0, 30)},
         0,
         0,
         0},
        {"before midnight",
         early,
         Action::move,
         EventLayout::timeline(800),
         {0, -30},
         {at(2024, 3, 5, 23, 45), at(2024, 3, 6, 0, 30)},
         0,
         0,
         0},
        {"banner end two right",
         allDay,
         Action::end,
         EventLayout::banner(100),
         {200, 5},
         {at(2024, 3, 6), at(2024, 3, 9)},
         2,
         2,
         0},
        {"banner end left past start",
         allDay,
         Action::end,
         EventLayout::banner(100),
         {-300, 0},
         {at(2024, 3, 6), at(2024, 3, 7)},
         -3,
         -3,
         0},
        {"month 120 right 90 down",
         hour,
         Action::move,
         EventLayout::month(100, 80),
         {120, 90},
         {at(2024, 3, 14, 9), at(2024, 3, 14, 10)},
         8,
         1,
         1},
        {"month zero width",
         allDay,
         Action::move,
         EventLayout::month(0, 0),
         {1.6, 0},
         {at(2024, 3, 8), at(2024, 3, 9)},
         2,
         2,
         0},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A start away from the origin shows that only the difference between the two points
        // counts.
        const QPointF start(40, 500);
        const auto dragged =
            EventInteraction::dragged(c.occurrence, at(2024, 3, 6), c.action, c.layout, start,
                                      start + c.by, test::parisCalendar());
        // Must stop here on an empty result, since the checks below dereference it.
        ASSERT_TRUE(dragged);
        EXPECT_EQ(dragged->interval, c.expected);
        // Crossing midnight by vertical movement leaves this at 0: the day count follows columns
        // and rows, not the resulting date.
        EXPECT_EQ(dragged->days, c.days);
        EXPECT_EQ(dragged->columns, c.columns);
        EXPECT_EQ(dragged->rows, c.rows);
        EXPECT_EQ(dragged->id, c.occurrence.id());
        EXPECT_EQ(dragged->action, c.action);
    }
}

TEST(EventInteractionTest, OccurrencesWithoutABoundedIntervalDoNotDrag)
{
    const auto &calendar = test::parisCalendar();
    // A missing start, a missing end, an end equal to the start and an end before it are all
    // refused, although the 60 units of movement would be four quarter hours for a valid event.
    const QList<CalendarOccurrence> cases = {
        test::occurrence({"no start", std::nullopt, at(2024, 3, 6)}),
        test::occurrence({"no end", at(2024, 3, 6), std::nullopt}),
        event("empty", at(2024, 3, 6, 9), at(2024, 3, 6, 9)),
        event("backwards", at(2024, 3, 6, 9), at(2024, 3, 6, 8)),
    };
    for (const auto &o : cases)
        EXPECT_FALSE(EventInteraction::dragged(o, at(2024, 3, 6), Action::move,
                                               EventLayout::timeline(125), {0, 0}, {0, 60},
                                               calendar));
}

} // namespace
} // namespace brivalen
