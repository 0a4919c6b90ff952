/*
 * Checks calendar intervals and grids, the placing of events in a day, the sorting of tasks into
 * sections, and the intervals made by selecting or dragging. Expected times mostly come from at(),
 * a wall-clock reading in Paris, so they do not depend on the machine's zone. Dates around the
 * spring change show whether days are counted on the calendar or as blocks of 24 hours.
 * Occurrences are built in memory by one helper, without parsing any text.
 */
#include "core/calendar/CalendarDayLayout.h"
#include "core/calendar/CalendarEventTiming.h"
#include "core/calendar/CalendarSelection.h"
#include "core/calendar/CalendarTaskSection.h"
#include "core/calendar/CalendarViewport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace brivalen;

namespace {

const QTimeZone paris("Europe/Paris");
// With this first weekday, weeks run from Monday: the week of Wednesday 3 January 2024 is expected
// to start on the 1st.
const GregorianCalendar calendar(paris, 2);

// Wall-clock time in Paris.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    // The result is dereferenced unchecked, so the parts given must be ones the calendar can
    // resolve.
    return *calendar.date({y, mo, d, h, mi, 0});
}

// The status also picks the kind: empty builds a VEVENT, anything else a VTODO that carries it.
CalendarOccurrence occurrence(const QString &uid, const QDateTime &start, const QDateTime &end,
                              bool allDay = false, const QString &status = {})
{
    ICalendarComponent component{"VEVENT", {{"UID", {}, uid}}, {}};
    if (!status.isEmpty())
        component = {"VTODO", {{"UID", {}, uid}, {"STATUS", {}, status}}, {}};
    return CalendarOccurrence(CalendarObject{component}, "/p", start, end, allDay, false, false);
}

} // namespace

TEST(CalendarViewportTest, ScopesDaysAndGrids)
{
    EXPECT_EQ(CalendarViewport::fromRawValue("week"), CalendarViewport(CalendarViewport::week));
    // Raw names are matched with their case, and an unknown one gives no viewport instead of a
    // default.
    EXPECT_EQ(CalendarViewport::fromRawValue("Week"), std::nullopt);
    // The day is clamped to the length of the target month: 31 January plus one month is 29
    // February in a leap year, with the hour kept.
    EXPECT_EQ(CalendarViewport(CalendarViewport::month).advance(at(2024, 1, 31, 10), 1, calendar),
              at(2024, 2, 29, 10));
    EXPECT_EQ(CalendarViewport(CalendarViewport::day).advance(at(2024, 1, 31, 10), -1, calendar),
              at(2024, 1, 30, 10));
    const CalendarInterval week =
        CalendarViewport(CalendarViewport::week).interval(at(2024, 1, 3), calendar);
    EXPECT_EQ(week, (CalendarInterval{at(2024, 1, 1), at(2024, 1, 8)}));
    EXPECT_EQ(CalendarViewport::days(week, calendar).size(), 7);
    // This interval lasts exactly 24 hours but touches two calendar days, and both are listed.
    EXPECT_EQ(CalendarViewport::days({at(2024, 1, 1, 10), at(2024, 1, 2, 10)}, calendar).size(), 2);
    // A week over the spring change still has seven days.
    EXPECT_EQ(CalendarViewport::days({at(2024, 3, 25), at(2024, 4, 1)}, calendar).size(), 7);
    // The grid holds whole weeks. February 2021 starts on a Monday and fills 4 rows, 28 cells.
    // October 2023 starts on a Sunday, so 6 leading days plus 31 make 37, rounded up to 42.
    EXPECT_EQ(CalendarViewport::monthGridDays(at(2021, 2, 10), calendar).size(), 28);
    EXPECT_EQ(CalendarViewport::monthGridDays(at(2023, 10, 10), calendar).size(), 42);
}

TEST(CalendarViewportTest, OccurrencesOnDays)
{
    const auto night = occurrence("n", at(2024, 1, 5, 23), at(2024, 1, 6, 1));
    EXPECT_TRUE(night.overlaps(at(2024, 1, 5, 12), calendar));
    EXPECT_TRUE(night.overlaps(at(2024, 1, 6, 12), calendar));
    // An all-day occurrence stored from noon to noon covers the 5th only: its end day is excluded,
    // and the hour of the day asked about plays no part.
    const auto allDay = occurrence("a", at(2024, 1, 5, 12), at(2024, 1, 6, 12), true);
    EXPECT_TRUE(allDay.overlaps(at(2024, 1, 5, 8), calendar));
    EXPECT_FALSE(allDay.overlaps(at(2024, 1, 6, 8), calendar));

    // Minutes count from the midnight of the day being laid out, and the event is cut at that
    // day's edges: 23:00 to 01:00 gives 1380 to 1440 here and 0 to 60 on the next day.
    const auto firstDay = CalendarDayLayout::place({night}, at(2024, 1, 5), calendar);
    ASSERT_EQ(firstDay.size(), 1);
    EXPECT_EQ(firstDay[0].startMinute, 1380);
    EXPECT_EQ(firstDay[0].endMinute, 1440);
    const auto secondDay = CalendarDayLayout::place({night}, at(2024, 1, 6), calendar);
    EXPECT_EQ(secondDay[0].startMinute, 0);
    EXPECT_EQ(secondDay[0].endMinute, 60);
    // A five-minute event is stretched to 20 minutes, 600 to 620, and the all-day one gets no
    // block at all.
    const auto shortOne = CalendarDayLayout::place(
        {occurrence("s", at(2024, 1, 5, 10), at(2024, 1, 5, 10, 5)), allDay}, at(2024, 1, 5),
        calendar);
    ASSERT_EQ(shortOne.size(), 1);
    EXPECT_EQ(shortOne[0].endMinute, 620);
}

