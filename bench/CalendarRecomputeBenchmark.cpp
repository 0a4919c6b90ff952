// CalendarController.recompute when the displayed month or week changes, over one account's
// cache of 2,000 events, 300 weekly series and 500 tasks (absolute: the target is 50 ms on the
// main thread). The parse of each cached object is kept between calls.
#include "app/calendar/CalendarController.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarSettings.h"
#include "core/foundation/Keychain.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/net/SyncError.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace brivalen;

namespace {

// Holds the time at 10 March 2026, 9:00 UTC, close to the months and weeks shown below, so the
// result does not depend on the day of the run.
struct FrozenClock final : WallClock {
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC); }
};

// Keeps secrets in memory, so the user's real keychain is never touched. Items are keyed by
// account alone: the first argument is ignored, and deleteItems() therefore empties everything.
struct MemoryKeychain final : Keychain {
    QMap<QString, QByteArray> items;
    std::optional<QByteArray> read(const QString &, const QString &account) override
    {
        return items.contains(account) ? std::optional(items.value(account)) : std::nullopt;
    }
    void add(const QString &, const QString &account, const QByteArray &secret) override
    {
        items.insert(account, secret);
    }
    void deleteItem(const QString &, const QString &account) override { items.remove(account); }
    void deleteItems(const QString &) override { items.clear(); }
};

// Every request fails at once with status 503, without touching the network, so a refresh ends
// quickly and brings no new data.
struct OfflineClient final : HTTPClient {
    HTTPResponse send(const HTTPRequest &, const CancellationCheck &) override
    {
        throw SyncError::unexpectedStatus(503, QStringLiteral("hors ligne"));
    }
    HTTPResponse download(const HTTPRequest &, const QString &, const CancellationCheck &) override
    {
        throw SyncError::unexpectedStatus(503, QStringLiteral("hors ligne"));
    }
};

