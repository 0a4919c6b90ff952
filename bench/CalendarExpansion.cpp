// Parsing a 1 MiB calendar and expanding 1,000 recurring events over a month, a year and ten
// years, beside libical doing the same in the same run. Prints "name: value" lines at the end.
#include "bench/BenchmarkFigures.h"
#include "core/calendar/CalendarSeries.h"

#include <libical/ical.h>

#include <benchmark/benchmark.h>

#include <QTimeZone>

#include <cstdio>

using namespace brivalen;

namespace {

// recurringEvent() picks a zone by i % 3 and a rule by i % 6. As 3 divides 6, each rule always
// meets the same zone: FREQ=YEARLY, at index 3, is always in Paris. A longer table needs its
// modulo changed as well.
const char *const zones[] = {"Europe/Paris", "America/New_York", "Asia/Tokyo"};
const char *const rules[] = {"FREQ=DAILY",
                             "FREQ=WEEKLY;BYDAY=MO,WE,FR",
                             "FREQ=MONTHLY",
                             "FREQ=YEARLY",
                             "FREQ=DAILY;INTERVAL=2;COUNT=400",
                             "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;UNTIL=20300101T000000Z"};

// Event 7 is in New York with the weekly rule on MO, WE and FR; it starts on 17 January 2024 at
// 17:00, ends at 18:00 and excludes 17 February at 17:00. Days run from 10 to 27 and hours from 10
// to 20, so each number has two digits and needs no padding. The exclusion removes an instance
// only where the rule falls on that day: 17 February is a Saturday, so event 7 loses none.
QByteArray recurringEvent(int i)
{
    const QByteArray zone = zones[i % 3];
    return "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(i) +
           "@bench\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Réunion " + QByteArray::number(i) +
           "\r\nDTSTART;TZID=" + zone + ":202401" + QByteArray::number(10 + i % 18) + "T" +
           QByteArray::number(10 + i % 10) + "0000\r\nDTEND;TZID=" + zone + ":202401" +
           QByteArray::number(10 + i % 18) + "T" + QByteArray::number(11 + i % 10) +
           "0000\r\nRRULE:" + rules[i % 6] + "\r\nEXDATE;TZID=" + zone + ":202402" +
           QByteArray::number(10 + i % 18) + "T" + QByteArray::number(10 + i % 10) +
           "0000\r\nEND:VEVENT\r\n";
}

// 1,000 recurring events.
QByteArray recurringCalendar()
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:bench\r\n";
    for (int i = 0; i < 1000; ++i)
        text += recurringEvent(i);
    return text + "END:VCALENDAR\r\n";
}

// Just under 1 MiB of events with folded descriptions.
QByteArray largeCalendar()
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:bench\r\n";
    const QByteArray end = "END:VCALENDAR\r\n";
    // Has no condition of its own: the size check inside ends it.
    for (int i = 0;; ++i) {
        QByteArray event = recurringEvent(i);
        // "END:VEVENT\r\n" is 12 bytes long, so the description lands just before it, inside the
        // event. The line that begins with a space continues the one above: unfolded, "li" and
        // "gnes" become "lignes".
        event.insert(
            event.size() - 12,
            "DESCRIPTION:Une description assez longue pour être pliée sur plusieurs li\r\n"
            " gnes\\, avec des virgules\\, des points-virgules\\; et des accents éèà.\r\n");
        // The closing line is counted before the event is added, so the finished text never
        // exceeds the maximum.
        if (text.size() + event.size() + end.size() > ICalendar::maximumByteCount)
            break;
        text += event;
    }
    return text + end;
}

const QByteArray &recurringText()
{
    // Built on the first call and then kept, so both sides read the same bytes. The benchmarks ask
    // for it before their loops, which keeps the building out of the time.
    static const QByteArray text = recurringCalendar();
    return text;
}

const QByteArray &largeText()
{
    static const QByteArray text = largeCalendar();
    return text;
}

QDateTime utc(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0), QTimeZone::utc());
}

// The position is the benchmark's argument: 0 is a month, 1 a year, 2 ten years. main() relies on
// this order when it names the results.
const CalendarInterval windows[] = {{utc(2024, 6, 1), utc(2024, 7, 1)},
                                    {utc(2024, 1, 1), utc(2025, 1, 1)},
                                    {utc(2024, 1, 1), utc(2034, 1, 1)}};

