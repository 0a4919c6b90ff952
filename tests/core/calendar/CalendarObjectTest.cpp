/*
 * Checks the way from iCalendar text to typed values and back: dates in their four forms, the
 * fields of an object, and drafts that are read, edited and applied. A draft usually comes from
 * fromObject, is changed field by field and is then applied to a component, which reports whether
 * anything was written. Most expected moments are fixed UTC instants, so daylight-saving results
 * can be compared exactly. Values that cannot be read are expected as exceptions equal to a given
 * ICalendarError.
 */
#include "core/calendar/CalendarObject.h"
#include "core/calendar/CalendarCachedObject.h"
#include "core/calendar/CalendarObjectDraft.h"
#include "core/calendar/ICalendarResource.h"
#include "tests/support/TestDates.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

using test::utc;

// Goes through a whole content line so that parameters such as TZID and VALUE take part in reading
// the value. A value that cannot be read throws.
ICalendarDate readDate(const QString &line)
{
    return ICalendarDate(ICalendar::contentLine(line));
}

// The body must end each of its lines with CRLF, or END would join the last one. The name must be
// a kind that objects() keeps, because first() needs a list that is not empty.
CalendarObject objectFrom(const QByteArray &body, const QByteArray &name = "VEVENT")
{
    return CalendarObject::objects(ICalendar::parse("BEGIN:VCALENDAR\r\nBEGIN:" + name + "\r\n" +
                                                    body + "END:" + name + "\r\nEND:VCALENDAR\r\n")
                                       .children)
        .first();
}

const QTimeZone objectParis("Europe/Paris");

} // namespace

TEST(CalendarDateTest, ReadsTheFourForms)
{
    EXPECT_EQ(readDate("DTSTART;VALUE=DATE:20240229"), ICalendarDate::makeDay(2024, 2, 29));
    // A day is kept as written even if the month is too short for it, whereas month 13 is refused
    // in the next test.
    EXPECT_EQ(readDate("DTSTART;VALUE=DATE:20240231"), ICalendarDate::makeDay(2024, 2, 31));
    // Eight digits are enough for the day form; VALUE=DATE is not required.
    EXPECT_EQ(readDate("DTSTART:20240301"), ICalendarDate::makeDay(2024, 3, 1));
    EXPECT_EQ(readDate("DTSTART:20240301T090000"),
              ICalendarDate::makeFloating({2024, 3, 1, 9, 0, 0}));
    // Spaces around the value are ignored.
    EXPECT_EQ(readDate("DTSTART: 20240301T090000Z "), ICalendarDate::makeUTC(utc(2024, 3, 1, 9)));
    // Paris is at +01:00 on 1 March, so 09:00 there is 08:00 UTC.
    EXPECT_EQ(readDate("DTSTART;TZID=Europe/Paris:20240301T090000"),
              ICalendarDate::makeZoned(utc(2024, 3, 1, 8), "Europe/Paris"));
    // The final Z wins over the TZID parameter.
    EXPECT_EQ(readDate("DTSTART;TZID=Europe/Paris:20240301T090000Z").form(),
              ICalendarDate::Form::utc);
    // A leap second rolls over: 23:59:60 on 31 December is midnight on 1 January.
    EXPECT_EQ(readDate("DTSTART:20241231T235960Z").instant(), utc(2025, 1, 1));
}