// The Z is fixed text, so the instant must be converted to UTC first. 10 March 2026 at 9:00 UTC
// gives 20260310T090000Z.
QString stamp(const QDateTime &instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// The body must consist of whole lines, each ended by \r\n, because the END line is joined
// directly to it.
QByteArray resource(const QString &component, const QString &uid, const QString &body)
{
    return (QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//FR\r\nBEGIN:") +
            component + QStringLiteral("\r\nUID:") + uid +
            QStringLiteral("\r\nDTSTAMP:20260101T000000Z\r\n") + body + QStringLiteral("END:") +
            component + QStringLiteral("\r\nEND:VCALENDAR\r\n"))
        .toUtf8();
}

CalendarCache buildCache(const QUuid &account, const CalDAVCollection &collection)
{
    CalendarCollectionCache objects{collection, {}, {}};
    const QDateTime origin(QDate(2025, 12, 1), QTime(8, 0), Qt::UTC);
    // The path is the collection's path plus the name. The prefixes e, s and t keep events, series
    // and tasks apart, so no two objects share a path.
    auto add = [&](const QString &name, const QByteArray &bytes) {
        objects.objects.append(CalendarCachedObject(collection.path + name + QStringLiteral(".ics"),
                                                    QStringLiteral("\"1\""), bytes));
    };
    // One event every six hours, shifted by up to 90 minutes, covers 500 days from 1 December
    // 2025, so both months shown hold about 120 each. Event 5 starts 30 hours and 75 minutes after
    // the origin.
    for (int i = 0; i < 2000; ++i) {
        const QDateTime start = origin.addSecs(qint64(i) * 6 * 3600 + (i % 7) * 900);
        add(QStringLiteral("e%1").arg(i),
            resource(QStringLiteral("VEVENT"), QStringLiteral("e%1").arg(i),
                     QStringLiteral("DTSTART:%1\r\nDTEND:%2\r\nSUMMARY:Rendez-vous %3\r\n")
                         .arg(stamp(start), stamp(start.addSecs(3600)))
                         .arg(i)));
    }
    // The series start seven hours apart, the last on 26 February 2026, and have no end. All 300
    // are thus running in March and April, and each adds one occurrence to every week shown.
    for (int i = 0; i < 300; ++i) {
        const QDateTime start = origin.addSecs(qint64(i) * 7 * 3600);
        add(QStringLiteral("s%1").arg(i),
            resource(QStringLiteral("VEVENT"), QStringLiteral("s%1").arg(i),
                     QStringLiteral("DTSTART:%1\r\nDTEND:%2\r\nRRULE:FREQ=WEEKLY\r\n"
                                    "SUMMARY:Rituel %3\r\n")
                         .arg(stamp(start), stamp(start.addSecs(1800)))
                         .arg(i)));
    }
    // Due dates lie nine hours apart and run to 6 June 2026, so they cover both months shown.
    for (int i = 0; i < 500; ++i) {
        const QDateTime due = origin.addSecs(qint64(i) * 9 * 3600);
        add(QStringLiteral("t%1").arg(i),
            resource(QStringLiteral("VTODO"), QStringLiteral("t%1").arg(i),
                     QStringLiteral("DUE:%1\r\nSUMMARY:Tâche %2\r\n").arg(stamp(due)).arg(i)));
    }
    CalendarCache cache = CalendarCache::empty(account);
    cache.collections = {objects};
    return cache;
}

// Set by main() to a local object of its own before the benchmarks run; both of them share it.
CalendarController *controller = nullptr;

void BM_RecomputeWhenTheMonthChanges(benchmark::State &state)
{
    const QDateTime months[2] = {QDateTime(QDate(2026, 3, 15), QTime(0, 0), Qt::UTC),
                                 QDateTime(QDate(2026, 4, 15), QTime(0, 0), Qt::UTC)};
    int next = 0;
    for (auto _ : state) {
        // March and April alternate, so each call brings a month other than the one on display.
        controller->setVisibleMonth(months[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(controller->occurrences().size());
    }
    // Read after the loop, so the counters describe the last month shown.
    state.counters["occurrences"] = double(controller->occurrences().size());
    state.counters["tasks"] = double(controller->tasks().size());
}

void BM_RecomputeWhenTheWeekChanges(benchmark::State &state)
{
    const QDateTime week(QDate(2026, 3, 9), QTime(0, 0), Qt::UTC);
    int next = 0;
    for (auto _ : state) {
        // Alternates between the weeks of 9 and 16 March.
        const QDateTime start = week.addDays(7 * next);
        controller->setDisplayInterval(CalendarInterval{start, start.addDays(7)});
        next = 1 - next;
        benchmark::DoNotOptimize(controller->occurrences().size());
    }
    // The controller outlives this benchmark, so the interval is cleared rather than left for
    // whatever runs next.
    controller->setDisplayInterval(std::nullopt);
}

BENCHMARK(BM_RecomputeWhenTheMonthChanges)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RecomputeWhenTheWeekChanges)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    // Must come before AppSettings::shared() below, so that whatever follows XDG_CONFIG_HOME stays
    // in the temporary folder and leaves the user's configuration alone.
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
    AppEnvironment vault(AppEnvironment::Folders{folder.path() + QStringLiteral("/Brivalen"),
                                                 folder.path() + QStringLiteral("/tmp")},
                         AppSettings::shared(), std::make_shared<PosixFileSystem>(),
                         std::make_shared<Sha256ChecksumProvider>(),
                         std::make_shared<FrozenClock>());
    CalDAVCollection collection;
    collection.path = QStringLiteral("/cal/bench/");
    collection.isWritable = true;
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = QStringLiteral("Banc");
    // The .invalid domain is reserved and never resolves, so even a real client could not reach a
    // server here.
    account.server = QStringLiteral("https://cal.invalid/");
    account.discovered = {collection};
    // The collection's path appears in the account, in the paths to read and in every cached
    // object, so the three must agree.
    account.readPaths = {collection.path};
    CalendarSettings settings;
    settings.accounts = {account};
    // Settings and cache are on disk before the controller exists, so reload() can find them. Both
    // carry the same account identifier, which ties the cache to the account.
    CalendarSettingsStore(vault.layout()).save(settings);
    CalendarCacheStore(vault.layout()).save(buildCache(account.id, collection));

    CalendarController calendars(vault, std::make_shared<MemoryKeychain>(),
                                 [] { return std::make_shared<OfflineClient>(); });
    controller = &calendars;
    // In UTC, like the generated stamps, so month and week limits do not move with the machine's
    // time zone.
    calendars.setCalendar(GregorianCalendar(QTimeZone::utc()));
    // Handles events while it waits. Blocking on the future would stop this thread from delivering
    // any event the work still depends on.
    const auto finish = [](const QFuture<void> &future) {
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    finish(calendars.reload());
    // One refresh, offline, so that the window around March counts as fetched and the month
    // changes below only recompute.
    finish(calendars.refresh());

    // Comes after the setup, so that loading and the offline refresh are never part of a
    // measurement.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
