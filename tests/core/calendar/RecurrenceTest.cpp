/*
 * Checks how recurrence rule text is parsed and how a parsed rule and a start become a list of UTC
 * instants within a window. Rules go through RecurrenceRule::parse, which either gives no rule or
 * gives one whose isBeyondUs flag says that stepping it would be wrong. RecurrenceExpansion then
 * steps the supported rules in the start's own zone, dropping excluded instants and days, and
 * falls back to the start alone for the others. Most expansion tests use the expand() helper,
 * which fixes Europe/Paris as the fallback zone, so the expected lists are UTC times worked out by
 * hand.
 */
#include "core/calendar/CalendarObject.h"
#include "core/calendar/RecurrenceExpansion.h"
#include "core/calendar/RecurrenceRule.h"
#include "tests/support/TestDates.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

using test::utc;

// Passed to each expansion as the zone for starts that carry none. All-day instances come out at
// noon here, so 8 January is expected at 11:00 UTC.
const QTimeZone recurrenceParis("Europe/Paris");
const CalendarInterval wide{utc(2000, 1, 1), utc(2100, 1, 1)};

// Dereferences the parse result unchecked, so the rule text must parse. The excluded set holds
// instants in milliseconds since the epoch, while whole excluded days go in a separate set.
QList<QDateTime> expand(const ICalendarDate &start, const QString &rule,
                        const CalendarInterval &window = wide, const QSet<qint64> &excluded = {},
                        const QSet<qint64> &excludedDays = {})
{
    return RecurrenceExpansion::expand(start, *RecurrenceRule::parse(rule), excluded, window,
                                       recurrenceParis, excludedDays);
}

} // namespace

