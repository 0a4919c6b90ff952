/*
 * Checks how calendar text becomes the sorted list of occurrences for a time window. The cases
 * write iCalendar lines by hand, objects() parses them and pairs each object with a path, and
 * CalendarSeries::occurrences() expands, filters and orders the pairs. The zone passed in is UTC,
 * so expected instants can be written as plain UTC values. Durations and the strict date check are
 * tested on single objects, without expansion.
 */
#include "core/calendar/CalendarSeries.h"
#include "core/calendar/ICalendarDuration.h"
#include "tests/support/TestDates.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

using test::utc;

// The body goes between BEGIN and END as it stands, so it must finish with its own line end, or
// END:VCALENDAR would join its last line. One path is shared by the whole list, as for a single
// resource.
QList<CalendarSeries::PathObject> objects(const QByteArray &path, const QByteArray &body)
{
    QList<CalendarSeries::PathObject> result;
    const auto root = ICalendar::parse("BEGIN:VCALENDAR\r\n" + body + "END:VCALENDAR\r\n");
    for (const CalendarObject &object : CalendarObject::objects(root.children))
        result.append({path, object});
    return result;
}

QList<QDateTime> starts(const QList<CalendarOccurrence> &occurrences)
{
    QList<QDateTime> result;
    // An occurrence without a start gives an invalid QDateTime, so the result keeps one entry per
    // occurrence.
    for (const auto &o : occurrences)
        result.append(o.start.value_or(QDateTime()));
    return result;
}

const QTimeZone zone = QTimeZone::utc();

} // namespace

TEST(CalendarSeriesTest, ExpandsWithOverridesAndExclusions)
{
    // A daily series at 09:00 with the 5th and 6th excluded. The unreadable "bad" between the two
    // exclusions is skipped and does not cancel its neighbours. The second VEVENT replaces the
    // instance of the 3rd and moves it to 10:00, so the week gives days 1, 2, 3 (at 10:00), 4 and
    // 7.
    const auto list =
        objects("/a.ics", "BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20240101T090000Z\r\n"
                          "DTEND:20240101T100000Z\r\nRRULE:FREQ=DAILY\r\n"
                          "EXDATE:20240105T090000Z,bad,20240106T090000Z\r\nEND:VEVENT\r\n"
                          "BEGIN:VEVENT\r\nUID:d\r\nRECURRENCE-ID:20240103T090000Z\r\n"
                          "DTSTART:20240103T100000Z\r\nEND:VEVENT\r\n");
    const auto week = CalendarSeries::occurrences(list, {utc(2024, 1, 1), utc(2024, 1, 8)}, zone);
    EXPECT_EQ(starts(week),
              (QList<QDateTime>{utc(2024, 1, 1, 9), utc(2024, 1, 2, 9), utc(2024, 1, 3, 10),
                                utc(2024, 1, 4, 9), utc(2024, 1, 7, 9)}));
    // Only an instance computed from the rule counts as expanded: the first one is the master
    // itself and the one of the 3rd has a VEVENT of its own.
    EXPECT_FALSE(week[0].isExpanded);
    EXPECT_TRUE(week[1].isExpanded);
    EXPECT_FALSE(week[2].isExpanded);
    EXPECT_EQ(*week[1].end, utc(2024, 1, 2, 10));
    // The id is the UID, "@" and the start in UTC seconds: 1704067200 is 1 January 2024 at
    // midnight, plus 32400 for 09:00. Once an account is set, its upper-case UUID and the path
    // come first.
    EXPECT_EQ(week[0].id(), "d@1704099600");
    EXPECT_FALSE(week[1].isEditable());

    auto withAccount = week[0];
    withAccount.accountID = QUuid("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}");
    EXPECT_EQ(withAccount.id(), "6BA7B810-9DAD-11D1-80B4-00C04FD430C8:/a.ics:d@1704099600");
}

