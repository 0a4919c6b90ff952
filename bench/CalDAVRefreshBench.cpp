// A full refresh of a calendar of 2,000 events and 200 to-dos on the local Radicale server over
// TLS (both calendar-query REPORTs, every resource checked), beside the curl tool sending the
// same REPORTs in the same run (its replies checked: status 207 and the same members); and the
// planning of a task projection of 10,000 notes against 5,000 server to-dos (no peer).
#include "bench/BenchmarkFigures.h"
#include "core/caldav/CalendarFeed.h"
#include "core/caldav/JournalTaskProjection.h"
#include "core/caldav/JournalTaskProjectionRun.h"
#include "core/caldav/JournalTaskReconciliation.h"
#include "core/calendar/ICalendarDate.h"
#include "core/journal/JournalEntryStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/net/CurlHTTPClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

// Items are numbered straight through: 0 to 1999 are events and 2000 to 2199 are to-dos. Both
// sides must report the sum, 2,200.
constexpr int eventCount = 2000;
constexpr int todoCount = 200;

// Owns the Python child process and its folder, and keeps the first JSON line it prints in info.
// base(), policy() and feed() read info, so they are of use only once start() has returned true.
// The folder is declared before the process, so it is removed after the process object is gone.
struct Server {
    QTemporaryDir folder;
    QProcess process;
    QJsonObject info;
    CalendarInterval window;
    QString collectionPath = QStringLiteral("/alice/bench/");

    bool start()
    {
        // The script is found from the path this source had when it was compiled, so the source
        // tree must still be there when the benchmark runs.
        const QString script = QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                               QStringLiteral("/../tests/servers/caldav_test_servers.py");
        process.start(
            QStringLiteral("/usr/bin/python3"),
            {script, QStringLiteral("radicale"), folder.filePath(QStringLiteral("server"))});
        // The first line describes the server and fills info; the second, read below, answers the
        // mkcalendar command. A command sent before the first line was read would mix up the two.
        if (!readLine())
            return false;
        process.write(R"({"mkcalendar":"bench","components":["VEVENT","VTODO"]})"
                      "\n");
        if (!readLine())
            return false;
        // The resources are laid down in Radicale's storage directly: 2,200 PUTs would only
        // measure the setup.
        const QString storage =
            info.value("storage").toString() + QStringLiteral("/collection-root/alice/bench/");
        // Items lie 30 minutes apart, so the last one, number 2199, starts 2199 * 1800 s, or about
        // 45.8 days, after the start. The window is 60 days long, so every item falls inside it
        // and the expected count is the full 2,200. More items or a wider spacing would need a
        // longer window.
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-10);
        window = {start, start.addDays(60)};
        for (int i = 0; i < eventCount + todoCount; ++i) {
            const bool isEvent = i < eventCount;
            const QString uid = QStringLiteral("item-%1").arg(i);
            const QDateTime at = start.addSecs(qint64(i) * 1800);
            QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//FR\r\n";
            text += isEvent ? "BEGIN:VEVENT\r\n" : "BEGIN:VTODO\r\n";
            text += "UID:" + uid.toUtf8() + "\r\nDTSTAMP:20240301T100000Z\r\n";
            // An event gets a start, and an end one hour later; a to-do gets a due date alone.
            text += (isEvent ? "DTSTART:" : "DUE:") + ICalendarDate::utcText(at).toUtf8() + "\r\n";
            if (isEvent)
                text += "DTEND:" + ICalendarDate::utcText(at.addSecs(3600)).toUtf8() + "\r\n";
            text += "SUMMARY:Réunion numéro " + QByteArray::number(i) + "\r\n";
            text += isEvent ? "END:VEVENT\r\n" : "END:VTODO\r\n";
            text += "END:VCALENDAR\r\n";
            QFile file(storage + uid + QStringLiteral(".ics"));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(text);
        }
        return true;
    }

    // Waits for a whole line, up to two minutes for each new piece of output, and parses it as a
    // JSON object. The first object that is not empty stays in info; later ones are only judged.
    // Text that is no JSON object parses to an empty one and counts as a failure, as does a
    // process that ends or stays silent.
    bool readLine()
    {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(120000))
                return false;
        }
        const QJsonObject line = QJsonDocument::fromJson(process.readLine()).object();
        if (info.isEmpty())
            info = line;
        return !line.isEmpty();
    }

    ~Server()
    {
        // Closing the channel gives the script its end of input. It then has fifteen seconds to
        // leave by itself before it is killed.
        process.closeWriteChannel();
        if (!process.waitForFinished(15000))
            process.kill();
    }

    QString base() const
    {
        return QStringLiteral("https://127.0.0.1:") + QString::number(info.value("port").toInt());
    }
    CurlHTTPClient::Policy policy() const
    {
        CurlHTTPClient::Policy policy;
        // The same root certificate that curl gets through --cacert, so both sides verify the
        // server against it.
        policy.caBundle = info.value("rootCertificate").toString();
        return policy;
    }
    // Each call builds a new HTTP client. A caller that times requests should take the feed once,
    // before its loop, as brivalenFullRefresh does.
    CalendarFeed feed() const
    {
        const CalDAVEndpoints endpoints(QUrl(base()), info.value("user").toString());
        return CalendarFeed(std::make_shared<CurlHTTPClient>(policy()),
                            {endpoints, info.value("password").toString()},
                            QStringLiteral("Brivalen/bench (Linux)"));
    }
    CalDAVCollection collection() const
    {
        // Filled by position: a field added to or moved in CalDAVCollection would shift these
        // values. The two component names match those given to mkcalendar and those queryBodies()
        // asks for.
        return {collectionPath, {}, {}, {QStringLiteral("VEVENT"), QStringLiteral("VTODO")},
                true,           {}, {}};
    }
};