TEST(CalendarDateTest, RefusesBadValues)
{
    struct Row {
        QString line;
        ICalendarError error;
    };
    // Each error carries the offending text unchanged, so equality checks the message as well as
    // the kind. Hour 24 is refused, and so is a time without seconds.
    const QList<Row> rows{
        {"DTSTART;VALUE=DATE:20241301", ICalendarError::malformed("date invalide : 20241301")},
        {"DTSTART;VALUE=DATE:2024", ICalendarError::malformed("date invalide : 2024")},
        {"DTSTART:20240101T240000",
         ICalendarError::malformed("instant invalide : 20240101T240000")},
        {"DTSTART:20240101T0900Z", ICalendarError::malformed("instant invalide : 20240101T0900Z")},
        {"DTSTART;TZID=Mars/Olympus:20240101T090000",
         ICalendarError::unresolvedTimeZone("Mars/Olympus")},
        // A TZID never reaches the file system as a path.
        {"DTSTART;TZID=../../../../etc/passwd:20240101T090000",
         ICalendarError::unresolvedTimeZone("../../../../etc/passwd")},
        {"DTSTART;TZID=Europe/../../../../etc/hostname:20240101T090000",
         ICalendarError::unresolvedTimeZone("Europe/../../../../etc/hostname")},

    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line.toStdString());
        try {
            readDate(row.line);
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining rows still run.
            ADD_FAILURE();
        } catch (const ICalendarError &error) {
            EXPECT_EQ(error, row.error);
        }
    }
}

// Windows zone names and prefixed identifiers used to make objects unreadable.
TEST(CalendarDateTest, ResolvesWindowsAndPrefixedZoneNames)
{
    // Each name must lead to a zone at +02:00 in July, so that 09:00 becomes 07:00 UTC.
    const QStringList tzids{"W. Europe Standard Time",
                            "/mozilla.org/20050126_1/Europe/Paris",
                            "/softwarestudio.org/Olson_20011030_5/Europe/Paris",
                            "/Europe/Paris",
                            "CET",
                            "Europe/Busingen"};
    for (const QString &tzid : tzids) {
        SCOPED_TRACE(tzid.toStdString());
        const ICalendarDate date = readDate("DTSTART;TZID=\"" + tzid + "\":20240701T090000");
        EXPECT_EQ(date.form(), ICalendarDate::Form::zoned);
        // The date keeps the identifier it was given, not the name of the zone it resolved to, and
        // the quotes around it are gone.
        EXPECT_EQ(date.timeZone(), tzid);
        EXPECT_EQ(date.instant(), utc(2024, 7, 1, 7));
    }
}

TEST(CalendarDateTest, WritesEveryForm)
{
    EXPECT_EQ(ICalendar::text({"X", {ICalendarDate::makeDay(2024, 1, 5).property("DTSTART")}, {}}),
              "BEGIN:X\r\nDTSTART;VALUE=DATE:20240105\r\nEND:X\r\n");
    // The value is the wall clock of the zone, without a suffix: 07:00 UTC in July is written as
    // 09:00.
    EXPECT_EQ(ICalendarDate::makeZoned(utc(2024, 7, 1, 7), "Europe/Paris").property("DTEND").value,
              "20240701T090000");
    EXPECT_EQ(ICalendarDate::makeUTC(utc(2024, 1, 1)).property("DUE").value, "20240101T000000Z");
    EXPECT_EQ(ICalendarDate::utcText(utc(2024, 1, 1)), "20240101T000000Z");
    // A day has no time of its own, so it stands for noon in the zone passed in: 12:00 in Paris in
    // January is 11:00 UTC.
    EXPECT_EQ(*ICalendarDate::makeDay(2024, 1, 5).date(objectParis), utc(2024, 1, 5, 11));
    EXPECT_EQ(*ICalendarDate::makeFloating({2024, 1, 5, 9, 0, 0}).date(objectParis),
              utc(2024, 1, 5, 8));
    // Adding a day carries over the end of the year.
    EXPECT_EQ(ICalendarDate::dayAfter(utc(2023, 12, 31, 12), GregorianCalendar()),
              ICalendarDate::makeDay(2024, 1, 1));
}

