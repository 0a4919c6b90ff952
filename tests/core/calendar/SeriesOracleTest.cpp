// Time zones and listed dates as real servers and clients write them, each resource expanded by
// us and by libical in the same test.
#include "core/calendar/CalendarObjectDraft.h"
#include "core/calendar/CalendarSeries.h"
#include "core/calendar/ICalendarResource.h"
#include "core/calendar/ICalendarTimeZone.h"
#include "core/calendar/RecurrenceRule.h"
#include "tests/support/TestDates.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

using test::utc;

const QTimeZone seriesFallback("Europe/Paris");

const CalendarInterval seriesWide{utc(2000, 1, 1), utc(2100, 1, 1)};

QByteArray calendarText(const QByteArray &inside)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\n" + inside + "END:VCALENDAR\r\n";
}

QByteArray eventText(const QByteArray &lines)
{
    return "BEGIN:VEVENT\r\nUID:s\r\nDTSTAMP:20240101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

QList<CalendarObject> objectsOf(const QByteArray &text)
{
    return CalendarObject::objects(ICalendar::parse(text).children);
}

QList<CalendarOccurrence> oursOccurrences(const QByteArray &text,
                                          const CalendarInterval &window = seriesWide)
{
    QList<CalendarSeries::PathObject> pairs;
    for (const CalendarObject &object : objectsOf(text))
        pairs.append({"/s.ics", object});
    return CalendarSeries::occurrences(pairs, window, seriesFallback);
}

// Keys compared on both sides: UTC seconds of timed instances, the day of all-day ones.
QStringList seriesOurs(const QByteArray &text, const CalendarInterval &window = seriesWide)
{
    QStringList keys;
    for (const CalendarOccurrence &o : oursOccurrences(text, window)) {
        keys.append(o.isAllDay ? o.start->toTimeZone(seriesFallback).date().toString("yyyyMMdd")
                               : QString::number(o.start->toSecsSinceEpoch()));
    }
    return keys;
}

// libical's recurrence set of the first VEVENT: DTSTART, the RRULE's instances from libical's
// iterator, the RDATE values (a period by its start), less the EXDATE values, each instant
// computed by libical in the zone its TZID names (the resource's VTIMEZONE first); floating
// times in the seriesFallback zone. Keys as seriesOurs(); at most `limit` rule instances.
QStringList seriesLibicals(const QByteArray &text, const CalendarInterval &window = seriesWide,
                           int limit = 1000)
{
    icalcomponent *calendar = icalparser_parse_string(text.constData());
    EXPECT_NE(calendar, nullptr);
    if (!calendar)
        return {};
    icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    icaltimezone *floatingZone = icaltimezone_get_builtin_timezone("Europe/Paris");
    auto zoneOf = [&](icalproperty *property) -> icaltimezone * {
        icalparameter *parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
        if (!parameter)
            return nullptr;
        const char *tzid = icalparameter_get_tzid(parameter);
        if (icaltimezone *zone = icalcomponent_get_timezone(calendar, tzid))
            return zone;
        return icaltimezone_get_builtin_timezone(tzid);
    };
    auto key = [&](icaltimetype time, icaltimezone *zone) {
        if (time.is_date)
            return QString::asprintf("%04d%02d%02d", time.year, time.month, time.day);
        if (time.zone)
            zone = const_cast<icaltimezone *>(time.zone);
        if (icaltime_is_utc(time))
            zone = icaltimezone_get_utc_timezone();
        return QString::number(
            qint64(icaltime_as_timet_with_zone(time, zone ? zone : floatingZone)));
    };
    auto inWindow = [&](const QString &k) {
        return k.size() == 8 || (window.start.toSecsSinceEpoch() <= k.toLongLong() &&
                                 k.toLongLong() < window.end.toSecsSinceEpoch());
    };

    QStringList keys;
    icalproperty *startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    const icaltimetype start = icalproperty_get_dtstart(startProperty);
    icaltimezone *startZone = zoneOf(startProperty);
    keys.append(key(start, startZone));
    if (icalproperty *rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
        icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
        int taken = 0;
        for (icaltimetype next = icalrecur_iterator_next(it);
             !icaltime_is_null_time(next) && taken < limit;
             next = icalrecur_iterator_next(it), ++taken) {
            const QString k = key(next, startZone);
            if (k.size() != 8 && k.toLongLong() >= window.end.toSecsSinceEpoch())
                break;
            keys.append(k);
        }
        icalrecur_iterator_free(it);
    }
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        keys.append(
            key(icaltime_is_null_time(value.time) ? value.period.start : value.time, zoneOf(p)));
    }
    QSet<QString> excluded;
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        excluded.insert(key(icalproperty_get_exdate(p), zoneOf(p)));
    icalcomponent_free(calendar);

    QStringList result;
    for (const QString &k : keys) {
        if (!excluded.contains(k) && inWindow(k) && !result.contains(k))
            result.append(k);
    }
    std::sort(result.begin(), result.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return result;
}

std::vector<std::string> seriesPrintable(const QStringList &list)
{
    std::vector<std::string> result;
    for (const QString &item : list)
        result.push_back(item.toStdString());
    return result;
}

// A zone the database does not know, as a desktop mail client defines it.
const QByteArray usEastern = "BEGIN:VTIMEZONE\r\nTZID:US-Eastern\r\n"
                             "BEGIN:STANDARD\r\nDTSTART:20071104T020000\r\n"
                             "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                             "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
                             "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:20070311T020000\r\n"
                             "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
                             "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
                             "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

const QByteArray outlookEurope =
    "BEGIN:VTIMEZONE\r\nTZID:(UTC+01:00) Amsterdam\\, Berlin\\, Rome\r\n"
    "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
    "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
    "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

const QByteArray monthDayEastern =
    "BEGIN:VTIMEZONE\r\nTZID:Eastern Time (Outlook)\r\n"
    "BEGIN:STANDARD\r\nDTSTART:19701101T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=SU;BYMONTHDAY=1,2,3,4,5,6,7\r\n"
    "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=SU;BYMONTHDAY=8,9,10,11,12,13,14\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// London as an office suite writes it: each rule repeats its observance's start time.
const QByteArray londonWithHours =
    "BEGIN:VTIMEZONE\r\nTZID:Heure de Londres\r\n"
    "BEGIN:STANDARD\r\nTZNAME:GMT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\n"
    "DTSTART:19701025T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nTZNAME:BST\r\nTZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\n"
    "DTSTART:19700329T010000\r\n"
    "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=1;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\n"
    "END:VTIMEZONE\r\n";

// The same, each rule naming its start to the second as well.
const QByteArray londonWithSeconds =
    "BEGIN:VTIMEZONE\r\nTZID:Heure de Londres\r\n"
    "BEGIN:STANDARD\r\nTZNAME:GMT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\n"
    "DTSTART:19701025T020000\r\n"
    "RRULE:FREQ=YEARLY;BYSECOND=0;BYMINUTE=0;BYHOUR=2;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nTZNAME:BST\r\nTZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\n"
    "DTSTART:19700329T010000\r\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3;BYHOUR=1;BYMINUTE=0;BYSECOND=0\r\nEND:DAYLIGHT\r\n"
    "END:VTIMEZONE\r\n";

// Central Europe under a display name holding a colon, commas and a semicolon.
const QByteArray punctuatedEurope =
    "BEGIN:VTIMEZONE\r\nTZID:Heure d'Europe : Paris\\, Berlin\\; Rome\r\n"
    "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// Our own writer's definition of Paris (RDATE lists), under a name of the user's.
QByteArray parisByDates()
{
    ICalendarComponent zone = *ICalendarTimeZone::component("Europe/Paris", 2020, 2030);
    zone.properties[0].value = "Paris\\, chez nous";
    return ICalendar::text(zone).toUtf8();
}

} // namespace