// Benchmark functions receive only their state, so the server reaches them through this pointer.
// main() sets it to a local object of its own, and nothing here may be called before that.
Server *server = nullptr;
// The size of each calendar-query reply curl received while its members were checked.
QList<qint64> checkedReplyBytes;

// Every iteration reloads the whole collection, as the cache it returns is dropped and never
// handed to the next one. The feed is built outside the loop and so is not timed.
void brivalenFullRefresh(benchmark::State &state)
{
    const CalendarFeed feed = server->feed();
    for (auto _ : state) {
        CalendarFeed::Outcome outcome;
        const CalendarCollectionCache cache =
            feed.reloadCollection(server->collection(), server->window, outcome);
        // A refresh that failed or stopped halfway would be quick and would flatter the figure, so
        // the count is checked each time.
        if (cache.objects.size() != eventCount + todoCount)
            state.SkipWithError("wrong object count");
        benchmark::DoNotOptimize(cache);
    }
}

// The body is the path of a file: the leading @ makes curl read it, and --data-binary sends its
// line breaks unchanged, where --data would strip them. Depth 1 extends the REPORT to the members
// of the collection. QProcess passes the list without a shell, so nothing needs quoting.
QStringList curlArguments(const QString &body)
{
    return {"-s",
            "--cacert",
            server->info.value("rootCertificate").toString(),
            "-u",
            server->info.value("user").toString() + ":" + server->info.value("password").toString(),
            "-X",
            "REPORT",
            "-H",
            "Depth: 1",
            "-H",
            "Content-Type: application/xml; charset=utf-8",
            "--data-binary",
            "@" + body,
            server->base() + server->collectionPath};
}

// Writes one request body per component kind with the client's own request builder, so curl asks
// exactly what the client asks. The order, VEVENT then VTODO, must stay the same between calls,
// because checkedReplyBytes is matched to it by index. The window is fixed in start(), so a second
// call rewrites the files with the same dates.
QStringList queryBodies()
{
    const CalendarFeed feed = server->feed();
    QStringList bodies;
    for (const char *kind : {"VEVENT", "VTODO"}) {
        const QString path = server->folder.filePath(QString::fromLatin1(kind) + ".xml");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(feed.requests()
                       .calendarQuery(server->collectionPath, QString::fromLatin1(kind),
                                      server->window.start, server->window.end, true)
                       ->body.data);
        bodies << path;
    }
    return bodies;
}

// Path and ETag of every member, in a stable order.
QStringList memberKeys(const QList<CalDAVObjectRecord> &records)
{
    // The two sides may list members in different orders, hence the sort. A member listed twice
    // stays twice and makes the lists differ; a missing ETag becomes an empty text.
    QStringList keys;
    for (const CalDAVObjectRecord &record : records)
        keys << record.path + u' ' + record.etag.value_or(QString());
    keys.sort();
    return keys;
}

