// Our series expansion against libical's, over a table of rules inside the supported subset.
#include "core/calendar/CalendarSeries.h"
#include "core/calendar/ICalendarTimeZone.h"
#include "tests/support/TestDates.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

using test::utc;

// One rule with the window it is expanded in; the window takes in `from` but not `to`. Rows are
// aggregates filled by position, so a new field has to be added at the same place in each row.
struct OracleRow {
    // Instances (UTC seconds) that we show and libical does not, by a stated rule of ours.
    QStringList oursOnly;
    const char *name;
    QByteArray master;    // the VEVENT's lines after UID
    QByteArray overrides; // further VEVENTs, whole
    QDateTime from;
    QDateTime to;
};

// Floating times and all-day days are read in this zone. It must stay the same as the zone
// libicals() passes to icalKey(), or the two sides would differ by an offset and not by a rule.
const QTimeZone fallback("Europe/Paris");

// gtest prints std::string as text, so a failed comparison shows readable keys.
std::vector<std::string> printable(const QStringList &list)
{
    std::vector<std::string> result;
    for (const QString &item : list)
        result.push_back(item.toStdString());
    return result;
}

// Keys compared on both sides: UTC seconds of timed instances, the day of all-day ones.
QString key(const QDateTime &instant, bool allDay)
{
    // The start of an all-day occurrence is an instant, so its day has to be taken in the zone it
    // was made in. The format must match the one icalKey() writes.
    if (allDay)
        return instant.toTimeZone(fallback).date().toString("yyyyMMdd");
    return QString::number(instant.toSecsSinceEpoch());
}

QString icalKey(icaltimetype time, icaltimezone *floatingZone)
{
    if (time.is_date)
        return QString::asprintf("%04d%02d%02d", time.year, time.month, time.day);
    icaltimezone *zone = const_cast<icaltimezone *>(time.zone);
    // A time without a zone is floating and is read in the zone given by the caller. The cast
    // above is needed because the time holds a pointer to const, which the conversion does not
    // accept.
    if (!zone)
        zone = floatingZone;
    return QString::number(qint64(icaltime_as_timet_with_zone(time, zone)));
}

// Both sides read this same text, so a difference can come only from the expansion. The UID is
// fixed to "s", and the overrides of a row must use it too in order to belong to the master.
QString textOf(const OracleRow &row)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\n";
    for (const char *tzid : {"Europe/Paris", "America/New_York"}) {
        // A VTIMEZONE is written only for a zone the master names; the overrides are not searched
        // for one.
        if (row.master.contains(QByteArray("TZID=") + tzid))
            text += ICalendar::text(*ICalendarTimeZone::component(tzid, 2010, 2040)).toUtf8();
    }
    text += "BEGIN:VEVENT\r\nUID:s\r\n" + row.master + "END:VEVENT\r\n" + row.overrides;
    return QString::fromUtf8(text + "END:VCALENDAR\r\n");
}

QStringList ours(const OracleRow &row)
{
    const ICalendarComponent root = ICalendar::parse(textOf(row).toUtf8());
    QList<CalendarSeries::PathObject> pairs;
    for (const CalendarObject &object : CalendarObject::objects(root.children))
        pairs.append({"/s.ics", object});
    QStringList keys;
    // The order of occurrences() is kept, so the final comparison checks the order as well as the
    // content. The start is read without a test, so each occurrence of a row needs a date.
    for (const CalendarOccurrence &o :
         CalendarSeries::occurrences(pairs, {row.from, row.to}, fallback))
        keys.append(key(*o.start, o.isAllDay));
    return keys;
}

