#include "core/calendar/CalendarObject.h"
#include "core/calendar/CalendarObjectDraft.h"
#include "core/calendar/GregorianCalendar.h"
#include "core/calendar/ICalendarDate.h"
#include "core/calendar/ICalendarResource.h"
#include "tests/core/caldav/LibicalReading.h"
#include "tests/support/ScopedEnvironment.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The instant libical reads from a date property of the first event or to-do, its zone resolved
// with the resource's own VTIMEZONE.
std::optional<QDateTime> libicalInstant(const QByteArray &resource, icalproperty_kind kind)
{
    icalcomponent *root = icalparser_parse_string(resource.constData());
    if (!root)
        return std::nullopt;
    std::optional<QDateTime> result;
    if (icalcomponent *object = icalcomponent_get_first_real_component(root)) {
        icaltimetype time = kind == ICAL_DTSTART_PROPERTY ? icalcomponent_get_dtstart(object)
                                                          : icalcomponent_get_due(object);
        if (!icaltime_is_null_time(time) && (time.zone || icaltime_is_utc(time))) {
            time = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
            result = QDateTime(QDate(time.year, time.month, time.day),
                               QTime(time.hour, time.minute, time.second), Qt::UTC);
        }
    }
    icalcomponent_free(root);
    return result;
}

// A new event and a new task dated in the system's zone: a UTC zone is written as UTC, without
// a TZID (which RFC 5545 forbids on a UTC value); any other zone with its TZID and its
// VTIMEZONE. libical reads the same instants back.
TEST(ICalendarZoneWritingTest, NewObjectsInTheSystemZoneAreValidICalendar)
{
    struct Case {
        const char *zone;
        bool isUTC;
    };
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
    const QDateTime due = start.addSecs(7200);
    for (const Case &row : {Case{"UTC", true}, Case{"Etc/UTC", true},
                            Case{"Europe/Paris", false}, Case{"America/New_York", false}}) {
        SCOPED_TRACE(row.zone);
        const test::ScopedEnvironment tz("TZ", QString::fromLatin1(row.zone));
        const GregorianCalendar calendar(QTimeZone::systemTimeZone());
        ASSERT_EQ(calendar.timeZoneID(), QString::fromLatin1(row.zone));

        CalendarObject::Draft event;
        event.summary = QStringLiteral("Réunion");
        // A new time, as the editor and the gestures write one.
        event.start = ICalendarDate(start, std::nullopt, false, calendar);
        event.end = ICalendarDate::makeInZone(start.addSecs(3600), calendar);
        CalendarObject::Draft task;
        task.summary = QStringLiteral("Appeler");
        task.due = ICalendarDate::makeInZone(due, calendar);

        for (const auto &[kind, draft] : {std::pair{CalendarObject::Kind::event, event},
                                          std::pair{CalendarObject::Kind::task, task}}) {
            const CalendarObject object =
                CalendarObject::Draft::makeObject(kind, QStringLiteral("u@test"), draft, start);
            const QByteArray text = ICalendar::serialize(
                ICalendar::calendar(object.component, std::nullopt, QStringLiteral("-//T//FR")));
            SCOPED_TRACE(text.toStdString());
            const bool isEvent = kind == CalendarObject::Kind::event;
            const QDateTime expected = isEvent ? start : due;
            const QString name = isEvent ? QStringLiteral("DTSTART") : QStringLiteral("DUE");
            if (row.isUTC) {
                EXPECT_TRUE(text.contains((name + u':' + ICalendarDate::utcText(expected)).toUtf8()));
                EXPECT_FALSE(text.contains("TZID"));
                EXPECT_FALSE(text.contains("VTIMEZONE"));
            } else {
                EXPECT_TRUE(text.contains((name + QStringLiteral(";TZID=") +
                                           QString::fromLatin1(row.zone) + u':')
                                              .toUtf8()));
                EXPECT_TRUE(text.contains("BEGIN:VTIMEZONE\r\nTZID:" + QByteArray(row.zone)));
            }
            EXPECT_EQ(test::libicalProblems(text), QStringList());
            EXPECT_EQ(libicalInstant(text, isEvent ? ICAL_DTSTART_PROPERTY : ICAL_DUE_PROPERTY),
                      expected);
        }
    }
}

} // namespace
} // namespace brivalen
