// A sync run with nothing to do over a journal of 5,000 revisions (1,000 with media), 2,000 notes
// and 500 attachments backed up on the local Apache WebDAV server, beside `rclone check` of the
// same trees in the same run. The run reads every remote note again (one GET each); the figures
// give the requests it costs.
#include "bench/BenchmarkFigures.h"
#include "bench/LocalNextcloudServer.h"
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

constexpr int entryCount = 2000;       // one note each
constexpr int entriesWithPhoto = 1000; // their first revision carries a media payload
constexpr int entriesWithAttachment = 500;
constexpr int editedEntries = 1000; // three edits each: 3,000 more revisions

bench::LocalNextcloudServer *server = nullptr;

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
            fields.createdAt = start.addSecs(qint64(i) * 43200);
            fields.text =
                QStringLiteral("Souvenir %1 : une journée parmi d'autres, écrite le soir.").arg(i);
            if (i % 2 == 0)
                fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
            if (i < entriesWithPhoto)
                fields.photo = photoBytes(i);
            if (i < entriesWithAttachment)
                fields.attachments = QList<JournalAttachment>{
                    {QUuid::createUuid(), QStringLiteral("document-%1.pdf").arg(i),
                     "%PDF-1.4 " + QByteArray::number(i)}};
            JournalEntryFile file = store.createEntry(fields);
            if (i >= entryCount - editedEntries) {
                for (int edit = 1; edit <= 3; ++edit) {
                    JournalEntryContent update;
                    update.text = fields.text + QStringLiteral(" Relu %1 fois.").arg(edit);
                    file = store.updateEntry(file, update, fields.createdAt.addDays(edit));
                }
            }
        }
        OpenJournalMirror(store).refreshOpenJournal();
    }

    std::unique_ptr<SyncEngine> engine(const QString &remoteRoot) const
    {
        const NextcloudEndpoints endpoints(QUrl(server->apacheURL()), server->user());
        SyncEngine::Configuration configuration{remoteRoot, brivalenUserAgent(), "bench-device"};
        configuration.drawingPreview = drawingPreview();
        SyncEngine::Collaborators collaborators;
        CurlHTTPClient::Policy policy = server->policy();
        policy.timeout = 60;
        collaborators.client = std::make_shared<CurlHTTPClient>(policy);
        collaborators.stateStore = std::make_shared<FileSyncStateStore>(syncFolder + "/state.json");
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

void brivalenJournalNoOpSync(benchmark::State &state)
{
    for (auto _ : state) {
        const SyncEngine::Outcome outcome = journal->engine(remoteRoot)->sync();
        if (outcome.uploadedJournalEntries != 0 || outcome.downloadedJournalEntries != 0 ||
            !outcome.hasNoAnomalies())
            state.SkipWithError("the sync had work to do");
        state.counters["requests"] = double(outcome.requestCount);
    }
}

// The same trees as the run: the journal store, the notes and their attachments.
void rcloneCheckJournal(benchmark::State &state)
{
    QStringList arguments = {"check", "--size-only", journal->root,
                             server->rcloneRemote(remoteRoot)};
    for (const char *folder : {"/entries/**", "/Notes/**", "/Journal/**", "/Médias/**"})
        arguments << "--filter" << QStringLiteral("+ ") + QString::fromUtf8(folder);
    arguments << "--filter"
              << "- **";
    for (auto _ : state) {
        if (!server->runRclone(arguments))
            state.SkipWithError("rclone check failed");
    }
}

} // namespace

BENCHMARK(brivalenJournalNoOpSync)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(rcloneCheckJournal)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    bench::LocalNextcloudServer local;
    if (!local.startBesideRclone())
        return 1;
    server = &local;

    QElapsedTimer timer;
    timer.start();
    BenchJournal vault(local.scratchPath("journal"));
    journal = &vault;
    const double writeSeconds = timer.elapsed() / 1e3;
    timer.restart();
    const SyncEngine::Outcome first = vault.engine(remoteRoot)->sync();
    const double firstSeconds = timer.elapsed() / 1e3;
    if (!first.hasNoAnomalies() || first.uploadedJournalEntries == 0) {
        std::fprintf(stderr, "the first backup of the journal failed\n");
        return 1;
    }
    // Apache's weak ETags age before the timed runs; one run then settles what they held back.
    QThread::msleep(1100);
    vault.engine(remoteRoot)->sync();

    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    std::printf("journal_written_s: %.1f\n", writeSeconds);
    std::printf("journal_first_backup_s: %.1f\n", firstSeconds);
    std::printf("journal_first_backup_requests: %lld\n", qlonglong(first.requestCount));
    std::printf("journal_noop_sync_ms: %.1f\n",
                figures.milliseconds("brivalenJournalNoOpSync").value_or(0));
    std::printf("journal_noop_sync_requests: %lld\n",
                qlonglong(vault.engine(remoteRoot)->sync().requestCount));
    std::printf("rclone_check_journal_ms: %.1f\n",
                figures.milliseconds("rcloneCheckJournal").value_or(0));
    std::printf("journal_noop_sync_vs_rclone_check_ratio: %.2f\n",
                figures.ratio("brivalenJournalNoOpSync", "rcloneCheckJournal"));
    benchmark::Shutdown();
    return 0;
}