TEST(CalendarSeriesTest, SinglesTasksAndSorting)
{
    // "long" begins before the window but runs to 2 January 08:00, so it shows, while "past" ends
    // exactly at the lower bound and does not. Of the two events with the UID "same", neither with
    // a RECURRENCE-ID, just the one at 00:00 is kept. The task "due" is placed at its DUE of
    // 12:00, not at its DTSTART. Undated tasks come last, in the order of their ids.
    const auto list = objects(
        "/b.ics", "BEGIN:VTODO\r\nUID:t2\r\nEND:VTODO\r\nBEGIN:VTODO\r\nUID:t1\r\nEND:VTODO\r\n"
                  "BEGIN:VTODO\r\nUID:due\r\nDTSTART:20240102T080000Z\r\nDUE:20240102T120000Z\r\n"
                  "END:VTODO\r\nBEGIN:VEVENT\r\nUID:long\r\nDTSTART:20231231T080000Z\r\n"
                  "DURATION:P2D\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:past\r\n"
                  "DTSTART:20231231T080000Z\r\nDTEND:20240101T000000Z\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:same\r\nDTSTART:20240101T000000Z\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:same\r\nDTSTART:20240101T050000Z\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:hourly\r\nDTSTART:20240101T030000Z\r\n"
                  "RRULE:FREQ=HOURLY\r\nEND:VEVENT\r\n");
    const auto all = CalendarSeries::occurrences(list, {utc(2024, 1, 1), utc(2024, 1, 8)}, zone);
    QStringList ids;
    for (const auto &o : all)
        ids.append(o.id());
    EXPECT_EQ(ids, (QStringList{"long@1704009600", "same@1704067200", "hourly@1704078000",
                                "due@1704196800", "t1", "t2"}));
    // A rule within a day is not expanded: its first instance shows, marked.
    EXPECT_TRUE(all[2].isUnexpandedSeries);
    EXPECT_EQ(*all[3].end, *all[3].start);
}

// Occurrences that start together are in the order of their ids, also where one UID begins
// another ("x@1704067200" comes after "x0@1704067200").
TEST(CalendarSeriesTest, TiesFollowTheWholeID)
{
    QByteArray body;
    // The UIDs are given out of order, so the test passes only if ties are sorted. In ASCII,
    // digits come before "@": "x0@" precedes "x@1", and "x@1" precedes "x@@". Comparing UIDs alone
    // would put "x" before "x0".
    for (const char *uid : {"x", "x@", "b", "x0"}) {
        body += QByteArray("BEGIN:VEVENT\r\nUID:") + uid +
                "\r\nDTSTART:20240101T000000Z\r\nRRULE:FREQ=DAILY;COUNT=2\r\nEND:VEVENT\r\n";
    }
    body += "BEGIN:VTODO\r\nUID:t0\r\nEND:VTODO\r\nBEGIN:VTODO\r\nUID:t\r\nEND:VTODO\r\n";
    const auto all =
        CalendarSeries::occurrences(objects("/c.ics", body), {utc(2024, 1, 1), utc(2024, 1, 3)},
                                    zone);
    QStringList ids;
    for (const auto &o : all)
        ids.append(o.id());
    EXPECT_EQ(ids, (QStringList{"b@1704067200", "x0@1704067200", "x@1704067200", "x@@1704067200",
                                "b@1704153600", "x0@1704153600", "x@1704153600", "x@@1704153600",
                                "t", "t0"}));
}

TEST(CalendarSeriesTest, AllDayOverridesAndUnexpandableRules)
{
    const auto list = objects(
        "/c.ics", "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=DAILY\r\n"
                  "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID;VALUE=DATE:20240102\r\n"
                  "DTSTART;VALUE=DATE:20240102\r\nSUMMARY:x\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID:20240103T000000Z\r\n"
                  "DTSTART;VALUE=DATE:20240103\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:p\r\nDTSTART:20240101T090000Z\r\n"
                  "RRULE:FREQ=MONTHLY;BYSETPOS=1\r\nEXDATE:20240101T090000Z\r\nEND:VEVENT\r\n");
    const auto all = CalendarSeries::occurrences(list, {utc(2024, 1, 1), utc(2024, 1, 4)}, zone);
    // a: 1 (master), 2 (override replaces), 3 twice (midnight UTC names no instance), p once.
    ASSERT_EQ(all.size(), 5);
    int atThird = 0;
    for (const auto &o : all) {
        // An all-day occurrence starts at noon of its day in the zone passed in, hence hour 12 for
        // a DTSTART that is only a date.
        if (*o.start == utc(2024, 1, 3, 12))
            ++atThird;
        // BYSETPOS keeps the rule from being expanded, so the series shows once at its DTSTART,
        // even though an EXDATE names that very instant.
        if (o.object.uid() == "p") {
            EXPECT_TRUE(o.isUnexpandedSeries);
        }
    }
    EXPECT_EQ(atThird, 2);
}