TEST(CalendarViewportTest, ColumnsOfADay)
{
    struct Row {
        const char *name;
        QList<std::pair<int, int>> blocks;        // start and end hours × 60 + minutes
        QList<std::pair<qint64, qint64>> columns; // column, count in layout order
    };
    // A column is free again at the minute its block ends, so the block at 600 goes back to column
    // 0. Blocks linked by overlaps share one column count: in the first row 570 to 660 ties all
    // three together, giving a count of 2 each. Blocks that merely touch form separate groups,
    // each one column wide.
    const QList<Row> rows{
        {"overlap then freed", {{540, 600}, {570, 660}, {600, 630}}, {{0, 2}, {1, 2}, {0, 2}}},
        {"touching", {{540, 600}, {600, 660}}, {{0, 1}, {0, 1}}},
        {"long with two", {{540, 720}, {570, 600}, {660, 690}}, {{0, 2}, {1, 2}, {1, 2}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QList<CalendarOccurrence> list;
        int i = 0;
        for (const auto &[from, to] : row.blocks)
            list.append(occurrence(QString::number(i++), at(2024, 1, 5, from / 60, from % 60),
                                   at(2024, 1, 5, to / 60, to % 60)));
        const auto placed = CalendarDayLayout::place(list, at(2024, 1, 5), calendar);
        QList<std::pair<qint64, qint64>> columns;
        for (const auto &p : placed)
            columns.append({p.column, p.columnCount});
        EXPECT_EQ(columns, row.columns);
    }
    // With equal times the uid decides, so the layout does not depend on the order of the input.
    const auto same =
        CalendarDayLayout::place({occurrence("b", at(2024, 1, 5, 9), at(2024, 1, 5, 10)),
                                  occurrence("a", at(2024, 1, 5, 9), at(2024, 1, 5, 10))},
                                 at(2024, 1, 5), calendar);
    EXPECT_EQ(*same[0].occurrence.object.uid(), "a");
}

TEST(CalendarViewportTest, TaskSections)
{
    const QDateTime now = at(2024, 1, 5, 15);
    struct Row {
        CalendarOccurrence task;
        CalendarTaskSection section;
    };
    // Completed and cancelled win over the date, since both tasks lie days before now. At 15:00 a
    // task timed at 09:00 is overdue and one at 18:00 is still for today. The all-day task is
    // stored at noon, already past, yet stays in today because only its day counts.
    const QList<Row> rows{
        {occurrence("c", at(2024, 1, 1, 9), at(2024, 1, 1, 9), false, "COMPLETED"),
         CalendarTaskSection::completed},
        {occurrence("x", at(2024, 1, 1, 9), at(2024, 1, 1, 9), false, "CANCELLED"),
         CalendarTaskSection::cancelled},
        {CalendarOccurrence(CalendarObject{{"VTODO", {}, {}}}, "/", std::nullopt, std::nullopt,
                            false, false, false),
         CalendarTaskSection::undated},
        {occurrence("o", at(2024, 1, 5, 9), at(2024, 1, 5, 9), false, "NEEDS-ACTION"),
         CalendarTaskSection::overdue},
        {occurrence("t", at(2024, 1, 5, 12), at(2024, 1, 5, 12), true, "NEEDS-ACTION"),
         CalendarTaskSection::today},
        {occurrence("l", at(2024, 1, 5, 18), at(2024, 1, 5, 18), false, "NEEDS-ACTION"),
         CalendarTaskSection::today},
        {occurrence("u", at(2024, 1, 6, 9), at(2024, 1, 6, 9), false, "NEEDS-ACTION"),
         CalendarTaskSection::upcoming},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CalendarTaskSection(row.task, now, calendar), row.section)
            << row.task.id().toStdString();
    EXPECT_EQ(CalendarTaskSection::allCases().size(), 6);
}

TEST(CalendarSelectionTest, TimedAndAllDaySelections)
{
    const QDateTime day = at(2024, 1, 5, 12);
    struct Row {
        double from, to;
        QDateTime start, end;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Minutes may come in either order. The start is rounded down and the end up to a quarter of
    // an hour, so 607 and 641 give 600 and 645. An empty drag at 600 gets one quarter, values
    // outside the day are clamped to 0 and 1440, and a start that is not a number counts as 0.
    const QList<Row> rows{
        {607, 641, at(2024, 1, 5, 10), at(2024, 1, 5, 10, 45)},
        {641, 607, at(2024, 1, 5, 10), at(2024, 1, 5, 10, 45)},
        {600, 600, at(2024, 1, 5, 10), at(2024, 1, 5, 10, 15)},
        {-30, 20, at(2024, 1, 5), at(2024, 1, 5, 0, 30)},
        {1430, 1440, at(2024, 1, 5, 23, 45), at(2024, 1, 6)},
        {1300, 5000, at(2024, 1, 5, 21, 30), at(2024, 1, 6)},
        {std::nan(""), inf, at(2024, 1, 5), at(2024, 1, 6)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " " + std::to_string(row.to));
        EXPECT_EQ(CalendarSelection::timed(day, row.from, row.to, calendar),
                  (CalendarSelection{{row.start, row.end}, false}));
    }
    // 02:15 on the spring change day does not exist: read with the offset before, it is 03:15.
    const auto gap = CalendarSelection::timed(at(2024, 3, 31, 12), 135, 135, calendar);
    EXPECT_EQ(gap.interval.start, QDateTime(QDate(2024, 3, 31), QTime(1, 15), QTimeZone::utc()));

    // The two days are put in order and the end is the midnight after the last one, so dragging
    // from the 5th back to the 3rd ends on the 6th.
    EXPECT_EQ(CalendarSelection::allDay(at(2024, 3, 5, 15), at(2024, 3, 3, 9), calendar),
              (CalendarSelection{{at(2024, 3, 3), at(2024, 3, 6)}, true}));
}

TEST(CalendarSelectionTest, DraggingEvents)
{
    using CalendarEventTiming::Action;
    struct Row {
        const char *name;
        CalendarInterval interval;
        Action action;
        qint64 days, minutes;
        bool allDay;
        CalendarInterval expected;
    };
    // Days are added on the calendar, so the move across spring keeps 10:00 although only 23 hours
    // pass. A pulled edge stops 15 minutes from the other: 10:00 plus 60 would pass the 10:30 end,
    // so the start stays at 10:15. All-day events ignore the minutes and never shrink below one
    // day.
    const QList<Row> rows{
        {"move",
         {at(2024, 1, 5, 10), at(2024, 1, 5, 11)},
         Action::move,
         1,
         30,
         false,
         {at(2024, 1, 6, 10, 30), at(2024, 1, 6, 11, 30)}},
        {"move across spring",
         {at(2024, 3, 30, 10), at(2024, 3, 30, 11)},
         Action::move,
         1,
         0,
         false,
         {at(2024, 3, 31, 10), at(2024, 3, 31, 11)}},
        {"pull start",
         {at(2024, 1, 5, 10), at(2024, 1, 5, 10, 30)},
         Action::start,
         0,
         60,
         false,
         {at(2024, 1, 5, 10, 15), at(2024, 1, 5, 10, 30)}},
        {"pull end",
         {at(2024, 1, 5, 10), at(2024, 1, 5, 10, 30)},
         Action::end,
         0,
         -60,
         false,
         {at(2024, 1, 5, 10), at(2024, 1, 5, 10, 15)}},
        {"move all-day",
         {at(2024, 3, 3), at(2024, 3, 6)},
         Action::move,
         2,
         45,
         true,
         {at(2024, 3, 5), at(2024, 3, 8)}},
        {"shrink all-day",
         {at(2024, 3, 3), at(2024, 3, 4)},
         Action::end,
         -3,
         0,
         true,
         {at(2024, 3, 3), at(2024, 3, 4)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CalendarEventTiming::adjusted(row.interval, row.action, row.days, row.minutes,
                                                row.allDay, calendar),
                  row.expected);
    }
}

TEST(CalendarSelectionTest, NewDatesKeepTheFormTheyReplace)
{
    // The calendar's zone differs from the replaced date's zone, so a result in Europe/Paris shows
    // that the zone came from the old value. New York appears only when there is nothing to
    // replace.
    const GregorianCalendar newYork(QTimeZone("America/New_York"));
    const QDateTime instant = at(2024, 1, 5, 10);
    EXPECT_EQ(
        ICalendarDate(instant, ICalendarDate::makeZoned(instant, "Europe/Paris"), false, newYork),
        ICalendarDate::makeZoned(instant, "Europe/Paris"));
    EXPECT_EQ(ICalendarDate(instant, ICalendarDate::makeUTC(instant), false, newYork).form(),
              ICalendarDate::Form::utc);
    // A floating date has no zone, so the instant is written as the calendar's own wall clock,
    // 10:00 in Paris.
    EXPECT_EQ(ICalendarDate(instant, ICalendarDate::makeFloating({}), false, calendar),
              ICalendarDate::makeFloating({2024, 1, 5, 10, 0, 0}));
    EXPECT_EQ(ICalendarDate(instant, std::nullopt, false, newYork),
              ICalendarDate::makeZoned(instant, "America/New_York"));
    EXPECT_EQ(ICalendarDate(at(2024, 3, 8), ICalendarDate::makeDay(2024, 3, 7), true, calendar),
              ICalendarDate::makeDay(2024, 3, 8));
}
