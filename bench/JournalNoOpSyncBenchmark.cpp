// A sync run with nothing to do over a vault of 10,000 voice memos and a journal of 5,000
// revisions (1,000 with media), 2,000 notes and 500 attachments, backed up on the local Apache
// WebDAV server and on the Nextcloud stand-in (which offers a differential report), each beside
// `rclone check --size-only` of the same trees in the same run. A note whose listed strong ETag is
// the one of its last verified transfer is not read again.
#include "bench/BenchmarkFigures.h"
#include "bench/LocalNextcloudServer.h"
#include "bench/MemoCorpus.h"
#include "core/drawing/DrawingSVG.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/VaultJournalPasses.h"
#include "core/vault/VaultIdentity.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace brivalen;

namespace {

// Times a sync that finds nothing to transfer, against two servers in turn. `main` starts the
// servers, builds one vault on disk, backs it up to both and runs two settling rounds; the
// registered benchmarks come after that, because a timed sync that still has work to do is marked
// as an error. The benchmark functions receive only the benchmark state, so they reach the servers
// and the vault through file-level pointers that `main` fills beforehand. Each sync gets a new
// engine, and the state file on disk carries what one run leaves for the next.
constexpr int entryCount = 2000;       // one note each
constexpr int entriesWithPhoto = 1000; // their first revision carries a media payload
constexpr int entriesWithAttachment = 500;
// These are the last 1,000 entries, while the media payloads go to the first 1,000, so no entry
// has both. The revision count is 2,000 created + 1,000 × 3 edits = 5,000.
constexpr int editedEntries = 1000; // three edits each: 3,000 more revisions
constexpr int memoCount = 10000;
constexpr qint64 memoAudioBytes = 4096;

bench::LocalNextcloudServer *server = nullptr;

// Payloads must differ from one another, and the fill letter alone repeats every 26 entries: 1 and
// 27 both give 'b'. The eight digits written at offset 2 tell them apart ("00000001" and
// "00000027"). Each replacement has the length of what it replaces, so the size stays 3,000 bytes.
QByteArray photoBytes(int index)
{
    QByteArray bytes(3000, char('a' + index % 26));
    bytes.replace(0, 2, "\xFF\xD8");
    bytes.replace(2, 8, QByteArray::number(index).rightJustified(8, '0'));
    bytes.replace(bytes.size() - 2, 2, "\xFF\xD9");
    return bytes;
}

// A journal written as a person writes one over the years, published as Markdown notes.
struct BenchJournal {
    QString root;
    QString syncFolder;

    // Builds the whole vault in the constructor, so a finished object is ready to sync. Entries
    // come first, then the published notes, then the memos.
    explicit BenchJournal(const QString &folder)
        : root(folder + "/Vault")
        , syncFolder(folder + "/Sync")
    {
        const VaultLayout layout(root);
        VaultIdentity(VaultSettingsStore(layout), std::make_shared<SystemWallClock>()).load();
        const JournalEntryStore store(layout, std::make_shared<Sha256ChecksumProvider>(), {},
                                      drawingPreview());
        const QDateTime start(QDate(2022, 1, 3), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < entryCount; ++i) {
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            // One entry every 12 hours, so 2,000 entries span about 1,000 days.
            fields.createdAt = start.addSecs(qint64(i) * 43200);
            fields.text =
                QStringLiteral("Souvenir %1 : une journée parmi d'autres, écrite le soir.").arg(i);
            // Even entries are pages; odd ones keep the default document of the fields.
            if (i % 2 == 0)
                fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
            if (i < entriesWithPhoto)
                fields.photo = photoBytes(i);
            if (i < entriesWithAttachment)
                fields.attachments = QList<JournalAttachment>{
                    {QUuid::createUuid(), QStringLiteral("document-%1.pdf").arg(i),
                     "%PDF-1.4 " + QByteArray::number(i)}};
            JournalEntryFile file = store.createEntry(fields);
            // With 2,000 entries and 1,000 edited, this holds from index 1,000 on.
            if (i >= entryCount - editedEntries) {
                for (int edit = 1; edit <= 3; ++edit) {
                    JournalEntryContent update;
                    update.text = fields.text + QStringLiteral(" Relu %1 fois.").arg(edit);
                    // Each update starts from the file returned by the one before, so the three
                    // edits form a chain instead of three branches of the first revision. The text
                    // is rebuilt from the original each time, so the last one ends in "Relu 3
                    // fois." alone.
                    file = store.updateEntry(file, update, fields.createdAt.addDays(edit));
                }
            }
        }
        // Runs after the last edit, so the notes are published from the final revisions.
        OpenJournalMirror(store).refreshOpenJournal();

        // The memos of the same years, with small audio files.
        bench::addMemos(layout, folder + "/staged.m4a", memoCount, memoAudioBytes, start);
    }