TEST(CalendarSeriesTest, DurationsAndDateChecks)
{
    struct Row {
        QByteArray body;
        double seconds;
    };
    // Without an end, a timed event lasts 0 seconds and an all-day one a full day. An end before
    // the start, or a negative duration, counts as 0.
    const QList<Row> rows{{"DTSTART:20240101T090000Z\r\n", 0},
                          {"DTSTART;VALUE=DATE:20240101\r\n", 86400},
                          {"DTSTART:20240101T090000Z\r\nDTEND:20240101T080000Z\r\n", 0},
                          {"DTSTART:20240101T090000Z\r\nDURATION:-PT1H\r\n", 0},
                          {"DTSTART:20240101T090000Z\r\nDURATION:PT1H30M\r\n", 5400}};
    for (const Row &row : rows) {
        const auto object =
            objects("/", "BEGIN:VEVENT\r\n" + row.body + "END:VEVENT\r\n")[0].second;
        EXPECT_EQ(object.duration(zone), row.seconds) << row.body.toStdString();
    }
    EXPECT_EQ(ICalendarDuration::parse(" pt1h30m ")->seconds, 5400);
    // Weeks and days may be combined: 7 + 2 days of 86400 seconds make 777600.
    EXPECT_EQ(ICalendarDuration::parse("P1W2D")->seconds, 777600);
    // Refused are a missing P, a P or PT with nothing after it, a number without its unit, months,
    // hours without the T, and fractions.
    for (const QString &bad : {"PT", "1H", "P", "PT5", "P1M", "P1H", "PT1.5H"})
        EXPECT_FALSE(ICalendarDuration::parse(bad)) << bad.toStdString();

    // The first EXDATE entry is readable, so the error has to name the second. Expansion skips
    // such an entry, whereas validateDates() throws on it.
    const auto bad = objects("/", "BEGIN:VEVENT\r\nEXDATE:20240101T090000,2024\r\n"
                                  "BEGIN:VALARM\r\nDTSTART:x\r\nEND:VALARM\r\nEND:VEVENT\r\n")[0]
                         .second;
    try {
        bad.validateDates();
        FAIL();
    } catch (const ICalendarError &error) {
        EXPECT_EQ(error, ICalendarError::malformed("instant invalide : 2024"));
    }
}

TEST(CalendarSeriesTest, WindowEdges)
{
    const CalendarInterval window{utc(2024, 1, 2, 9, 30), utc(2024, 1, 3)};
    struct Row {
        const char *name;
        QByteArray body;
        int count;
    };
    // A single event counts if it overlaps the window, but a computed instance only if it starts
    // inside: the daily one of 2 January runs from 09:00 to 10:00 and is left out at 09:30.
    const QList<Row> rows{
        {"single lasting into the window", "DTSTART:20240102T090000Z\r\nDTEND:20240102T100000Z\r\n",
         1},
        {"instance begun before the window",
         "DTSTART:20240101T090000Z\r\nDTEND:20240101T100000Z\r\nRRULE:FREQ=DAILY\r\n", 0},
        {"single ending at the lower bound",
         "DTSTART:20240102T080000Z\r\nDTEND:20240102T093000Z\r\n", 0},
        {"recurring without start", "RRULE:FREQ=DAILY\r\n", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto list = objects("/", "BEGIN:VEVENT\r\nUID:w\r\n" + row.body + "END:VEVENT\r\n");
        EXPECT_EQ(CalendarSeries::occurrences(list, window, zone).size(), row.count);
    }
}
