// The calendar overview on the main thread: regrouping a year page of 2,000 occurrences by day
// (target under 20 ms), and one step of a chip drag in a week of 300 chips, the change handled and
// the preview repainted on the offscreen platform (target under 16 ms). No other tool does this;
// the figures are absolute.
#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "bench/BenchmarkFigures.h"

#include <QApplication>
#include <QGraphicsView>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

const GregorianCalendar calendar(QTimeZone("Europe/Paris"), 2);

// Takes wall-clock time in Paris. The result is dereferenced at once, so the parts must form a
// date the calendar can resolve.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return *calendar.date({y, mo, d, h, mi, 0});
}

// The number goes into the UID, the summary and the path, so occurrences with different numbers
// never share an identity.
CalendarOccurrence occurrence(int number, const QDateTime &start, qint64 minutes, bool allDay)
{
    ICalendarComponent component{"VEVENT",
                                 {{"UID", {}, QString::number(number)},
                                  {"SUMMARY", {}, QStringLiteral("Événement %1").arg(number)}},
                                 {}};
    return CalendarOccurrence(CalendarObject{component},
                              QStringLiteral("/cal/work/%1.ics").arg(number), start,
                              start.addSecs(minutes * 60), allDay, false, false);
}

// 2,000 occurrences over 2024: mostly timed, some all-day, some over several days.
QList<CalendarOccurrence> yearOfOccurrences()
{
    QList<CalendarOccurrence> list;
    for (int i = 0; i < 2000; ++i) {
        // 2024 has 366 days, so the modulo stays within the year and gives each day five or six
        // occurrences.
        const QDateTime day = at(2024, 1, 1).addDays(i % 366);
        // Every tenth one is all-day and lasts one to three days: number 10 gets 1 + 10 % 3 = 2
        // days, or 2880 minutes. The others last 30 to 90 minutes: number 1 starts at 8:00 and
        // lasts 45.
        if (i % 10 == 0)
            list.append(occurrence(i, day, 24 * 60 * (1 + i % 3), true));
        else
            list.append(occurrence(i, day.addSecs(3600 * (7 + i % 12)), 30 + 15 * (i % 5), false));
    }
    return list;
}

void BM_RegroupYear(benchmark::State &state)
{
    const QList<CalendarOccurrence> list = yearOfOccurrences();
    const CalendarInterval year =
        CalendarOverviewModel::visibleInterval(CalendarViewport::year, at(2024, 6, 1), calendar);
    for (auto _ : state)
        benchmark::DoNotOptimize(CalendarOverviewModel::regroupEvents(list, year, calendar));
}

void BM_WeekDragStep(benchmark::State &state)
{
    CalendarWorkspaceState workspace;
    workspace.setDate(at(2024, 3, 6, 12));
    CalendarOverviewModel model(workspace);
    model.setCalendar(calendar);
    // Every occurrence may be moved, and the second callback does nothing but return an empty
    // optional, so no calendar is written to.
    model.setRescheduling([](const CalendarOccurrence &) { return true; },
                          [](const CalendarOccurrence &, const CalendarInterval &) {
                              return std::optional<QString>();
                          });
    QList<CalendarOccurrence> list;
    // Spreads the chips over 4 to 10 March, from 6:00 to 19:45. Number 100 falls on 6 March at
    // 6:00, since 100 % 7 = 2, (100 / 7) % 14 = 0 and 100 % 4 = 0. With 42 or 43 chips of 45
    // minutes a day, many overlap.
    for (int i = 0; i < 300; ++i)
        list.append(
            occurrence(i, at(2024, 3, 4 + i % 7, 6 + (i / 7) % 14, 15 * (i % 4)), 45, false));
    model.setOccurrences(list);
    CalendarTimelineView timeline(model);
    timeline.resize(1400, 900);
    // Showing, building and handling the pending events come before the loop, so the first layout
    // is not counted as a drag step.
    timeline.show();
    timeline.rebuild();
    QApplication::processEvents();
    const CalendarOccurrence dragged = list.first();
    const QDateTime day = calendar.startOfDay(*dragged.start);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The pointer's x changes at every step, running through 100 to 299, so no step repeats
        // the position before it.
        model.dragChanged(dragged, day, CalendarEventTiming::Action::move,
                          EventLayout::timeline(timeline.columnWidth()), {100, 500},
                          {100.0 + step % 200, 500.0 + (step % 60)});
        // repaint() paints before it returns. update() would only queue the painting, and it would
        // fall outside the measured step.
        timeline.view()->viewport()->repaint();
    }
    model.dragCancelled();
}

BENCHMARK(BM_RegroupYear)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WeekDragStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    // QApplication reads the variable when it is constructed, so this must come first. A platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    for (const auto &[label, prefix] : {std::pair{"regroup_year_2000_ms", "BM_RegroupYear"},
                                        std::pair{"week_drag_step_300_ms", "BM_WeekDragStep"}}) {
        if (const auto ms = figures.milliseconds(prefix))
            std::printf("%s: %.2f\n", label, *ms);
    }
    return 0;
}