    // Makes an engine for one server. Timed runs call this inside the loop, so building the client
    // and the engine counts in their figure.
    std::unique_ptr<SyncEngine> engine(const QString &base, const QString &remoteRoot) const
    {
        const NextcloudEndpoints endpoints(QUrl(base), server->user());
        SyncEngine::Configuration configuration{remoteRoot, brivalenUserAgent(), "bench-device"};
        configuration.drawingPreview = drawingPreview();
        SyncEngine::Collaborators collaborators;
        CurlHTTPClient::Policy policy = server->policy();
        policy.timeout = 60;
        collaborators.client = std::make_shared<CurlHTTPClient>(policy);
        // Both servers receive the same vault under the same remote path, so the port in the file
        // name is what keeps their sync states apart. A shared file would let the state of one
        // server be taken for that of the other.
        collaborators.stateStore = std::make_shared<FileSyncStateStore>(
            syncFolder + "/state-" + QString::number(QUrl(base).port()) + ".json");
        collaborators.checksum = std::make_shared<Sha256ChecksumProvider>();
        collaborators.clock = std::make_shared<SystemWallClock>();
        collaborators.makeJournalPasses = VaultJournalPasses::factory();
        return std::make_unique<SyncEngine>(configuration, VaultLayout(root),
                                            NextcloudCredentials{endpoints, server->password()},
                                            syncFolder + "/scratch", collaborators);
    }
};

BenchJournal *journal = nullptr;
const QString remoteRoot = QStringLiteral("/JournalVault");

// Shared body of the two sync benchmarks; `base` chooses the server and, through the port, the
// state file.
void noOpSync(benchmark::State &state, const QString &base)
{
    for (auto _ : state) {
        const SyncEngine::Outcome outcome = journal->engine(base, remoteRoot)->sync();
        // Any transfer or anomaly voids the figure, since the time would then include real work
        // and could not be set beside the rclone check.
        if (outcome.uploadedJournalEntries != 0 || outcome.downloadedJournalEntries != 0 ||
            !outcome.uploadedAudio.isEmpty() || !outcome.uploadedMetadata.isEmpty() ||
            !outcome.downloaded.isEmpty() || !outcome.hasNoAnomalies())
            state.SkipWithError("the sync had work to do");
        state.counters["requests"] = double(outcome.requestCount);
    }
}

// The same trees as the run: the memos, the journal store, the notes and their attachments.
void rcloneCheck(benchmark::State &state, const QString &base)
{
    // The argument list is built before the loop, so only the rclone process is timed.
    QStringList arguments = {"check", "--size-only", journal->root,
                             server->rcloneRemote(remoteRoot, base)};
    for (const char *folder :
         {"/memos/**", "/entries/**", "/Notes/**", "/Journal/**", "/Médias/**"})
        arguments << "--filter" << QStringLiteral("+ ") + QString::fromUtf8(folder);
    // rclone applies the first filter that matches, so this catch-all exclusion has to stay last.
    // Placed earlier, it would drop the folders listed above; without it, the rest of the vault
    // root would be compared too.
    arguments << "--filter"
              << "- **";
    for (auto _ : state) {
        if (!server->runRclone(arguments))
            state.SkipWithError("rclone check failed");
    }
}

void brivalenNoOpSyncApache(benchmark::State &state) { noOpSync(state, server->apacheURL()); }
void rcloneCheckApache(benchmark::State &state) { rcloneCheck(state, server->apacheURL()); }
void brivalenNoOpSyncStandIn(benchmark::State &state) { noOpSync(state, server->emulatorURL()); }
void rcloneCheckStandIn(benchmark::State &state) { rcloneCheck(state, server->emulatorURL()); }

} // namespace

// Wall time is used because much of the work is waiting for a server or a child process, which the
// CPU time of this thread would miss.
BENCHMARK(brivalenNoOpSyncApache)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(rcloneCheckApache)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(brivalenNoOpSyncStandIn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(rcloneCheckStandIn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    bench::LocalNextcloudServer local;
    if (!local.startBesideRclone())
        return 1;
    server = &local;

    QElapsedTimer timer;
    timer.start();
    // Declared after the server object and therefore destroyed before it. Both live until `main`
    // returns, which keeps the two file-level pointers valid during the benchmarks.
    BenchJournal vault(local.scratchPath("journal"));
    journal = &vault;
    const double writeSeconds = timer.elapsed() / 1e3;
    for (const QString &base : {local.apacheURL(), local.emulatorURL()}) {
        timer.restart();
        const SyncEngine::Outcome first = vault.engine(base, remoteRoot)->sync();
        const double firstSeconds = timer.elapsed() / 1e3;
        // A first backup that uploaded no journal entry would leave the later runs with nothing
        // meaningful to confirm, so the program stops here.
        if (!first.hasNoAnomalies() || first.uploadedJournalEntries == 0) {
            std::fprintf(stderr, "the first backup of the vault failed\n");
            return 1;
        }
        std::printf("%s_first_backup_s: %.1f (%lld requests)\n",
                    base == local.apacheURL() ? "apache" : "standin", firstSeconds,
                    qlonglong(first.requestCount));
    }
    // Apache's weak ETags age before the timed runs; one run then settles what they held back,
    // and a second one the notes it confirmed.
    QThread::msleep(1100);
    for (int settle = 0; settle < 2; ++settle) {
        vault.engine(local.apacheURL(), remoteRoot)->sync();
        vault.engine(local.emulatorURL(), remoteRoot)->sync();
    }

    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    std::printf("vault_written_s: %.1f\n", writeSeconds);
    for (const char *side : {"Apache", "StandIn"}) {
        // The names are put together from the function names registered above, for example
        // "brivalenNoOpSync" + "Apache". Renaming a function means changing these strings as well.
        const std::string sync = std::string("brivalenNoOpSync") + side;
        const std::string check = std::string("rcloneCheck") + side;
        const QString base = QString(side) == "Apache" ? local.apacheURL() : local.emulatorURL();
        // A benchmark without a figure, such as one left out by a filter, prints 0.0.
        std::printf("noop_sync_%s_ms: %.1f\n", side, figures.milliseconds(sync).value_or(0));
        // The request count comes from one more sync made here, after the timed ones, so it is
        // printed even when no benchmark ran.
        std::printf("noop_sync_%s_requests: %lld\n", side,
                    qlonglong(vault.engine(base, remoteRoot)->sync().requestCount));
        std::printf("rclone_check_%s_ms: %.1f\n", side, figures.milliseconds(check).value_or(0));
        std::printf("noop_sync_vs_rclone_check_%s_ratio: %.2f\n", side,
                    figures.ratio(sync, check));
    }
    benchmark::Shutdown();
    return 0;
}