// Older names and aliases of the database's zones, and RFC 5545's globally unique prefix, read
// as the zone libical reads under its current name.
TEST(SeriesOracleTest, AliasAndPrefixedZoneNamesAreTheirZones)
{
    struct Row {
        QByteArray tzid;
        QByteArray current;
    };
    const QList<Row> rows{{"US/Eastern", "America/New_York"},
                          {"Asia/Calcutta", "Asia/Kolkata"},
                          {"EST5EDT", "America/New_York"},
                          {"GMT", "UTC"},
                          {"/Europe/Stockholm", "Europe/Stockholm"},
                          {"/America/Argentina/Buenos_Aires", "America/Argentina/Buenos_Aires"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tzid.toStdString());
        auto text = [](const QByteArray &tzid) {
            return calendarText(eventText("DTSTART;TZID=" + tzid +
                                          ":20240301T090000\r\nRRULE:FREQ=WEEKLY;COUNT=6\r\n"));
        };
        const QStringList expected = seriesLibicals(text(row.current));
        ASSERT_EQ(expected.size(), 6);
        EXPECT_EQ(seriesPrintable(seriesOurs(text(row.tzid))), seriesPrintable(expected));
        const auto start = objectsOf(text(row.tzid))[0].start();
        ASSERT_TRUE(start);
        EXPECT_EQ(start->timeZone(), row.tzid);
        EXPECT_EQ(start->property("DTSTART").value, "20240301T090000");
    }
}