TEST(RecurrenceRuleTest, ReadsRules)
{
    const auto weekly = RecurrenceRule::parse("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=10");
    ASSERT_TRUE(weekly);
    // Weekdays are numbered one above Qt's dayOfWeek(): Monday is 2, Wednesday 4 and Friday 6. The
    // interval of 1 is the default, as the text has no INTERVAL.
    EXPECT_EQ(*weekly, RecurrenceRule(RecurrenceRule::Frequency::weekly, 1, 10, std::nullopt,
                                      {2, 4}, {}, {}, false));
    EXPECT_EQ(RecurrenceRule::parse("freq=daily")->frequency, RecurrenceRule::Frequency::daily);
    // Without a known FREQ there is no rule at all. The space in "FREQ= DAILY" is enough to lose
    // it, whereas spaces around BYDAY items are trimmed, as checked below.
    for (const QString &none : {"FREQ=FORTNIGHTLY", "FREQ= DAILY", "COUNT=3", ""})
        EXPECT_FALSE(RecurrenceRule::parse(none)) << none.toStdString();

    struct Row {
        QString rule;
        bool beyond;
    };
    // An unsupported part does not make parsing fail: the rule is kept and flagged, so the event
    // can still show its start. A damaged UNTIL is flagged too, since dropping it would turn a
    // bounded series into an endless one. A part without "=", such as FOO, is ignored.
    const QList<Row> rows{
        {"FREQ=MONTHLY;BYSETPOS=-1", true},
        {"FREQ=YEARLY;BYWEEKNO=20", true},
        {"FREQ=DAILY;BYHOUR=9", true},
        {"FREQ=HOURLY", true},
        {"FREQ=minutely;INTERVAL=15", true},
        {"FREQ=SECONDLY", true},
        {"FREQ=WEEKLY;WKST=SU", true},
        {"FREQ=WEEKLY;WKST=mo", false},
        {"FREQ=WEEKLY;BYDAY=1MO", true},
        {"FREQ=WEEKLY;BYDAY=-1FR", true},
        {"FREQ=MONTHLY;BYMONTHDAY=abc", true},
        {"FREQ=DAILY;UNTIL=2024", true},
        {"FREQ=DAILY;FOO", false},
        {"FREQ=MONTHLY;BYMONTHDAY=+15", false},
        // Lists that the stepping would ignore on these frequencies.
        {"FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", true},
        {"FREQ=MONTHLY;BYDAY=MO", true},
        {"FREQ=YEARLY;BYMONTHDAY=1", true},
        {"FREQ=WEEKLY;BYMONTHDAY=1", true},
        {"FREQ=MONTHLY;BYMONTH=3", true},
        {"FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=1", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RecurrenceRule::parse(row.rule)->isBeyondUs, row.beyond)
            << row.rule.toStdString();

    const auto lower = RecurrenceRule::parse("FREQ=WEEKLY;BYDAY= mo , fr\t");
    EXPECT_EQ(lower->weekdays, (QList<qint64>{2, 6}));
    EXPECT_EQ(RecurrenceRule::parse("FREQ=MONTHLY;BYMONTHDAY=+15")->monthDays, QList<qint64>{15});
    // An unusable INTERVAL falls back to 1 and an unreadable COUNT is dropped, unlike a bad UNTIL,
    // which flags the rule.
    EXPECT_EQ(RecurrenceRule::parse("FREQ=DAILY;INTERVAL=0")->interval, 1);
    EXPECT_EQ(RecurrenceRule::parse("FREQ=DAILY;INTERVAL=x")->interval, 1);
    EXPECT_EQ(RecurrenceRule::parse("FREQ=DAILY;COUNT=x")->count, std::nullopt);
}

TEST(RecurrenceExpansionTest, ExpandsTheSupportedSubset)
{
    struct Row {
        const char *name;
        ICalendarDate start;
        QString rule;
        CalendarInterval window;
        QList<QDateTime> expected;
    };
    const auto z = [](int y, int mo, int d, int h) {
        return ICalendarDate::makeZoned(utc(y, mo, d, h), "UTC");
    };
    // DTSTART counts as the first instance even when the rule does not match it: Wednesday 3
    // January with BYDAY=MO;COUNT=2 gives the 3rd and then Monday the 8th. Dates that do not exist
    // are skipped without using up COUNT, so the 31st goes from January to March to May, and 29
    // February from 2024 to 2028. A count of zero or below gives nothing. The largest 64-bit
    // interval must leave just the start instead of overflowing into a wrong date.
    const QList<Row> rows{
        {"daily count",
         ICalendarDate::makeUTC(utc(2024, 1, 1, 9)),
         "FREQ=DAILY;COUNT=3",
         wide,
         {utc(2024, 1, 1, 9), utc(2024, 1, 2, 9), utc(2024, 1, 3, 9)}},
        {"weekly two days",
         ICalendarDate::makeUTC(utc(2024, 1, 7, 9)),
         "FREQ=WEEKLY;BYDAY=SU,TU;COUNT=3",
         wide,
         {utc(2024, 1, 7, 9), utc(2024, 1, 9, 9), utc(2024, 1, 14, 9)}},
        {"weekly window ends friday",
         ICalendarDate::makeUTC(utc(2024, 1, 7, 9)),
         "FREQ=WEEKLY;BYDAY=SU,WE",
         {utc(2024, 1, 8), utc(2024, 1, 12)},
         {utc(2024, 1, 10, 9)}},
        {"start off rule",
         ICalendarDate::makeUTC(utc(2024, 1, 3, 9)),
         "FREQ=WEEKLY;BYDAY=MO;COUNT=2",
         wide,
         {utc(2024, 1, 3, 9), utc(2024, 1, 8, 9)}},
        {"31st of the month",
         ICalendarDate::makeUTC(utc(2024, 1, 31, 9)),
         "FREQ=MONTHLY;COUNT=3",
         wide,
         {utc(2024, 1, 31, 9), utc(2024, 3, 31, 9), utc(2024, 5, 31, 9)}},
        {"29 February",
         ICalendarDate::makeUTC(utc(2024, 2, 29, 9)),
         "FREQ=YEARLY;COUNT=2",
         wide,
         {utc(2024, 2, 29, 9), utc(2028, 2, 29, 9)}},
        {"count zero", z(2024, 1, 1, 9), "FREQ=DAILY;COUNT=0", wide, {}},
        {"count one", z(2024, 1, 1, 9), "FREQ=DAILY;COUNT=1", wide, {utc(2024, 1, 1, 9)}},
        {"empty window", z(2024, 1, 1, 9), "FREQ=DAILY", {utc(2024, 1, 5), utc(2024, 1, 5)}, {}},
        {"negative count", z(2024, 1, 1, 9), "FREQ=DAILY;COUNT=-4", wide, {}},
        {"huge interval",
         z(2024, 1, 1, 9),
         "FREQ=YEARLY;INTERVAL=9223372036854775807",
         wide,
         {utc(2024, 1, 1, 9)}},
        {"count from far back",
         z(2020, 1, 1, 9),
         "FREQ=DAILY;COUNT=2000",
         {utc(2024, 2, 9), utc(2024, 3, 1)},
         {}},
        {"daily all-day until",
         ICalendarDate::makeDay(2024, 1, 8),
         "FREQ=DAILY;UNTIL=20240110",
         wide,
         {utc(2024, 1, 8, 11), utc(2024, 1, 9, 11), utc(2024, 1, 10, 11)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(expand(row.start, row.rule, row.window), row.expected);
    }

    // Twenty years of a daily rule still yield every day of the window.
    const auto far = expand(ICalendarDate::makeUTC(utc(2004, 1, 1, 9)), "FREQ=DAILY",
                            {utc(2024, 1, 1), utc(2024, 2, 1)});
    // Stops the test on a wrong size, because first() must not be called on an empty list.
    ASSERT_EQ(far.size(), 31);
    EXPECT_EQ(far.first(), utc(2024, 1, 1, 9));
}

TEST(RecurrenceExpansionTest, KeepsLocalTimeAcrossDaylightSaving)
{
    const auto start = ICalendarDate::makeZoned(utc(2024, 3, 29, 8), "Europe/Paris");
    // The series stays at 09:00 in Paris. Clocks go forward on 31 March, so the UTC hour drops
    // from 8 to 7 from that day on.
    const auto instants = expand(start, "FREQ=DAILY;COUNT=4");
    EXPECT_EQ(instants, (QList<QDateTime>{utc(2024, 3, 29, 8), utc(2024, 3, 30, 8),
                                          utc(2024, 3, 31, 7), utc(2024, 4, 1, 7)}));
    // A series at 02:30 meets the skipped hour and the repeated hour.
    const auto night =
        ICalendarDate(ICalendar::contentLine("DTSTART;TZID=Europe/Paris:20240330T023000"));
    EXPECT_EQ(expand(night, "FREQ=DAILY;COUNT=2")[1], utc(2024, 3, 31, 1, 30)); // 03:30 CEST
    const auto autumn =
        ICalendarDate(ICalendar::contentLine("DTSTART;TZID=Europe/Paris:20241026T023000"));
    EXPECT_EQ(expand(autumn, "FREQ=DAILY;COUNT=2")[1], utc(2024, 10, 27, 0, 30)); // first 02:30
}

TEST(RecurrenceExpansionTest, ExclusionsAndTheUnexpandablePath)
{
    const auto start = ICalendarDate::makeUTC(utc(2024, 1, 1, 9));
    const QSet<qint64> excluded{utc(2024, 1, 1, 9).toMSecsSinceEpoch()};
    // An excluded instance still uses up COUNT: the two instances are 1 and 2 January, and
    // removing the first leaves one, with no third day added.
    EXPECT_EQ(expand(start, "FREQ=DAILY;COUNT=2", wide, excluded),
              QList<QDateTime>{utc(2024, 1, 2, 9)});
    // When the rule cannot be expanded, the start is returned even though it is in the excluded
    // set.
    EXPECT_EQ(expand(start, "FREQ=MONTHLY;BYSETPOS=1", wide, excluded),
              QList<QDateTime>{utc(2024, 1, 1, 9)});
    // canExpand() is asked separately from the parser's flag and also takes the start and zone.
    // Counting back from the end of the month and listing several months are both refused, while a
    // plain day of the month is accepted.
    EXPECT_FALSE(RecurrenceExpansion::canExpand(
        *RecurrenceRule::parse("FREQ=MONTHLY;BYMONTHDAY=-1"), start, recurrenceParis));
    EXPECT_TRUE(RecurrenceExpansion::canExpand(*RecurrenceRule::parse("FREQ=MONTHLY;BYMONTHDAY=1"),
                                               start, recurrenceParis));
    EXPECT_FALSE(RecurrenceExpansion::canExpand(*RecurrenceRule::parse("FREQ=YEARLY;BYMONTH=3,9"),
                                                start, recurrenceParis));
}

// A weekday-only daily rule used to be stepped every day, weekends included.
TEST(RecurrenceExpansionTest, WeekdayListOnDailyRuleShowsOnlyTheFirstInstance)
{
    const auto start = ICalendarDate::makeUTC(utc(2024, 1, 5, 9)); // a Friday
    EXPECT_EQ(expand(start, "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", wide),
              QList<QDateTime>{utc(2024, 1, 5, 9)});
}

// A date UNTIL used to end a timed series at noon of that day.
TEST(RecurrenceExpansionTest, DateUntilTakesInTheWholeDayOfATimedSeries)
{
    const auto start = ICalendarDate::makeZoned(utc(2024, 1, 8, 13), "Europe/Paris"); // 14:00
    // UNTIL is inclusive, so 8, 9 and 10 January all remain, the last at 14:00 in Paris.
    const auto instants = expand(start, "FREQ=DAILY;UNTIL=20240110");
    ASSERT_EQ(instants.size(), 3);
    EXPECT_EQ(instants.last(), utc(2024, 1, 10, 13));
    // The day is that of the series' zone: 23:30 in Paris is still 10 January there.
    const auto late = ICalendarDate::makeZoned(utc(2024, 1, 8, 22, 30), "Europe/Paris");
    EXPECT_EQ(expand(late, "FREQ=DAILY;UNTIL=20240110").size(), 3);
}

// A date EXDATE used to match no instance of a timed series.
TEST(RecurrenceExpansionTest, DateExclusionRemovesThatDayOfATimedSeries)
{
    const CalendarObject object{ICalendar::parse(
        "BEGIN:VEVENT\r\nDTSTART;TZID=Europe/Paris:20240108T140000\r\nRRULE:FREQ=DAILY;COUNT=4\r\n"
        "EXDATE;VALUE=DATE:20240109\r\nEND:VEVENT\r\n")};
    // Excluded instants and excluded days are read from the object separately, and both must be
    // passed on. The date-only EXDATE removes 9 January at whatever time the instance falls.
    // COUNT=4 covers the 8th to the 11th, so three instances are left.
    const auto instants = RecurrenceExpansion::expand(*object.start(), *object.recurrenceRule(),
                                                      object.excludedDates(recurrenceParis), wide,
                                                      recurrenceParis, object.excludedDays());
    EXPECT_EQ(instants,
              (QList<QDateTime>{utc(2024, 1, 8, 13), utc(2024, 1, 10, 13), utc(2024, 1, 11, 13)}));
}

// A BYDAY list repeating one weekday hundreds of thousands of times used to cost a candidate per
// item per period; it now costs what seven weekdays cost.
TEST(RecurrenceExpansionTest, RepeatedWeekdaysAreCountedOnce)
{
    QStringList days;
    for (int i = 0; i < 300000; ++i)
        days.append(QStringLiteral("MO"));
    const QString rule = "FREQ=WEEKLY;BYDAY=" + days.join(u',');
    const auto parsed = RecurrenceRule::parse(rule);
    ASSERT_TRUE(parsed);
    // The parser keeps the repeats as written; merging them is left to the expansion.
    EXPECT_EQ(parsed->weekdays.size(), 300000);
    const auto instants =
        RecurrenceExpansion::expand(ICalendarDate::makeUTC(utc(2024, 1, 1, 9)), *parsed, {},
                                    {utc(2024, 1, 1), utc(2500, 1, 1)}, recurrenceParis);
    // The window holds over 24,000 Mondays, so it is the cap that ends this list. The list is cut
    // at its far end and keeps the earliest instances.
    EXPECT_EQ(instants.size(), RecurrenceExpansion::maximumOccurrences);
    // 1 January 2024 is a Monday. If repeats were not merged, the second entry would be that same
    // day again instead of the 8th.
    EXPECT_EQ(instants[1], utc(2024, 1, 8, 9));
}

// A window far beyond the supported years must neither hang nor invent instances.
TEST(RecurrenceExpansionTest, FarWindowsEndQuickly)
{
    const QDateTime far = QDateTime(QDate(200000, 1, 1), QTime(0, 0), QTimeZone::utc());
    EXPECT_TRUE(
        expand(ICalendarDate::makeUTC(utc(2024, 1, 1, 9)), "FREQ=DAILY", {far, far.addDays(30)})
            .isEmpty());
    // The calendar arithmetic itself must still give a positive day count over such a distance, as
    // an overflow could turn it negative.
    const GregorianCalendar calendar(recurrenceParis);
    EXPECT_GT(calendar.wholeUnits(GregorianCalendar::Unit::day, utc(2024, 1, 1), far), 0);
}