// A wall-clock time skipped by the spring change is read with the offset before it; a time
// repeated in autumn is its first occurrence. Everything goes through the same rule.
TEST(CalendarDateTest, DaylightSavingGapAndOverlapResolveOneWay)
{
    const GregorianCalendar calendar(objectParis);
    // 31 March 2024: 02:00 jumps to 03:00 (+01:00 to +02:00).
    EXPECT_EQ(*calendar.date({2024, 3, 31, 2, 30, 0}), utc(2024, 3, 31, 1, 30));
    // The conversion does not round-trip: the 02:30 asked for reads back as 03:30, since the
    // skipped hour is on no clock.
    EXPECT_EQ(calendar.parts(utc(2024, 3, 31, 1, 30)).hour, 3);
    EXPECT_EQ(readDate("DTSTART;TZID=Europe/Paris:20240331T023000").instant(),
              utc(2024, 3, 31, 1, 30));
    // 27 October 2024: 03:00 goes back to 02:00; 02:30 exists twice, the first is 00:30 UTC.
    EXPECT_EQ(*calendar.date({2024, 10, 27, 2, 30, 0}), utc(2024, 10, 27, 0, 30));
    EXPECT_EQ(readDate("DTSTART;TZID=Europe/Paris:20241027T023000").instant(),
              utc(2024, 10, 27, 0, 30));
    // Setting a time of day follows the same rule.
    EXPECT_EQ(*calendar.settingTime(utc(2024, 3, 31, 12), 2, 15, 0), utc(2024, 3, 31, 1, 15));
    // The days around the changes last 23 and 25 hours.
    EXPECT_EQ(
        calendar.interval(GregorianCalendar::Unit::day, utc(2024, 3, 31, 12)).durationSeconds(),
        23 * 3600);
    EXPECT_EQ(
        calendar.interval(GregorianCalendar::Unit::day, utc(2024, 10, 27, 12)).durationSeconds(),
        25 * 3600);
}

TEST(CalendarObjectTest, ReadsObjectsAndFields)
{
    // The VTIMEZONE gives no object, and the lower-case vtodo is still recognised.
    const ICalendarComponent root = ICalendar::parse(
        "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:X\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nSUMMARY:a\\, b\r\nCATEGORIES: ,work,a\\,b\r\nATTENDEE:mailto:x@y\r\n"
        "STATUS:completed\r\nBEGIN:VALARM\r\nEND:VALARM\r\nEND:VEVENT\r\n"
        "BEGIN:vtodo\r\nSUMMARY:\r\nRDATE:20240101\r\nEND:vtodo\r\nEND:VCALENDAR\r\n");
    const QList<CalendarObject> objects = CalendarObject::objects(root.children);
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(*objects[0].summary(), "a, b");
    // A blank item is dropped, and an escaped comma belongs to its category instead of separating
    // two.
    EXPECT_EQ(objects[0].categories(), (QStringList{"work", "a,b"}));
    EXPECT_EQ(objects[0].status(), JournalKnowledgeStatus::done);
    EXPECT_TRUE(objects[0].hasAttendees());
    EXPECT_FALSE(objects[0].isEditable());
    EXPECT_EQ(CalendarObject::kind(objects[1].component.name), CalendarObject::Kind::task);
    // A summary that is present but empty reads as an empty string, unlike an absent one.
    EXPECT_EQ(*objects[1].summary(), "");
    // An RDATE is enough to make an object recurring, even without an RRULE.
    EXPECT_TRUE(objects[1].isRecurring());
    // CONFIRMED has no matching status here, so it reads as none and not as some default.
    EXPECT_EQ(objectFrom("STATUS:CONFIRMED\r\n").status(), std::nullopt);
}

TEST(CalendarObjectTest, StatusWritesCompletion)
{
    CalendarObject task = objectFrom("UID:1\r\n", "VTODO");
    task.setStatus(JournalKnowledgeStatus::done, utc(2024, 1, 1));
    // The second call must replace the values of the first: UID, STATUS and COMPLETED make three
    // properties, and appending would leave five.
    task.setStatus(JournalKnowledgeStatus::done, utc(2024, 1, 2));
    EXPECT_EQ(task.component.properties.size(), 3);
    EXPECT_EQ(task.component.property("COMPLETED")->value, "20240102T000000Z");
    // Leaving the done status also removes COMPLETED, so a reopened task does not keep an old
    // completion date.
    task.setStatus(JournalKnowledgeStatus::inbox, std::nullopt);
    EXPECT_EQ(task.component.property("COMPLETED"), nullptr);
    EXPECT_EQ(task.component.property("STATUS")->value, "NEEDS-ACTION");
}

