// The first backup of a journal into an empty folder of the local Apache WebDAV server, beside
// `rclone copy` of the same "entries" tree in the same run: 5,000 revisions, 1,000 of them with a
// media payload (every upload is read back), and the same at 1,000 revisions. For both it prints
// the bytes the pass writes to "state.json" per revision, which must not grow with the journal.
#include "bench/BenchmarkFigures.h"
#include "bench/LocalNextcloudServer.h"
#include "core/journal/JournalEntryStore.h"
#include "core/sync/JournalEntriesPass.h"
#include "core/sync/SyncEngine.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QDir>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace brivalen;

namespace {

// Times the journal pass of a first backup at two journal sizes, each followed by an rclone copy
// of the same files. `main` writes both journals to disk, registers the four benchmarks with a
// pointer to their journal, runs them and prints the figures. A counting state store, owned by
// each journal and handed to its engines, adds up what the pass saves. The benchmarks leave their
// results in file-level variables, which `main` reads after the run, and a shared round number
// gives each iteration an unused remote folder.
bench::LocalNextcloudServer *server = nullptr;

// The state file, counting what is written to it.
class CountingStateStore final : public SyncStateStore {
public:
    // Wraps the real file store, so the pass still pays for its writes to disk while they are
    // counted.
    explicit CountingStateStore(const QString &url)
        : m_file(url)
    {
    }
    std::optional<VaultSyncState> load() override { return m_file.load(); }
    void save(const VaultSyncState &state) override
    {
        m_file.save(state);
        // Each save adds the full encoded size of the state, so a state of 2,000 bytes saved three
        // times counts as 6,000. The state is encoded here only to learn its size, and that time
        // falls within the timed pass.
        bytes += SyncStateCoder::encode(state).size();
        ++saves;
    }
    void clear() override { m_file.clear(); }

    qint64 bytes = 0;
    qint64 saves = 0;

private:
    FileSyncStateStore m_file;
};

// A journal written as a user writes it: one revision per entry, every fifth with a photo.
struct BenchJournal {
    QString root;
    QString syncFolder;
    int revisions;
    // Must stay declared after `syncFolder`: members are initialised in declaration order, and the
    // path of the store is built from that folder. It is shared with the engines, so the counters
    // can still be read once an engine is gone.
    std::shared_ptr<CountingStateStore> stateStore;

    BenchJournal(const QString &folder, int count)
        : root(folder + "/Vault")
        , syncFolder(folder + "/Sync")
        , revisions(count)
        , stateStore(std::make_shared<CountingStateStore>(syncFolder + "/state.json"))
    {
        QDir().mkpath(root);
        const JournalEntryStore store(root, std::make_shared<Sha256ChecksumProvider>());
        const QDateTime start(QDate(2023, 1, 2), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < count; ++i) {
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            // One entry every 6 hours, so 5,000 entries cover 1,250 days.
            fields.createdAt = start.addSecs(qint64(i) * 21600);
            fields.text = QStringLiteral("Journée %1 : ").arg(i) + QString(600, QLatin1Char('x'));
            fields.document = JournalDocument{JournalDocument::Kind::journal, {}, {}};
            // Gives 1,000 payloads for 5,000 entries and 200 for 1,000, so both sizes have the
            // same share of media and their figures per revision can be compared.
            if (i % 5 == 0) {
                // The fill byte repeats: entries 0 and 1,255 both get 0. The eight digits written
                // below keep such payloads distinct. Each payload is 49,152 bytes.
                QByteArray photo(48 * 1024, char(i % 251));
                photo[0] = char(0xFF);
                photo[1] = char(0xD8);
                photo.replace(2, 8, QByteArray::number(i).rightJustified(8, '0'));
                photo[photo.size() - 2] = char(0xFF);
                photo[photo.size() - 1] = char(0xD9);
                fields.photo = photo;
            }
            store.createEntry(fields);
        }
    }

