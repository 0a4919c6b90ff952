/*
 * Checks which hrefs count as members of a collection, how an account and a path form one key, and
 * how a cached resource reuses its parse. The path tests call static functions on plain strings.
 * The cache tests share two one-event resources that differ only in their summary, so a stale
 * parse shows up as the wrong title. Reuse is checked with isSharedWith, which looks at the list's
 * storage and not at its contents.
 */
#include "core/calendar/CalendarCollectionPath.h"
#include "core/calendar/CalendarCachedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace brivalen {
namespace {

// The collection's trailing slash is optional, but the match must end at a separator: /cal/work
// takes /cal/work/x.ics and refuses /cal/work2/x.ics, which a bare prefix test would accept. A
// collection is not inside itself, an empty one contains nothing, and case counts.
TEST(CalendarCollectionPathTest, AnObjectIsInsideACollectionOnlyAtASlash)
{
    struct Row {
        const char *collection;
        const char *object;
        bool inside;
    };
    const Row rows[] = {
        {"/cal/work/", "/cal/work/x.ics", true},
        {"/cal/work", "/cal/work/x.ics", true}, // a path read from an absolute href
        {"/cal/work", "/cal/work2/x.ics", false},
        {"/cal/work/", "/cal/work2/x.ics", false},
        {"/cal/work", "/cal/workx.ics", false},
        {"/cal/work/", "/cal/work/", false},
        {"/cal/work", "/cal/work/", false},
        {"/cal/work", "/cal/work", false},
        {"/cal/", "/cal/work/x.ics", true},
        {"/", "/x.ics", true},
        {"", "/x.ics", false},
        {"/cal/Work/", "/cal/work/x.ics", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CalendarCollectionPath::contains(QString::fromLatin1(row.collection),
                                                   QString::fromLatin1(row.object)),
                  row.inside)
            << row.collection << " " << row.object;
}

// QUuid prints lower case with braces by default, so the key needs both the braces removed and the
// letters raised.
TEST(CalendarCollectionPathTest, TheSourceKeyIsTheUpperCaseAccountThenThePath)
{
    const QUuid account = QUuid::fromString(QStringLiteral("0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"));
    EXPECT_EQ(CalendarCollectionPath::sourceKey(account, QStringLiteral("/calendars/user/work/")),
              QStringLiteral("0B6E6F2C-9A2D-4C1E-8F3B-5D7A1E2C3B4D:/calendars/user/work/"));
}

const QByteArray firstEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                              "SUMMARY:Premier\r\nDTSTART:20240301T100000Z\r\nEND:VEVENT\r\n"
                              "END:VCALENDAR\r\n";
const QByteArray secondEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                               "SUMMARY:Second\r\nDTSTART:20240301T100000Z\r\nEND:VEVENT\r\n"
                               "END:VCALENDAR\r\n";

TEST(CalendarCachedObjectTest, KeepsItsParseWhileThePathAndBytesStay)
{
    CalendarCachedObject cached{"/cal/a.ics", "e1", firstEvent};
    const QList<CalendarObject> first = cached.calendarObjects();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].summary(), QStringLiteral("Premier"));
    EXPECT_TRUE(cached.calendarObjects().isSharedWith(first));

    // A copy shares the parse; equal bytes in another buffer are the same bytes.
    const CalendarCachedObject copy = cached;
    EXPECT_TRUE(copy.calendarObjects().isSharedWith(first));
    EXPECT_EQ(copy, cached);
    // The etag differs too, so only equal contents are asked for here, not shared storage.
    const CalendarCachedObject sameBytes{"/cal/a.ics", "e2", QByteArray(firstEvent.constData())};
    EXPECT_EQ(sameBytes.calendarObjects(), first);

    // New bytes or a new path: parsed again.
    cached.icalendar = secondEvent;
    EXPECT_EQ(cached.calendarObjects()[0].summary(), QStringLiteral("Second"));
    // The copy was taken before the assignment and must keep its own bytes and parse.
    EXPECT_EQ(copy.calendarObjects()[0].summary(), QStringLiteral("Premier"));
    cached.path = "/cal/b.ics";
    EXPECT_EQ(cached.calendarObjects()[0].summary(), QStringLiteral("Second"));
    cached.icalendar = "not a calendar";
    EXPECT_TRUE(cached.calendarObjects().isEmpty());

    // The move happens while the bytes hold no calendar, so moved must stay empty even after
    // cached receives an event.
    const CalendarCachedObject moved = std::move(cached);
    cached.icalendar = firstEvent; // a moved-from value still parses
    EXPECT_EQ(cached.calendarObjects().size(), 1);
    EXPECT_TRUE(moved.calendarObjects().isEmpty());
}

TEST(CalendarCachedObjectTest, ManyThreadsReadOneParse)
{
    // Nothing reads the object before the threads start, so the first parse itself happens under
    // contention.
    const CalendarCachedObject cached{"/cal/a.ics", "e1", firstEvent};
    std::atomic_int parsed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 50; ++j)
                parsed += cached.calendarObjects().size() == 1 ? 1 : 0;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // 8 threads with 50 reads each give 400, provided that every read saw exactly one object.
    EXPECT_EQ(parsed.load(), 400);
}

} // namespace
} // namespace brivalen
