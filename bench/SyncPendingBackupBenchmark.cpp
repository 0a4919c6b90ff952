// The sync controller's count of what still waits for backup, pendingBackupCount, over 10,000 memos
// and a journal of 10,000 revisions of which half are on the server, beside
// `find entries -name '*.entry' | wc -l` counting the same revision files in the same run.
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/sync/SyncController.h"
#include "bench/BenchmarkFigures.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/sync/SyncStateStore.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

// An index with an even number counts as backed up, so of 10,000 memos the odd 5,000 stay waiting.
// The share left over is count / 2 for an odd count too: of 5 items, indexes 0, 2 and 4 are done
// and 2 remain.
constexpr int memoCount = 10000;
constexpr int revisionCount = 10000;

// A keyring in memory holding the one app password.
class MemoryKeychain final : public Keychain {
public:
    // The service and account names are ignored in these overrides: there is a single slot, a
    // second add replaces the first secret, and a read before add gives an empty optional.
    std::optional<QByteArray> read(const QString &, const QString &) override { return m_secret; }
    void add(const QString &, const QString &, const QByteArray &secret) override
    {
        m_secret = secret;
    }
    void deleteItem(const QString &, const QString &) override { m_secret.reset(); }
    void deleteItems(const QString &) override { m_secret.reset(); }

private:
    std::optional<QByteArray> m_secret;
};

// The benchmark functions receive nothing but their State, so main hands them the controller and
// the environment through these pointers. Both point at locals of main and must be set before the
// benchmarks run.
SyncController *controller = nullptr;
AppEnvironment *environmentInUse = nullptr;

JournalEntryStore environmentStore()
{
    return environmentInUse->journalStore();
}
QList<Memo> memos;
QString entriesFolder;
qsizetype expectedCount = 0;

// Writes the index in base 32, lowest digit first, after a fixed prefix of 18 characters, which
// makes 26 in all. Index 40 gives 40 % 32 = 8, then 40 / 32 = 1, so the text ends in 81000000.
// Different indexes give different ids.
MemoID memoID(int index)
{
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
    QString text = QStringLiteral("01HZY3NDEKTSV4RRFF");
    int value = index;
    for (int digit = 0; digit < 8; ++digit) {
        text.append(alphabet.at(value % 32));
        value /= 32;
    }
    // The result is dereferenced without a test, so prefix and alphabet must stay such that
    // validated accepts the text.
    return *MemoID::validated(text);
}