// Both sides must read the same members, with their data, before either is timed.
bool sameMembersFetched()
{
    QList<CalDAVObjectRecord> curlRecords;
    for (const QString &body : queryBodies()) {
        QProcess curl;
        curl.start(QStringLiteral("curl"), curlArguments(body));
        if (!curl.waitForFinished(120000) || curl.exitCode() != 0)
            return false;
        const QByteArray reply = curl.readAllStandardOutput();
        // One size is added per body, in the order of queryBodies(). The function is meant to run
        // once: a second run would append two more sizes, which the benchmark would never look at.
        checkedReplyBytes.append(reply.size());
        for (const CalDAVObjectRecord &record : CalDAVResponses::objects(reply)) {
            // A reply holding only paths and ETags would be far smaller than what the client
            // reads, so a record without its data ends the comparison.
            if (!record.data)
                return false;
            curlRecords.append(record);
        }
    }
    CalendarFeed::Outcome outcome;
    const CalendarCollectionCache cache =
        server->feed().reloadCollection(server->collection(), server->window, outcome);
    // Turned into the record type curl's replies are parsed to, so that memberKeys() serves both
    // sides.
    QList<CalDAVObjectRecord> ours;
    for (const CalendarCachedObject &object : cache.objects)
        ours.append({object.path, object.etag, object.icalendar});
    const QStringList curlKeys = memberKeys(curlRecords);
    std::fprintf(stderr, "members: ours %lld, curl %lld\n", qlonglong(ours.size()),
                 qlonglong(curlKeys.size()));
    // Equal lists are not enough, since two empty ones would be equal too; the count makes sure
    // that all 2,200 items were read.
    return curlKeys.size() == eventCount + todoCount && curlKeys == memberKeys(ours);
}

// The REPORTs go out one after the other, each from a new curl process, so starting the process
// and opening the TLS connection are part of the time.
void curlToolCalendarQueries(benchmark::State &state)
{
    const QStringList bodies = queryBodies();
    for (auto _ : state) {
        for (qsizetype i = 0; i < bodies.size(); ++i) {
            QProcess curl;
            // The body is thrown away, and standard output carries only what -w prints after the
            // transfer, for instance "207 81234". Split at the space, that gives the status and
            // the size.
            curl.start(QStringLiteral("curl"),
                       curlArguments(bodies[i]) +
                           QStringList{"-o", "/dev/null", "-w", "%{http_code} %{size_download}"});
            curl.waitForFinished(120000);
            // Every reply must be the multistatus whose members were checked, not a refusal.
            const QList<QByteArray> written = curl.readAllStandardOutput().split(' ');
            // The size stands in for a second comparison of members, which would cost time inside
            // the loop. value(i) gives 0 for an index past the end, so a missing reference size
            // cannot pass for a real reply.
            if (curl.exitCode() != 0 || written.size() != 2 || written[0] != "207" ||
                written[1].toLongLong() != checkedReplyBytes.value(i)) {
                // SkipWithError only marks the run as failed; the return is what leaves the loop.
                state.SkipWithError("curl's REPORT failed");
                return;
            }
        }
    }
}