    // Every engine made from one journal uses the same state store, whatever the remote folder, so
    // the counters go on growing until a benchmark resets them.
    std::unique_ptr<SyncEngine> engine(const QString &remoteRoot) const
    {
        const NextcloudEndpoints endpoints(QUrl(server->apacheURL()), server->user());
        SyncEngine::Configuration configuration;
        configuration.remoteRoot = remoteRoot;
        configuration.userAgent = brivalenUserAgent();
        configuration.deviceID = QStringLiteral("bench-device");
        SyncEngine::Collaborators collaborators;
        CurlHTTPClient::Policy policy = server->policy();
        policy.timeout = 60;
        collaborators.client = std::make_shared<CurlHTTPClient>(policy);
        collaborators.stateStore = stateStore;
        collaborators.checksum = std::make_shared<Sha256ChecksumProvider>();
        collaborators.clock = std::make_shared<SystemWallClock>();
        return std::make_unique<SyncEngine>(configuration, VaultLayout(root),
                                            NextcloudCredentials{endpoints, server->password()},
                                            syncFolder + "/scratch", collaborators);
    }
};

BenchJournal *largeJournal = nullptr;
BenchJournal *smallJournal = nullptr;
// Raised before each use by the sync and the copy alike. When the four benchmarks run once each in
// order, the folders are JournalSync-1, RcloneJournal-2, JournalSync-3 and RcloneJournal-4.
int round = 0;
// Compared with the figure for the small journal. If each revision caused a save of all records so
// far, the average would be about 500 records per revision for 1,000 revisions and 2,500 for
// 5,000; a cost that does not depend on the size gives two close figures.
double largeBytesPerRevision = 0;
double smallBytesPerRevision = 0;
qint64 largeRequests = 0;

// Calls the journal pass directly on an engine rather than running a whole sync, so memos and
// other steps stay out of the time. The result per revision goes to `bytesPerRevision` as well as
// to the counters, because `main` prints it after the benchmarks.
void firstJournalSync(benchmark::State &state, BenchJournal *journal, double *bytesPerRevision)
{
    for (auto _ : state) {
        const QString remoteRoot = QStringLiteral("/JournalSync-%1").arg(++round);
        // The store outlives the iteration, so without this reset the bytes of an earlier run
        // would be counted again.
        journal->stateStore->bytes = 0;
        journal->stateStore->saves = 0;
        // Starts from a fresh state instead of loading the saved one, which together with the new
        // remote folder makes every iteration a first backup.
        VaultSyncState syncState = VaultSyncState::fresh(remoteRoot);
        SyncOutcome outcome;
        const auto engine = journal->engine(remoteRoot);
        JournalEntriesPass(*engine).syncJournalEntries(syncState, outcome);
        // Each entry has exactly one revision, so a full upload must equal the entry count; fewer
        // uploads would make the pass look faster than it is.
        if (outcome.uploadedJournalEntries != journal->revisions || !outcome.hasNoAnomalies())
            state.SkipWithError("the first sync did not take every revision");
        *bytesPerRevision = double(journal->stateStore->bytes) / journal->revisions;
        state.counters["requests"] = double(outcome.requestCount);
        state.counters["state_saves"] = double(journal->stateStore->saves);
        state.counters["state_bytes_per_revision"] = *bytesPerRevision;
        if (journal == largeJournal)
            largeRequests = outcome.requestCount;
    }
}

// Copies only the "entries" tree, the part of the vault that the journal pass uploads.
void rcloneCopy(benchmark::State &state, BenchJournal *journal)
{
    for (auto _ : state) {
        const QString remote = QStringLiteral("/RcloneJournal-%1/entries").arg(++round);
        if (!server->runRclone({"copy", journal->root + "/entries", server->rcloneRemote(remote)},
                               1800000))
            state.SkipWithError("rclone copy failed");
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    bench::LocalNextcloudServer local;
    if (!local.startBesideRclone())
        return 1;
    server = &local;

    // Both journals are written before any benchmark is registered, so their creation is not
    // timed. They are locals of `main` and must live until the benchmarks have run, since the
    // registrations hold pointers to them.
    BenchJournal large(local.scratchPath("large"), 5000);
    BenchJournal small(local.scratchPath("small"), 1000);
    largeJournal = &large;
    smallJournal = &small;

    for (const auto &[journal, bytes] :
         {std::pair{&large, &largeBytesPerRevision}, std::pair{&small, &smallBytesPerRevision}}) {
        const std::string size = std::to_string(journal->revisions);
        // Registered at run time because the arguments are addresses of locals. The size becomes
        // part of the name, as in "brivalenFirstJournalSync/5000", and the lookups after the run
        // depend on that exact text.
        benchmark::RegisterBenchmark(("brivalenFirstJournalSync/" + size).c_str(), firstJournalSync,
                                     journal, bytes)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("rcloneCopyJournal/" + size).c_str(), rcloneCopy, journal)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }

    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    std::printf("first_journal_sync_5000_revisions_ms: %.1f\n",
                figures.milliseconds("brivalenFirstJournalSync/5000").value_or(0));
    std::printf("first_journal_sync_5000_revisions_requests: %lld\n", largeRequests);
    std::printf("rclone_copy_5000_revisions_ms: %.1f\n",
                figures.milliseconds("rcloneCopyJournal/5000").value_or(0));
    // The first name is set against the second, both from this same run, so the speed of the
    // machine weighs on both sides.
    std::printf("first_journal_sync_vs_rclone_copy_ratio: %.2f\n",
                figures.ratio("brivalenFirstJournalSync/5000", "rcloneCopyJournal/5000"));
    std::printf("first_journal_sync_1000_vs_rclone_copy_ratio: %.2f\n",
                figures.ratio("brivalenFirstJournalSync/1000", "rcloneCopyJournal/1000"));
    std::printf("state_bytes_per_revision_1000: %.0f\n", smallBytesPerRevision);
    std::printf("state_bytes_per_revision_5000: %.0f\n", largeBytesPerRevision);
    benchmark::Shutdown();
    return 0;
}