TEST(SeriesOracleTest, ZonesDefinedByTheResourceAcrossBothChanges)
{
    struct Row {
        const char *name;
        QByteArray timeZone;
        QByteArray tzid;
    };
    const QList<Row> rows{
        {"ordinal weekdays", usEastern, "US-Eastern"},
        {"last Sunday, from 1601", outlookEurope, "\"(UTC+01:00) Amsterdam, Berlin, Rome\""},
        {"weekday among month days", monthDayEastern, "\"Eastern Time (Outlook)\""},
        {"listed dates", parisByDates(), "\"Paris, chez nous\""},
        {"start time repeated in the rule", londonWithHours, "\"Heure de Londres\""},
        {"start time to the second in the rule", londonWithSeconds, "\"Heure de Londres\""},
        {"a name with a colon, commas and a semicolon", punctuatedEurope,
         "\"Heure d'Europe : Paris, Berlin; Rome\""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Weekly from March to December 2024, and a daily run over each change.
        for (const QByteArray &rule :
             {QByteArray("RRULE:FREQ=WEEKLY;COUNT=40\r\nEXDATE;TZID=" + row.tzid +
                         ":20240315T090000,20241108T090000\r\n"),
              QByteArray("RRULE:FREQ=DAILY;UNTIL=20240405T000000Z\r\n"),
              QByteArray("RDATE;TZID=" + row.tzid +
                         ":20241026T090000,20241027T090000,20241104T090000\r\n")}) {
            SCOPED_TRACE(rule.toStdString());
            const QByteArray text = calendarText(
                row.timeZone + eventText("DTSTART;TZID=" + row.tzid + ":20240301T090000\r\n" +
                                         "DTEND;TZID=" + row.tzid + ":20240301T100000\r\n" + rule));
            const QStringList expected = seriesLibicals(text);
            EXPECT_GE(expected.size(), 4);
            EXPECT_EQ(seriesPrintable(seriesOurs(text)), seriesPrintable(expected));
        }
    }
}

TEST(SeriesOracleTest, MalformedZoneDefinitionsLeaveTheObjectUnresolved)
{
    const QList<QByteArray> zones{
        // No TZOFFSETTO.
        "BEGIN:VTIMEZONE\r\nTZID:Z\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
        "TZOFFSETFROM:+0200\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n",
        // No observance at all.
        "BEGIN:VTIMEZONE\r\nTZID:Z\r\nEND:VTIMEZONE\r\n",
        // An offset that is no offset.
        "BEGIN:VTIMEZONE\r\nTZID:Z\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:une heure\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n",
        // A rule no time zone follows.
        "BEGIN:VTIMEZONE\r\nTZID:Z\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\n"
        "RRULE:FREQ=MONTHLY;BYDAY=-1SU\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
        "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n",
        // An hour in the rule that is not the observance's start.
        "BEGIN:VTIMEZONE\r\nTZID:Z\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\n"
        "RRULE:FREQ=YEARLY;BYHOUR=4;BYDAY=-1SU;BYMONTH=3\r\nTZOFFSETFROM:+0100\r\n"
        "TZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n",
        // A second in the rule that is not the observance's start.
        "BEGIN:VTIMEZONE\r\nTZID:Z\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\n"
        "RRULE:FREQ=YEARLY;BYHOUR=2;BYMINUTE=0;BYSECOND=30;BYDAY=-1SU;BYMONTH=3\r\n"
        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n",
        // Defined under another name.
        "BEGIN:VTIMEZONE\r\nTZID:Y\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n",
    };
    for (const QByteArray &zone : zones) {
        SCOPED_TRACE(zone.toStdString());
        const QByteArray text = calendarText(zone + eventText("DTSTART;TZID=Z:20240301T090000\r\n"
                                                              "RRULE:FREQ=DAILY;COUNT=3\r\n"));
        const CalendarObject object = objectsOf(text)[0];
        EXPECT_FALSE(object.start());
        try {
            object.validateDates();
            ADD_FAILURE();
        } catch (const ICalendarError &error) {
            EXPECT_EQ(error, ICalendarError::unresolvedTimeZone("Z"));
        }
        EXPECT_TRUE(seriesOurs(text).isEmpty());
    }
}

// Editing an object of a zone the resource defines keeps its TZID and VTIMEZONE as they stand
// and writes its times in that zone.
TEST(SeriesOracleTest, WritingKeepsADefinedZone)
{
    const QByteArray text =
        calendarText(usEastern + eventText("SUMMARY:Réunion\r\n"
                                           "DTSTART;TZID=US-Eastern:20240715T090000\r\n"
                                           "DTEND;TZID=US-Eastern:20240715T100000\r\n"));
    const ICalendarComponent root = ICalendar::parse(text);
    const CalendarObject object = objectsOf(text)[0];
    ASSERT_TRUE(object.start());
    EXPECT_EQ(object.start()->instant(), utc(2024, 7, 15, 13));

    // A title alone changes no date.
    auto draft = CalendarObject::Draft::fromObject(object);
    draft.summary = "Réunion d'équipe";
    ICalendarComponent component = object.component;
    EXPECT_TRUE(draft.apply(component, utc(2024, 7, 1), false));
    EXPECT_EQ(*component.property("DTSTART"), *object.component.property("DTSTART"));
    EXPECT_EQ(*component.property("DTEND"), *object.component.property("DTEND"));

    // Moved by an hour (and into winter), in its own zone.
    const GregorianCalendar paris(seriesFallback);
    draft.start = ICalendarDate(utc(2024, 12, 2, 15), object.start(), false, paris);
    draft.end = ICalendarDate(utc(2024, 12, 2, 16), object.end(), false, paris);
    component = object.component;
    EXPECT_TRUE(draft.apply(component, utc(2024, 7, 1), false));
    EXPECT_EQ(component.property("DTSTART")->value, "20241202T100000");
    EXPECT_EQ(component.property("DTSTART")->parameter("TZID"), "US-Eastern");
    const ICalendarComponent written = ICalendar::calendar(component, root, "-//test//FR");
    ASSERT_EQ(written.childrenNamed("VTIMEZONE").size(), 1);
    EXPECT_EQ(written.childrenNamed("VTIMEZONE")[0], root.childrenNamed("VTIMEZONE")[0]);
    const QByteArray bytes = ICalendar::serialize(written);
    EXPECT_EQ(seriesPrintable(seriesOurs(bytes)), seriesPrintable(seriesLibicals(bytes)));
    EXPECT_EQ(seriesOurs(bytes),
              QStringList{QString::number(utc(2024, 12, 2, 15).toSecsSinceEpoch())});
}

// An event of a zone whose name holds ":", "," and ";", moved: its zone is written quoted, so
// the event reads back, here and in libical, where it was moved to.
TEST(SeriesOracleTest, MovingAnEventOfAPunctuatedZoneKeepsItWhole)
{
    const QByteArray tzid = "\"Heure d'Europe : Paris, Berlin; Rome\"";
    const QByteArray text =
        calendarText(punctuatedEurope +
                     eventText("SUMMARY:Réunion\r\nDTSTART;TZID=" + tzid +
                               ":20260311T100000\r\nDTEND;TZID=" + tzid + ":20260311T110000\r\n"));
    const ICalendarComponent root = ICalendar::parse(text);
    const CalendarObject object = objectsOf(text)[0];
    ASSERT_TRUE(object.start());
    EXPECT_EQ(object.start()->instant(), utc(2026, 3, 11, 9));

    auto draft = CalendarObject::Draft::fromObject(object);
    const GregorianCalendar paris(seriesFallback);
    draft.start = ICalendarDate(utc(2026, 3, 11, 10), object.start(), false, paris);
    draft.end = ICalendarDate(utc(2026, 3, 11, 11), object.end(), false, paris);
    ICalendarComponent component = object.component;
    EXPECT_TRUE(draft.apply(component, utc(2026, 3, 1), false));
    const QByteArray bytes =
        ICalendar::serialize(ICalendar::calendar(component, root, "-//test//FR"));
    EXPECT_TRUE(bytes.contains("DTSTART;TZID=" + tzid + ":20260311T110000\r\n"))
        << bytes.toStdString();
    EXPECT_EQ(seriesOurs(bytes),
              QStringList{QString::number(utc(2026, 3, 11, 10).toSecsSinceEpoch())});
    EXPECT_EQ(seriesPrintable(seriesOurs(bytes)), seriesPrintable(seriesLibicals(bytes)));
    EXPECT_EQ(objectsOf(bytes)[0].start()->timeZone(), "Heure d'Europe : Paris, Berlin; Rome");
}

TEST(SeriesOracleTest, ListedDatesJoinTheSeries)
{
    struct Row {
        const char *name;
        QByteArray lines;
        qsizetype count;
    };
    const QList<Row> rows{
        {"listed dates alone",
         "DTSTART:20240105T100000Z\r\nDTEND:20240105T110000Z\r\n"
         "RDATE:20240110T100000Z,20240120T100000Z\r\n",
         3},
        {"rule, listed dates and exclusions",
         "DTSTART;TZID=Europe/Paris:20240601T090000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
         "RDATE;TZID=Europe/Paris:20240605T140000,20240606T090000\r\n"
         "RDATE:20240701T070000Z\r\n"
         "EXDATE;TZID=Europe/Paris:20240606T090000,20240608T090000\r\n",
         4},
        {"periods",
         "DTSTART:20240628T120000Z\r\n"
         "RDATE;VALUE=PERIOD:20240701T120000Z/20240701T130000Z,20240703T120000Z/PT1H\r\n",
         3},
        {"all-day dates",
         "DTSTART;VALUE=DATE:20240801\r\nRDATE;VALUE=DATE:20240815,20240820\r\n"
         "EXDATE;VALUE=DATE:20240820\r\n",
         2},
        {"a listed date that is the start",
         "DTSTART:20240105T100000Z\r\nRDATE:20240105T100000Z,20240106T100000Z\r\n", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray text = calendarText(eventText(row.lines));
        const QStringList expected = seriesLibicals(text);
        EXPECT_EQ(expected.size(), row.count);
        EXPECT_EQ(seriesPrintable(seriesOurs(text)), seriesPrintable(expected));
        const auto occurrences = oursOccurrences(text);
        ASSERT_FALSE(occurrences.isEmpty());
        EXPECT_FALSE(occurrences[0].isExpanded);
        for (const CalendarOccurrence &o : occurrences.mid(1))
            EXPECT_TRUE(o.isExpanded);
        for (const CalendarOccurrence &o : occurrences)
            EXPECT_FALSE(o.isUnexpandedSeries);
    }

    // Beside a rule that is not expanded, the listed dates still show, with the series marked.
    const auto unexpanded = oursOccurrences(calendarText(
        eventText("DTSTART:20240105T100000Z\r\nRRULE:FREQ=MONTHLY;BYSETPOS=-1\r\n"
                  "RDATE:20240110T100000Z,20240120T100000Z\r\nEXDATE:20240120T100000Z\r\n")));
    ASSERT_EQ(unexpanded.size(), 2);
    EXPECT_EQ(*unexpanded[1].start, utc(2024, 1, 10, 10));
    EXPECT_TRUE(unexpanded[0].isUnexpandedSeries && unexpanded[1].isUnexpandedSeries);

    // A window shows the listed dates it holds, and an override replaces one.
    const QByteArray text =
        calendarText(eventText("DTSTART:20240105T100000Z\r\nRDATE:20240110T100000Z,"
                               "20240120T100000Z\r\n") +
                     "BEGIN:VEVENT\r\nUID:s\r\nRECURRENCE-ID:20240120T100000Z\r\n"
                     "DTSTART:20240121T100000Z\r\nEND:VEVENT\r\n");
    EXPECT_EQ(seriesOurs(text, {utc(2024, 1, 6), utc(2024, 2, 1)}),
              (QStringList{QString::number(utc(2024, 1, 10, 10).toSecsSinceEpoch()),
                           QString::number(utc(2024, 1, 21, 10).toSecsSinceEpoch())}));
}

// Rules of hours, minutes and seconds are rules all the same: the series shows its first
// instance, marked as not expanded, where libical has more.
TEST(SeriesOracleTest, RulesWithinADayAreMarkedNotExpanded)
{
    for (const char *frequency : {"HOURLY", "MINUTELY", "SECONDLY"}) {
        SCOPED_TRACE(frequency);
        const auto rule = RecurrenceRule::parse(QString("FREQ=%1;COUNT=5").arg(frequency));
        ASSERT_TRUE(rule);
        EXPECT_TRUE(rule->isBeyondUs);
        EXPECT_EQ(RecurrenceRule::rawValue(rule->frequency), frequency);

        const QByteArray text = calendarText(eventText(
            "DTSTART:20240101T090000Z\r\nRRULE:FREQ=" + QByteArray(frequency) + ";COUNT=5\r\n"));
        const QStringList expected = seriesLibicals(text);
        ASSERT_EQ(expected.size(), 5);
        const auto occurrences = oursOccurrences(text);
        ASSERT_EQ(occurrences.size(), 1);
        EXPECT_EQ(QString::number(occurrences[0].start->toSecsSinceEpoch()), expected[0]);
        EXPECT_TRUE(occurrences[0].isUnexpandedSeries);
    }
}

// A series whose DTSTART falls in the hour skipped in spring repeats DTSTART's wall-clock time;
// only the first instance, in the gap, moves past the change.
TEST(SeriesOracleTest, StartInASkippedHourRepeatsItsWallClockTime)
{
    // The first instance is read with the offset before the change, as RFC 5545 says (libical
    // reads it with the offset after); every later one agrees with libical.
    struct Row {
        QByteArray lines;
        QDateTime first;
    };
    const QList<Row> rows{
        {"DTSTART;TZID=Europe/Paris:20240331T023000\r\nRRULE:FREQ=DAILY;COUNT=4\r\n",
         utc(2024, 3, 31, 1, 30)},
        {"DTSTART;TZID=America/New_York:20240310T023000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n",
         utc(2024, 3, 10, 7, 30)},
        {"DTSTART;TZID=Europe/Paris:20240331T021500\r\nRRULE:FREQ=MONTHLY;COUNT=3\r\n",
         utc(2024, 3, 31, 1, 15)},
        {"DTSTART;TZID=Europe/Paris:20240331T023000\r\nRRULE:FREQ=YEARLY;COUNT=3\r\n",
         utc(2024, 3, 31, 1, 30)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.lines.toStdString());
        const QByteArray text = calendarText(eventText(row.lines));
        QStringList expected = seriesLibicals(text);
        ASSERT_GE(expected.size(), 3);
        expected[0] = QString::number(row.first.toSecsSinceEpoch());
        EXPECT_EQ(seriesPrintable(seriesOurs(text)), seriesPrintable(expected));
    }
    // A floating start is read in the seriesFallback zone, with the same rule.
    const QByteArray floating =
        calendarText(eventText("DTSTART:20240331T023000\r\nRRULE:FREQ=YEARLY;COUNT=2\r\n"));
    EXPECT_EQ(seriesOurs(floating),
              (QStringList{QString::number(utc(2024, 3, 31, 1, 30).toSecsSinceEpoch()),
                           QString::number(utc(2025, 3, 31, 0, 30).toSecsSinceEpoch())}));
    // The first instance is 03:30 in summer time, the others 02:30 as written, up to an UNTIL
    // at 02:30 (libical, reading on at 03:30, loses that last one).
    const QByteArray text = calendarText(
        eventText("DTSTART;TZID=Europe/"
                  "Paris:20240331T023000\r\nRRULE:FREQ=DAILY;UNTIL=20240402T003000Z\r\n"));
    EXPECT_EQ(seriesOurs(text),
              (QStringList{QString::number(utc(2024, 3, 31, 1, 30).toSecsSinceEpoch()),
                           QString::number(utc(2024, 4, 1, 0, 30).toSecsSinceEpoch()),
                           QString::number(utc(2024, 4, 2, 0, 30).toSecsSinceEpoch())}));
}

// Offsets after 2037 (the database lists changes only up to then) agree with the zone and with
// libical, and events then keep their wall-clock time when read and written.
TEST(SeriesOracleTest, OffsetsAfter2037)
{
    icaltimezone *utcZone = icaltimezone_get_utc_timezone();
    for (const char *id : {"Europe/Paris", "America/New_York", "Australia/Sydney",
                           "America/Santiago", "Europe/London", "Asia/Tokyo"}) {
        SCOPED_TRACE(id);
        const QTimeZone zone(id);
        const GregorianCalendar calendar(zone);
        icaltimezone *icalZone = icaltimezone_get_builtin_timezone(id);
        ASSERT_NE(icalZone, nullptr);
        for (int year : {2036, 2038, 2045, 2099, 2150, 2199, 2250}) {
            for (int month : {1, 4, 7, 10}) {
                const QDateTime instant = utc(year, month, 15, 12);
                SCOPED_TRACE(instant.toString(Qt::ISODate).toStdString());
                const int offset = calendar.offsetSeconds(instant.toMSecsSinceEpoch());
                EXPECT_EQ(offset, zone.offsetFromUtc(instant));
                if (year <= 2099) {
                    icaltimetype t =
                        icaltime_from_timet_with_zone(instant.toSecsSinceEpoch(), 0, utcZone);
                    int daylight = 0;
                    EXPECT_EQ(offset,
                              icaltimezone_get_utc_offset_of_utc_time(icalZone, &t, &daylight));
                }
            }
        }
    }

    // A summer event of 2040 reads at its time, is written back unchanged, and libical reads the
    // resource we write (with the VTIMEZONE we add) at the same instant.
    const QByteArray text = calendarText(
        eventText("DTSTART;TZID=Europe/Paris:20400715T090000\r\nRRULE:FREQ=WEEKLY;COUNT=20\r\n"));
    const CalendarObject object = objectsOf(text)[0];
    EXPECT_EQ(object.start()->instant(), utc(2040, 7, 15, 7));
    EXPECT_EQ(object.start()->property("DTSTART").value, "20400715T090000");
    EXPECT_EQ(seriesPrintable(seriesOurs(text, {utc(2040, 1, 1), utc(2042, 1, 1)})),
              seriesPrintable(seriesLibicals(text, {utc(2040, 1, 1), utc(2042, 1, 1)})));
    const QByteArray written =
        ICalendar::serialize(ICalendar::calendar(object.component, std::nullopt, "-//test//FR"));
    EXPECT_EQ(seriesPrintable(seriesLibicals(written, {utc(2040, 1, 1), utc(2042, 1, 1)})),
              seriesPrintable(seriesOurs(text, {utc(2040, 1, 1), utc(2042, 1, 1)})));
}