// Times the plan alone, on input built before the loop. Notes 0 to 4999 have both a remote to-do
// and a link, and notes 5000 to 9999 have neither.
void planProjection(benchmark::State &state)
{
    QList<JournalTaskReconciliation::Note> notes;
    QHash<QString, JournalTaskReconciliation::Remote> remotes;
    JournalTaskLinks links;
    for (int i = 0; i < 10000; ++i) {
        const QUuid id = QUuid::createUuid();
        // The same revision text goes into the note and its link, so that the two agree.
        const QString revision = id.toString(QUuid::WithoutBraces) + QStringLiteral(".r.entry");
        notes.append({id,
                      {revision},
                      i % 3 != 0,
                      i % 5 == 0,
                      QStringLiteral("digest%1").arg(i),
                      std::nullopt});
        // For these notes the path, the digest and the remote text repeat what the note and the
        // remote hold: number 7 has "digest7" and "remote7" on both sides. Change one of them and
        // the plan would have differences to deal with.
        if (i < 5000) {
            remotes.insert(JournalTaskProjection::noteUID(id),
                           {QStringLiteral("/alice/tasks/%1.ics").arg(i), QStringLiteral("e"),
                            QStringLiteral("remote%1").arg(i)});
            links.setLink(JournalTaskLink{revision,
                                          QStringLiteral("/alice/tasks/%1.ics").arg(i),
                                          {},
                                          QStringLiteral("digest%1").arg(i),
                                          {},
                                          {},
                                          {},
                                          QStringLiteral("remote%1").arg(i),
                                          {}},
                          id);
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(JournalTaskReconciliation::plan(notes, remotes, links,
                                                                 QStringLiteral("/alice/tasks/")));
}

// The whole background run over 10,000 notes (a third of them plain notes, every fifth one with
// a review) in steady state: 5,000 of the to-dos on the server as last written, the rest new.
void planTaskProjectionRun(benchmark::State &state)
{
    // The vault stays empty: the notes exist only in memory and are handed to the planner
    // directly.
    QTemporaryDir vault;
    const JournalEntryStore store(vault.path(), std::make_shared<Sha256ChecksumProvider>());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString collection = QStringLiteral("/alice/tasks/");
    const QString productID = QStringLiteral("-//Bench//Brivalen//FR");
    const QUuid accountID = QUuid::createUuid();
    QList<TaskProjectionNote> notes;
    for (int i = 0; i < 10000; ++i) {
        JournalEntry header;
        header.schemaVersion = 3;
        header.id = QUuid::createUuid();
        header.createdAt = now.addDays(-30);
        header.updatedAt = now.addDays(-1);
        header.text = QStringLiteral("# Tâche numéro %1\n\nUn peu de texte.").arg(i);
        // Multiples of three get no knowledge at all. The review date is set inside this block, so
        // note 10 gets one, while note 15, a multiple of both three and five, does not.
        if (i % 3 != 0) {
            JournalKnowledge knowledge;
            knowledge.status =
                i % 2 ? JournalKnowledgeStatus::active : JournalKnowledgeStatus::done;
            if (i % 5 == 0)
                knowledge.reviewAt = now.addDays(3);
            header.knowledge = knowledge;
        }
        // The names differ only in the identifier, as the 64 letters are the same for every note.
        const QString filename = JournalEntryFile::uuidText(header.id) + u'.' + QString(64, u'a') +
                                 QStringLiteral(".entry");
        notes.append({JournalEntryFile::make(filename), header, 1});
    }
    // A first plan, with no remote to-dos and no links, yields the writes and links that the timed
    // plan starts from. It runs once and is not timed.
    const TaskProjectionOutcome first = planTaskProjection(
        notes, {}, {}, collection, store, accountID, productID, now, QTimeZone::utc());
    QHash<QString, RemoteTask> remotes;
    // The first 5,000 planned writes come back as remote tasks with the very text that was to be
    // written, so the server looks as if it had accepted them. Counting the entries of the hash,
    // not the writes, gives 5,000 distinct UIDs.
    for (const CalendarPendingWrite &write : first.writes) {
        if (remotes.size() == 5000)
            break;
        remotes.insert(write.uid, {write.objectPath, QStringLiteral("e"), *write.icalendar});
    }
    // The plan is made a minute after the first one. Its outcome is dropped, so every iteration
    // starts from the same links and does the same work.
    for (auto _ : state)
        benchmark::DoNotOptimize(planTaskProjection(notes, remotes, first.links, collection, store,
                                                    accountID, productID, now.addSecs(60),
                                                    QTimeZone::utc()));
}

} // namespace

// Most of the work here is done by the server or by curl, in other processes, and waiting for them
// costs this one hardly any processor time. Elapsed time must therefore set the number of
// iterations.
BENCHMARK(brivalenFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(curlToolCalendarQueries)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
// These two only compute in this process, so the library's default, processor time, decides how
// long they run.
BENCHMARK(planProjection)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(planTaskProjectionRun)->Unit(benchmark::kMillisecond)->MinTime(1);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Lives until main() returns, so every exit below also stops the Python process. No Qt event
    // loop runs here: QProcess is driven by its waitFor calls alone.
    Server local;
    if (!local.start()) {
        std::fprintf(stderr, "the local Radicale server did not start\n");
        return 1;
    }
    server = &local;
    // This first reading also fills the server's own cache of parsed items (tens of seconds
    // for 2,200 items), which would otherwise be counted against whichever side comes first.
    if (!sameMembersFetched()) {
        std::fprintf(stderr, "curl and the client did not read the same calendar\n");
        return 1;
    }
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    // A figure can be missing, for instance when a filter on the command line left its benchmark
    // out. Its line is then not printed, and the ratio needs both sides. A ratio below 1 means the
    // client was faster: 300 ms against 400 ms gives 0.75.
    const auto ours = figures.milliseconds("brivalenFullRefresh");
    const auto curl = figures.milliseconds("curlToolCalendarQueries");
    const auto plan = figures.milliseconds("planProjection");
    const auto run = figures.milliseconds("planTaskProjectionRun");
    if (ours)
        std::printf("caldav_full_refresh_ms: %.2f\n", *ours);
    if (curl)
        std::printf("curl_calendar_queries_ms: %.2f\n", *curl);
    if (ours && curl)
        std::printf("caldav_full_refresh_ratio: %.2f\n", *ours / *curl);
    if (plan)
        std::printf("task_projection_plan_10000_notes_ms: %.2f\n", *plan);
    if (run)
        std::printf("task_projection_run_10000_notes_ms: %.2f\n", *run);
    return 0;
}