// libical's iterator knows only the rule and the start. Exclusions, overrides and the window are
// therefore applied here by hand: first the instances to leave out are collected, then the rule is
// walked, then the overrides are added at their own start.
QStringList libicals(const OracleRow &row)
{
    const QByteArray text = textOf(row).toUtf8();
    icalcomponent *calendar = icalparser_parse_string(text.constData());
    EXPECT_NE(calendar, nullptr);
    icaltimezone *floatingZone = icaltimezone_get_builtin_timezone("Europe/Paris");
    const qint64 from = row.from.toSecsSinceEpoch();
    const qint64 to = row.to.toSecsSinceEpoch();
    // An all-day instance is tested at noon of its day in Paris, like ours. With its midnight, 1
    // February would be 31 January 23:00 UTC and fall out of a window that begins on 1 February at
    // 00:00 UTC; its noon is 11:00 UTC and falls inside.
    auto inWindow = [&](const QString &k, icaltimetype t) {
        const qint64 seconds = t.is_date ? QDate::fromString(k, "yyyyMMdd")
                                               .startOfDay(fallback)
                                               .addSecs(12 * 3600)
                                               .toSecsSinceEpoch()
                                         : k.toLongLong();
        return from <= seconds && seconds < to;
    };

    icalcomponent *master = nullptr;
    QList<icalcomponent *> overrides;
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // A VEVENT with a RECURRENCE-ID is an override; the first one without is the master.
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            overrides.append(c);
        else if (!master)
            master = c;
    }
    QSet<QString> skipped;
    // An override takes the place of the instance it names, so the rule must not give that
    // instance too, even when the override itself lies outside the window.
    for (icalcomponent *c : overrides)
        skipped.insert(icalKey(icalcomponent_get_recurrenceid(c), floatingZone));
    QSet<QString> excludedDates;
    for (icalproperty *p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY)) {
        icaltimetype t = icalproperty_get_datetime_with_component(p, master);
        // An exclusion that is a date removes the instances of that whole day, while a timed one
        // removes a single instant. Timed ones are compared in UTC seconds, so 20240603T070000Z
        // matches the instance at 09:00 in Paris.
        if (t.is_date)
            excludedDates.insert(QString::asprintf("%04d%02d%02d", t.year, t.month, t.day));
        else
            skipped.insert(icalKey(t, floatingZone));
    }

    QList<std::pair<qint64, QString>> found;
    const icaltimetype start = icalcomponent_get_dtstart(master);
    icalrecurrencetype rule =
        icalproperty_get_rrule(icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY));
    icalrecur_iterator *it = icalrecur_iterator_new(rule, start);
    for (icaltimetype next = icalrecur_iterator_next(it); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(it)) {
        const QString k = icalKey(next, floatingZone);
        // A rule without COUNT or UNTIL never ends, so the walk has to stop at the end of the
        // window. The iterator gives its instances in order, so nothing after this one can be
        // inside.
        if (!next.is_date && k.toLongLong() >= to)
            break;
        // Days are compared as text, which works because year, month and day have fixed widths.
        // The day of `to` itself is let through and left to inWindow().
        if (next.is_date && k > QDateTime::fromSecsSinceEpoch(to).toString("yyyyMMdd"))
            break;
        // This is the day in the zone of the series, not the UTC day, as a date exclusion names a
        // local day.
        const QString day = QString::asprintf("%04d%02d%02d", next.year, next.month, next.day);
        if (skipped.contains(k) || excludedDates.contains(day) || !inWindow(k, next))
            continue;
        // All-day instances share the sort key 0, so the stable sort below leaves them in the
        // order found.
        found.append({next.is_date ? 0 : k.toLongLong(), k});
    }
    icalrecur_iterator_free(it);
    // An override counts by its own start: the instance of 3 June at 09:00 was skipped above and
    // comes back at 15:00.
    for (icalcomponent *c : overrides) {
        const icaltimetype t = icalcomponent_get_dtstart(c);
        const QString k = icalKey(t, floatingZone);
        if (inWindow(k, t))
            found.append({t.is_date ? 0 : k.toLongLong(), k});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // The master and the overrides point into this tree, so it is freed only after their last use.
    icalcomponent_free(calendar);
    QStringList keys;
    for (const auto &f : found)
        keys.append(f.second);
    return keys;
}

} // namespace