// Fills the memo list, the revision files and the saved state and account. It runs before the
// controller is constructed, so that the controller finds the saved files in place.
void prepare(AppEnvironment &environment)
{
    const QString sync = environment.syncDirectory();
    NextcloudAccount account;
    account.server = QUrl("https://cloud.example.org");
    account.loginName = "alice";
    account.remoteRoot = "/Brivalen";
    account.pairedAt = QDateTime::currentDateTimeUtc();

    VaultSyncState state = VaultSyncState::fresh("/Brivalen");
    // One state shared by the memos that count as done: audio verified, an ETag known for the
    // metadata and no local change outstanding. Memos with an odd index get no state at all.
    MemoSyncState verified;
    verified.audioVerified = true;
    verified.metadataETag = "etag";
    verified.metadataDirty = false;
    for (int index = 0; index < memoCount; ++index) {
        Memo memo;
        memo.metadata.id = memoID(index);
        memos.append(memo);
        if (index % 2 == 0)
            state.setMemoState(verified, memo.metadata.id);
    }
    entriesFolder = environment.layout().root() + "/entries";
    for (int index = 0; index < revisionCount; ++index) {
        // The id is random, so file names and folders differ from run to run while the counts stay
        // the same.
        const QUuid id = QUuid::createUuid();
        const QString directory =
            JournalEntryFile::directoryPath(JournalDocument::Kind::journal, {}, id);
        const QString folder = entriesFolder + "/" + directory;
        QDir().mkpath(folder);
        // The name joins the id, one hexadecimal digit repeated 64 times and the extension. Index
        // 18 gives 18 % 16 = 2, hence sixty-four 2s.
        const QString name = JournalEntryFile::uuidText(id) + "." +
                             QString(64, QLatin1Char("0123456789abcdef"[index % 16])) + ".entry";
        QFile file(folder + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        // The journal state is keyed by the relative path, built from the same name and directory
        // as the file on disk. A key formed differently would not match the listed file.
        if (index % 2 == 0)
            state.journalEntries.insert(JournalEntryFile::make(name, directory).relativePath(),
                                        "etag");
    }
    // Saved after both loops, when the state holds its 5,000 memos and 5,000 revisions.
    FileSyncStateStore(sync + "/state.json").save(state);
    NextcloudAccountStore(sync + "/account.json", nullptr).save(account);
}

void BM_PendingBackupCount(benchmark::State &state)
{
    for (auto _ : state) {
        const qsizetype count = controller->pendingBackupCount(memos);
        if (count != expectedCount)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(count);
    }
}

// The listing a worker makes when the state or the vault changes.
void BM_CountPendingJournalEntries(benchmark::State &state)
{
    // Store and state are fetched once outside the loop, so the time covers just the listing and
    // the comparison with the state.
    const JournalEntryStore store = environmentStore();
    const std::optional<VaultSyncState> syncState = controller->syncState();
    for (auto _ : state) {
        if (SyncController::countPendingJournalEntries(store, syncState) != revisionCount / 2)
            state.SkipWithError("wrong journal count");
    }
}

void BM_FindWcPeer(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess shell;
        // With sh -c the first argument after the script becomes $0. The folder thus reaches find
        // as one quoted word, and spaces in its path need no escaping.
        shell.start("/bin/sh", {"-c", "find \"$0\" -name '*.entry' | wc -l", entriesFolder});
        shell.waitForFinished();
        // The peer counts the files of both halves, so it must find 10,000, not the 5,000 still
        // pending.
        if (shell.readAllStandardOutput().trimmed().toInt() != revisionCount)
            state.SkipWithError("wrong peer count");
    }
}

BENCHMARK(BM_FindWcPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PendingBackupCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountPendingJournalEntries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    // Set before the application and the shared settings exist, so that configuration is looked up
    // in the temporary folder and not in the user's own.
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    QCoreApplication application(argc, argv);
    AppEnvironment environment(
        AppEnvironment::Folders{root.filePath("Brivalen"), root.filePath("tmp")},
        AppSettings::shared(), std::make_shared<PosixFileSystem>(),
        std::make_shared<Sha256ChecksumProvider>(), std::make_shared<SystemWallClock>());
    environment.prepareVault();
    prepare(environment);
    auto keychain = std::make_shared<MemoryKeychain>();
    keychain->add({}, {}, "app-password");
    SyncController sync({&environment, keychain});
    controller = &sync;
    environmentInUse = &environment;
    expectedCount = memoCount / 2 + revisionCount / 2;
    // The journal part is counted on a worker after start-up; the window reads the kept count.
    QElapsedTimer refresh;
    refresh.start();
    // Handling events lets the worker's result reach the controller. The wait ends after 120
    // seconds at the latest, and the check below then decides whether the run goes on.
    while (sync.pendingJournalEntryCount() != revisionCount / 2 && refresh.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("journal_count_refresh_ms: %lld\n", qint64(refresh.elapsed()));
    const qsizetype found = sync.pendingBackupCount(memos);
    if (found != expectedCount) {
        std::fprintf(stderr, "pending count %lld, expected %lld (journal: %lld)\n", qint64(found),
                     qint64(expectedCount), qint64(sync.pendingJournalEntryCount()));
        return 1;
    }

    BenchmarkFigures figures;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();
    // A figure is absent when its benchmark did not run, for example under a filter; the summary
    // is printed when all three exist.
    const auto ours = figures.milliseconds("BM_PendingBackupCount");
    const auto peer = figures.milliseconds("BM_FindWcPeer");
    const auto listing = figures.milliseconds("BM_CountPendingJournalEntries");
    if (ours && peer && listing)
        std::printf("pending_backup_count_ms: %.3f\njournal_listing_on_worker_ms: %.2f\n"
                    "find_wc_ms: %.2f\nratio: %.4f\nlisting_ratio: %.2f\n",
                    *ours, *listing, *peer, *ours / *peer, *listing / *peer);
    return 0;
}