void BM_ParseOurs(benchmark::State &state)
{
    const QByteArray &text = largeText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ICalendar::parse(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_ParseLibical(benchmark::State &state)
{
    const QByteArray &text = largeText();
    for (auto _ : state) {
        icalcomponent *c = icalparser_parse_string(text.constData());
        benchmark::DoNotOptimize(c);
        // Freed inside the loop, as our own parse result is destroyed there too: both sides pay
        // for releasing their tree.
        icalcomponent_free(c);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_ExpandOurs(benchmark::State &state)
{
    const CalendarInterval window = windows[state.range(0)];
    QList<CalendarSeries::PathObject> pairs;
    // Parsed once, before the loop, so that only the expansion is timed.
    for (const CalendarObject &o :
         CalendarObject::objects(ICalendar::parse(recurringText()).children))
        pairs.append({"/bench.ics", o});
    const QTimeZone zone("Europe/Paris");
    qint64 count = 0;
    for (auto _ : state) {
        const auto occurrences = CalendarSeries::occurrences(pairs, window, zone);
        count = occurrences.size();
        benchmark::DoNotOptimize(occurrences);
    }
    // Reported on both sides, so that the two counts can be compared along with the times.
    state.counters["occurrences"] = double(count);
}

// libical's iterator from DTSTART, stopping at the window's end, with at most 1,000 instances
// per series (our own limit), EXDATE left out, each instance kept with its end and the whole
// list sorted by start, as ours is.
void BM_ExpandLibical(benchmark::State &state)
{
    const CalendarInterval window = windows[state.range(0)];
    icalcomponent *calendar = icalparser_parse_string(recurringText().constData());
    const time_t from = window.start.toSecsSinceEpoch();
    const time_t to = window.end.toSecsSinceEpoch();
    struct Instance {
        icalcomponent *component;
        time_t start;
        time_t end;
    };
    qint64 count = 0;
    for (auto _ : state) {
        std::vector<Instance> instances;
        for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             c; c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            const icaltimetype start = icalcomponent_get_dtstart(c);
            const icaltimetype end = icalcomponent_get_dtend(c);
            // The length of the first instance serves for every later one. Each end is converted
            // in its own zone, so an event from 10:00 to 11:00 gives 3600 s.
            const time_t length = icaltime_as_timet_with_zone(end, end.zone) -
                                  icaltime_as_timet_with_zone(start, start.zone);
            // The iterator knows the RRULE alone, so EXDATE is applied by hand. Comparing instants
            // rather than local times makes the match independent of the zone.
            std::vector<time_t> excluded;
            for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
                 p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
                const icaltimetype t = icalproperty_get_datetime_with_component(p, c);
                excluded.push_back(icaltime_as_timet_with_zone(t, t.zone));
            }
            icalrecurrencetype rule =
                icalproperty_get_rrule(icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY));
            icalrecur_iterator *it = icalrecur_iterator_new(rule, start);
            int seen = 0;
            // Instances before the window or excluded count towards the 1,000 as well, since
            // continue still runs ++seen. A daily series from 10 January 2024 thus stops in early
            // October 2026, well inside the ten-year window.
            for (icaltimetype next = icalrecur_iterator_next(it);
                 !icaltime_is_null_time(next) && seen < 1000;
                 next = icalrecur_iterator_next(it), ++seen) {
                const time_t t = icaltime_as_timet_with_zone(next, start.zone);
                // The iterator moves forward in time, so nothing after the first instance at or
                // past the end can belong to the window.
                if (t >= to)
                    break;
                if (t < from || std::find(excluded.begin(), excluded.end(), t) != excluded.end())
                    continue;
                instances.push_back({c, t, t + length});
            }
            icalrecur_iterator_free(it);
        }
        // Instances that start together keep the order of their events in the calendar.
        std::stable_sort(instances.begin(), instances.end(),
                         [](const Instance &a, const Instance &b) { return a.start < b.start; });
        count = qint64(instances.size());
        benchmark::DoNotOptimize(instances.data());
    }
    icalcomponent_free(calendar);
    state.counters["occurrences"] = double(count);
}

BENCHMARK(BM_ParseOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLibical)->Unit(benchmark::kMillisecond);
// DenseRange(0, 2) runs each window and adds its index to the name, which gives the "/0" to "/2"
// that main() looks up.
BENCHMARK(BM_ExpandOurs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandLibical)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    // Prints a group only when both sides have a figure, so a filtered run leaves the whole group
    // out. A ratio of 0.5 means our side took half of libical's time.
    auto line = [&](const char *name, const std::string &ours, const std::string &theirs) {
        const auto a = figures.milliseconds(ours);
        const auto b = figures.milliseconds(theirs);
        if (!a || !b)
            return;
        std::printf("%s_ms: %.3f\n%s_libical_ms: %.3f\n%s_ratio: %.3f\n", name, *a, name, *b, name,
                    *a / *b);
    };
    line("parse_1MiB", "BM_ParseOurs", "BM_ParseLibical");
    line("expand_1000_month", "BM_ExpandOurs/0", "BM_ExpandLibical/0");
    line("expand_1000_year", "BM_ExpandOurs/1", "BM_ExpandLibical/1");
    line("expand_1000_ten_years", "BM_ExpandOurs/2", "BM_ExpandLibical/2");
    benchmark::Shutdown();
    return 0;
}