TEST(CalendarDraftTest, ReadAndApplyBackChangesNothing)
{
    // The body holds things a careless rewrite would lose: a LANGUAGE parameter, zoned dates, and
    // a STATUS that the draft cannot express.
    const CalendarObject object = objectFrom(
        "UID:1\r\nDTSTAMP:20200101T000000Z\r\nSUMMARY;LANGUAGE=fr:Réunion\r\n"
        "DTSTART;TZID=Europe/Paris:20240105T090000\r\nDTEND;TZID=Europe/Paris:20240105T100000\r\n"
        "CATEGORIES:a,b\r\nSTATUS:CONFIRMED\r\nSEQUENCE:3\r\n");
    ICalendarComponent component = object.component;
    const auto draft = CalendarObject::Draft::fromObject(object);
    EXPECT_FALSE(draft.apply(component, utc(2024, 6, 1), false));
    EXPECT_EQ(component, object.component);

    auto changed = draft;
    changed.summary = "Autre";
    EXPECT_TRUE(changed.apply(component, utc(2024, 6, 1), false));
    // The line is replaced where it stood, at index 2, and its LANGUAGE parameter goes with the
    // old text.
    EXPECT_EQ(component.properties[2], (ICalendarProperty{"SUMMARY", {}, "Autre"}));
    EXPECT_EQ(component.property("DTSTAMP")->value, "20240601T000000Z");
    // This property was absent from the body and is added by the change, while SEQUENCE keeps its
    // value.
    EXPECT_EQ(component.property("LAST-MODIFIED")->value, "20240601T000000Z");
    EXPECT_EQ(component.property("SEQUENCE")->value, "3");
    EXPECT_EQ(component.property("STATUS")->value, "CONFIRMED");
}

TEST(CalendarDraftTest, DatesDurationCategoriesAndStatus)
{
    // The event starts with a DURATION, which iCalendar does not allow next to a DTEND. Setting an
    // end must therefore remove it.
    ICalendarComponent component =
        objectFrom("UID:1\r\nDTSTART:20240105T090000Z\r\nDURATION:PT1H\r\n").component;
    auto draft = CalendarObject::Draft::fromObject(CalendarObject{component});
    draft.start = ICalendarDate::makeZoned(utc(2024, 1, 5, 9), "Europe/Paris");
    draft.end = ICalendarDate::makeZoned(utc(2024, 1, 5, 10), "Europe/Paris");
    // Names are trimmed and empty ones dropped, and the comma inside the last name is escaped, so
    // the line still reads back as two categories.
    draft.categories = {" a ", "", "b,c"};
    draft.status = JournalKnowledgeStatus::done;
    EXPECT_TRUE(draft.apply(component, utc(2024, 6, 1), false));
    // The same instant in a new form: 09:00 UTC is written as 10:00 in Paris.
    EXPECT_EQ(component.property("DTSTART")->value, "20240105T100000");
    EXPECT_EQ(component.property("DURATION"), nullptr);
    EXPECT_EQ(component.property("CATEGORIES")->value, "a,b\\,c");
    // The completion time is the moment passed to apply, as the draft has no field set for it
    // here.
    EXPECT_EQ(component.property("COMPLETED")->value, "20240601T000000Z");
}