TEST(RecurrenceOracleTest, OccurrencesEqualLibicals)
{
    // The rows lean on spots where expansion easily goes wrong. Across a clock change the local
    // time stays and the UTC one moves: 09:30 in Paris is 08:30 UTC before 31 March 2024 and 07:30
    // after. A monthly rule on the 31st or a yearly one on 29 February passes over months and
    // years without that day.
    const QList<OracleRow> rows{
        {{},
         "daily count utc",
         "DTSTART:20240101T090000Z\r\nRRULE:FREQ=DAILY;COUNT=5\r\n",
         {},
         utc(2023, 1, 1),
         utc(2025, 1, 1)},
        {{},
         "every other day until, Paris",
         "DTSTART;TZID=Europe/Paris:20240301T083000\r\n"
         "RRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20240420T000000Z\r\n",
         {},
         utc(2024, 1, 1),
         utc(2025, 1, 1)},
        {{},
         "weekdays across spring change",
         "DTSTART;TZID=Europe/Paris:20240304T093000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\n",
         {},
         utc(2024, 3, 18),
         utc(2024, 4, 15)},
        {{},
         "fortnightly, New York autumn",
         "DTSTART;TZID=America/New_York:20241001T180000\r\n"
         "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;COUNT=10\r\n",
         {},
         utc(2024, 1, 1),
         utc(2025, 6, 1)},
        {{},
         "31st of the month",
         "DTSTART;TZID=Europe/Paris:20240131T100000\r\nRRULE:FREQ=MONTHLY\r\n",
         {},
         utc(2024, 1, 1),
         utc(2025, 1, 1)},
        {{},
         "29 February",
         "DTSTART:20240229T120000Z\r\nRRULE:FREQ=YEARLY\r\n",
         {},
         utc(2024, 1, 1),
         utc(2037, 1, 1)},
        {{},
         "quarterly count",
         "DTSTART:20240115T070000Z\r\nRRULE:FREQ=MONTHLY;INTERVAL=3;COUNT=6\r\n",
         {},
         utc(2024, 1, 1),
         utc(2027, 1, 1)},
        {{},
         "exclusions",
         "DTSTART;TZID=Europe/Paris:20240601T090000\r\nRRULE:FREQ=DAILY;COUNT=10\r\n"
         "EXDATE:20240603T070000Z\r\nEXDATE;TZID=Europe/Paris:20240605T090000,20240606T090000\r\n",
         {},
         utc(2024, 1, 1),
         utc(2025, 1, 1)},
        {{},
         "override moves an instance",
         "DTSTART:20240601T090000Z\r\nRRULE:FREQ=DAILY;COUNT=5\r\n",
         "BEGIN:VEVENT\r\nUID:s\r\nRECURRENCE-ID:20240603T090000Z\r\n"
         "DTSTART:20240603T150000Z\r\nEND:VEVENT\r\n",
         utc(2024, 1, 1),
         utc(2025, 1, 1)},
        {{},
         "all-day until",
         "DTSTART;VALUE=DATE:20240108\r\nRRULE:FREQ=DAILY;UNTIL=20240112\r\n",
         {},
         utc(2024, 1, 1),
         utc(2024, 2, 1)},
        {{},
         "all-day weekly",
         "DTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,SA\r\n",
         {},
         utc(2024, 2, 1),
         utc(2024, 3, 1)},
        {{},
         "old daily series, autumn change",
         "DTSTART;TZID=Europe/Paris:20150105T090000\r\nRRULE:FREQ=DAILY\r\n",
         {},
         utc(2024, 10, 20),
         utc(2024, 11, 3)},
        {{},
         "floating weekly",
         "DTSTART:20240102T200000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n",
         {},
         utc(2024, 1, 1),
         utc(2025, 1, 1)},
        {{},
         "yearly with its own month and day",
         "DTSTART:20200710T100000Z\r\nRRULE:FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=10\r\n",
         {},
         utc(2020, 1, 1),
         utc(2026, 1, 1)},
        {{},
         "monthly with its own day",
         "DTSTART:20240515T100000Z\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=15;COUNT=4\r\n",
         {},
         utc(2024, 1, 1),
         utc(2026, 1, 1)},
        // libical ends a date UNTIL at the start of its day; ours takes in the whole day in the
        // series' zone, so 10 January at 14:00 in Paris is shown.
        {{"1704891600"},
         "date until on a timed series",
         "DTSTART;TZID=Europe/Paris:20240108T140000\r\nRRULE:FREQ=DAILY;UNTIL=20240110\r\n",
         {},
         utc(2024, 1, 1),
         utc(2024, 2, 1)},
        // DTSTART always counts as the first instance, even off the rule's weekdays; libical
        // leaves it out.
        {{"1704880800"},
         "start off its weekdays",
         "DTSTART:20240110T100000Z\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,FR\r\n",
         {},
         utc(2024, 1, 1),
         utc(2024, 2, 1)},
        {{},
         "date exclusion on a timed series",
         "DTSTART;TZID=Europe/Paris:20240108T140000\r\nRRULE:FREQ=DAILY;COUNT=4\r\n"
         "EXDATE;VALUE=DATE:20240109\r\n",
         {},
         utc(2024, 1, 1),
         utc(2024, 2, 1)},
    };
    for (const OracleRow &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList expected = libicals(row);
        // If libical found nothing, a row for which we find nothing either would pass without
        // testing anything.
        EXPECT_FALSE(expected.isEmpty());
        expected += row.oursOnly;
        // The extra instances were appended at the end, and 1704880800 belongs before the others
        // of its row, so the list is sorted again. Sorting as text equals sorting by time here, as
        // the keys of a row all have the same length. Our own list is left unsorted on purpose, so
        // a wrong order there fails.
        expected.sort();
        EXPECT_EQ(printable(ours(row)), printable(expected));
    }
}