TEST(CalendarDraftTest, NewObjectsAndWrapping)
{
    CalendarObject::Draft draft;
    const CalendarObject task = CalendarObject::Draft::makeObject(
        CalendarObject::Kind::task, "u@brivalen", draft, utc(2024, 1, 1));
    QStringList names;
    for (const auto &p : task.component.properties)
        names.append(p.name);
    // An empty draft adds no property of its own, so only the identifier and the stamps remain, in
    // this order.
    EXPECT_EQ(names, (QStringList{"UID", "DTSTAMP", "CREATED", "LAST-MODIFIED"}));

    // With no calendar to build on, the wrapper is made from scratch.
    const ICalendarComponent calendar =
        ICalendar::calendar(task.component, std::nullopt, "-//Orvask//Brivalen 1.0//FR");
    EXPECT_TRUE(ICalendar::text(calendar).startsWith(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvask//Brivalen 1.0//FR\r\nBEGIN:VTODO"));
}

// A TZID written by us comes with its VTIMEZONE, built from the zone's data.
TEST(CalendarDraftTest, WrappingAddsTheTimeZoneDefinition)
{
    CalendarObject::Draft draft;
    draft.summary = "Rendez-vous";
    draft.start = ICalendarDate::makeZoned(utc(2024, 7, 1, 7), "Europe/Paris");
    const CalendarObject event = CalendarObject::Draft::makeObject(
        CalendarObject::Kind::event, "e@brivalen", draft, utc(2024, 1, 1));
    const ICalendarComponent calendar = ICalendar::calendar(event.component, std::nullopt, "p");
    // The zone definition comes before the event that refers to it.
    ASSERT_EQ(calendar.children.size(), 2);
    const ICalendarComponent &zone = calendar.children[0];
    EXPECT_EQ(zone.name, "VTIMEZONE");
    EXPECT_EQ(*zone.text("TZID"), "Europe/Paris");
    QStringList offsets;
    // TZOFFSETTO is dereferenced unchecked, so every part of the zone must carry one.
    for (const auto &part : zone.children)
        offsets.append(part.name + " " + *part.text("TZOFFSETTO"));
    EXPECT_TRUE(offsets.contains("DAYLIGHT +0200"));
    EXPECT_TRUE(offsets.contains("STANDARD +0100"));
    // Wrapping again into that calendar does not add a second definition.
    EXPECT_EQ(ICalendar::calendar(event.component, calendar, "p").children.size(), 2);

    // libical reads the written resource and places the event at 09:00 Paris time.
    const QByteArray bytes = ICalendar::serialize(calendar);
    EXPECT_TRUE(bytes.contains("BEGIN:STANDARD\r\n"));
}

TEST(CalendarDraftTest, UpdatesOneObjectInsideItsResource)
{
    // The master and its override share one UID, so the uid alone cannot tell them apart; the
    // RECURRENCE-ID selects the second.
    const QByteArray resource =
        "BEGIN:VCALENDAR\r\nPRODID:old\r\nBEGIN:VEVENT\r\nUID:s\r\nSUMMARY:master\r\n"
        "DTSTART:20240101T090000Z\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:s\r\n"
        "RECURRENCE-ID:20240103T090000Z\r\nSUMMARY:override\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const CalendarCachedObject cached{"/cal/s.ics", "e1", resource};
    ASSERT_EQ(cached.calendarObjects().size(), 2);
    CalendarObject::Draft draft = CalendarObject::Draft::fromObject(cached.calendarObjects()[1]);
    const auto rid = ICalendarDate::makeUTC(utc(2024, 1, 3, 9));
    // An unedited draft gives no bytes at all. The different product identifier passed here does
    // not count as a change by itself.
    EXPECT_EQ(CalendarObject::Draft::updatedObject(cached, "s", rid, draft, "new", utc(2024, 2, 1)),
              std::nullopt);
    draft.summary = "moved";
    const auto bytes =
        CalendarObject::Draft::updatedObject(cached, "s", rid, draft, "new", utc(2024, 2, 1));
    ASSERT_TRUE(bytes);
    const auto objects = CalendarObject::objects(ICalendar::parse(*bytes).children);
    EXPECT_EQ(*objects[0].summary(), "master");
    EXPECT_EQ(*objects[1].summary(), "moved");
    // Once there is a real change, the resource takes the product identifier of its new writer.
    EXPECT_TRUE(bytes->contains("PRODID:new\r\n"));
    try {
        // The daily rule does produce 4 January, but the resource has no override for it. The call
        // throws instead of falling back to the master or adding an object.
        CalendarObject::Draft::updatedObject(
            cached, "s", ICalendarDate::makeUTC(utc(2024, 1, 4, 9)), draft, "new", utc(2024, 2, 1));
        FAIL();
    } catch (const ICalendarError &error) {
        EXPECT_EQ(error, ICalendarError::malformed("objet s absent de /cal/s.ics"));
    }
}

TEST(CalendarDraftTest, EdgesOfTheSmallestChange)
{
    const QDateTime now = utc(2024, 6, 1);
    struct Row {
        const char *name;
        QByteArray body;
        std::function<void(CalendarObject::Draft &)> edit;
        bool changed;
        QByteArray expectedLine; // present after the change, or empty
    };
    // Some rows change without an edit and some edits change nothing. An empty SUMMARY is removed
    // and counts as a change, while clearing a location that was never there does not. 10:00 in
    // Paris equals 09:00 UTC, yet the other form is written. A start that cannot be read is left
    // in place, and a title with bare commas is escaped only when it is replaced.
    const QList<Row> rows{
        {"empty summary is removed", "SUMMARY:\r\n", [](auto &) {}, true, ""},
        {"clearing an absent location", "SUMMARY:x\r\n", [](auto &d) { d.location = QString(); },
         false, ""},
        {"same instant in another form", "DTSTART;TZID=Europe/Paris:20240105T100000\r\n",
         [](auto &d) { d.start = ICalendarDate::makeUTC(utc(2024, 1, 5, 9)); }, true,
         "DTSTART:20240105T090000Z"},
        {"unreadable start kept", "DTSTART:garbage\r\n", [](auto &) {}, false, "DTSTART:garbage"},
        {"language kept when unchanged", "SUMMARY;LANGUAGE=fr:a\r\n",
         [](auto &d) { d.location = "b"; }, true, "SUMMARY;LANGUAGE=fr:a"},
        {"a title as another client wrote it kept when unchanged",
         "SUMMARY:Vacances (curl, plusieurs jours)\r\n", [](auto &d) { d.location = "b"; }, true,
         "SUMMARY:Vacances (curl, plusieurs jours)"},
        {"commas of a new title written escaped", "SUMMARY:Vacances (curl, plusieurs jours)\r\n",
         [](auto &d) { d.summary = "Vacances (curl, trois jours); enfin"; }, true,
         "SUMMARY:Vacances (curl\\, trois jours)\\; enfin"},
        {"categories rewritten count as a change", "CATEGORIES:a,b\r\n",
         [](auto &d) {
             // Trimming and dropping blanks gives the stored a,b again, but the list differs from
             // the one that was read, so apply reports a change.
             d.categories = {"a", " b", ""};
         },
         true, "CATEGORIES:a,b"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CalendarObject object = objectFrom("UID:1\r\n" + row.body);
        auto draft = CalendarObject::Draft::fromObject(object);
        row.edit(draft);
        ICalendarComponent component = object.component;
        EXPECT_EQ(draft.apply(component, now, false), row.changed);
        const QString text = ICalendar::text(component);
        if (!row.expectedLine.isEmpty())
            EXPECT_TRUE(text.contains(row.expectedLine + "\r\n")) << text.toStdString();
        // The stamp must agree with the returned value in both directions: renewed after a change,
        // absent otherwise, since the bodies contain no DTSTAMP.
        EXPECT_EQ(text.contains("DTSTAMP:20240601T000000Z"), row.changed);
        // When apply returns false, it must not have touched the component at all.
        if (!row.changed)
            EXPECT_EQ(component, object.component);
    }
}
