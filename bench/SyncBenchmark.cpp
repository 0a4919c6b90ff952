// The voice memo backup against the local Apache WebDAV server, beside rclone on the same trees in
// the same run: a sync with nothing to do over a vault of 10,000 memos (20,000 files) beside
// `rclone check`, and the first upload of 2,000 small memos beside `rclone copy`.
#include "bench/BenchmarkFigures.h"
#include "bench/LocalNextcloudServer.h"
#include "bench/MemoCorpus.h"
#include "core/sync/RemoteSurvey.h"
#include "core/sync/SyncEngine.h"
#include "core/vault/FileSystemMemoStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/core/vault/VaultFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace brivalen;

namespace {

// Also the number of uploads main expects from the first backup. The printed label
// noop_sync_10000_memos_ms has the number written out, so a change here needs a change there.
constexpr int largeVaultMemos = 10000;
// The first upload must report exactly this many audio files. The label first_upload_2000_memos_ms
// repeats the number as text.
constexpr int smallMemoCount = 2000;
constexpr qint64 smallAudioBytes = 4096;

// The registered functions receive only a benchmark::State, so the server and the vaults reach
// them through these file-level pointers. They own nothing: they point at locals of main, which
// sets them before the benchmarks run.
bench::LocalNextcloudServer *server = nullptr;

// A vault of memos with small audio files, created over a few years as a user records them.
struct BenchVault {
    QString root;
    QString syncFolder;

    // Creates the parent folder first, because the staged audio path lies directly in it. Vault
    // and Sync are siblings, which lets the sync state be deleted without touching the memos.
    BenchVault(const QString &folder, int count)
        : root(folder + "/Vault")
        , syncFolder(folder + "/Sync")
    {
        QDir().mkpath(folder);
        bench::addMemos(VaultLayout(root), folder + "/staged.m4a", count, smallAudioBytes,
                        test::utc(2023, 1, 2, 8));
    }

    // Builds a new engine with its own HTTP client on each call. Successive engines of one vault
    // share state.json on the disk, which is how a later sync can know what an earlier one did.
    // The server pointer must be set before the first call.
    std::unique_ptr<SyncEngine> engine(const QString &remoteRoot) const
    {
        const NextcloudEndpoints endpoints(QUrl(server->apacheURL()), server->user());
        SyncEngine::Configuration configuration{remoteRoot, brivalenUserAgent(), "bench-device"};
        SyncEngine::Collaborators collaborators;
        CurlHTTPClient::Policy policy = server->policy();
        policy.timeout = 60;
        collaborators.client = std::make_shared<CurlHTTPClient>(policy);
        collaborators.stateStore = std::make_shared<FileSyncStateStore>(syncFolder + "/state.json");
        collaborators.checksum = std::make_shared<Sha256ChecksumProvider>();
        collaborators.clock = std::make_shared<SystemWallClock>();
        return std::make_unique<SyncEngine>(configuration, VaultLayout(root),
                                            NextcloudCredentials{endpoints, server->password()},
                                            syncFolder + "/scratch", collaborators);
    }

    // Removes the state file and the scratch folder together; the memos under root stay, so the
    // same vault can be uploaded again as if for the first time.
    void forgetState() const { QDir(syncFolder).removeRecursively(); }
};

BenchVault *largeVault = nullptr;
BenchVault *smallVault = nullptr;
// Shared by both upload benchmarks and raised before use, so no two rounds of a run get the same
// number: in registration order the folders are FirstUpload-1, then RcloneCopy-2.
int uploadRound = 0;

void brivalenNoOpSync(benchmark::State &state)
{
    for (auto _ : state) {
        // The engine is built inside the timed loop, so the figure includes creating the client
        // and the collaborators, as a separate run would.
        const SyncEngine::Outcome outcome = largeVault->engine("/LargeVault")->sync();
        // Any transfer or anomaly would make this something other than a sync with nothing to do,
        // so the result is marked as an error instead of being reported as a time.
        if (!outcome.uploadedAudio.isEmpty() || !outcome.uploadedMetadata.isEmpty() ||
            !outcome.downloaded.isEmpty() || !outcome.hasNoAnomalies())
            state.SkipWithError("the sync had work to do");
        state.counters["requests"] = double(outcome.requestCount);
    }
}

// What a run with nothing to do cannot go below: the listing of the remote tree alone (the
// server has no differential listing), and the reading of the local records alone.
void brivalenRemoteListing(benchmark::State &state)
{
    // Built before the loop, unlike in brivalenNoOpSync: only the sweeps are timed, and they share
    // one client.
    const auto engine = largeVault->engine("/LargeVault");
    for (auto _ : state) {
        const RemoteSurvey survey(engine->client(), engine->requests(), engine->davRootPath(),
                                  QStringLiteral("/LargeVault"));
        const RemoteSurvey::Result result = survey.fullSweep(false, 0);
        if (!result.snapshot.isComplete)
            state.SkipWithError("the listing did not complete");
        state.counters["requests"] = double(result.requestCount);
    }
}

void brivalenLocalRecords(benchmark::State &state)
{
    const FileSystemMemoStore store{VaultLayout(largeVault->root)};
    for (auto _ : state)
        benchmark::DoNotOptimize(store.contents().memos.size());
}

void rcloneCheck(benchmark::State &state)
{
    // With --size-only rclone compares names and sizes, not hashes or modification times, so it
    // need not read the contents of the files. Only the memos folder is compared, on both sides.
    const QStringList arguments = {"check", "--size-only", largeVault->root + "/memos",
                                   server->rcloneRemote("/LargeVault/memos")};
    for (auto _ : state) {
        if (!server->runRclone(arguments))
            state.SkipWithError("rclone check failed");
    }
}

void brivalenFirstUpload(benchmark::State &state)
{
    for (auto _ : state) {
        const QString remoteRoot = QStringLiteral("/FirstUpload-%1").arg(++uploadRound);
        // Must come before the engine is built: the state left by an earlier sync describes
        // another remote folder, while this round uploads to a new one.
        smallVault->forgetState();
        const SyncEngine::Outcome outcome = smallVault->engine(remoteRoot)->sync();
        if (outcome.uploadedAudio.size() != smallMemoCount || !outcome.hasNoAnomalies())
            state.SkipWithError("the upload did not take every memo");
    }
}

void rcloneCopy(benchmark::State &state)
{
    for (auto _ : state) {
        // rclone copy skips files that already match at the destination, so a reused folder would
        // time a comparison and not an upload.
        const QString remoteRoot = QStringLiteral("/RcloneCopy-%1/memos").arg(++uploadRound);
        if (!server->runRclone(
                {"copy", smallVault->root + "/memos", server->rcloneRemote(remoteRoot)}))
            state.SkipWithError("rclone copy failed");
    }
}

} // namespace

// The iteration count is fixed, so the library does not choose one itself. Wall-clock time is
// needed because the work includes waiting for the server, and rclone runs in a child process
// whose CPU time is not this one's.
BENCHMARK(brivalenNoOpSync)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(brivalenRemoteListing)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(brivalenLocalRecords)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(rcloneCheck)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
// One iteration each for the two uploads: a round sends the whole small vault to a new remote
// folder.
BENCHMARK(brivalenFirstUpload)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(rcloneCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Declared before the vaults and the pointers' users, so it outlives them until main returns.
    bench::LocalNextcloudServer local;
    if (!local.startBesideRclone())
        return 1;
    server = &local;

    BenchVault large(local.scratchPath("large"), largeVaultMemos);
    BenchVault small(local.scratchPath("small"), smallMemoCount);
    largeVault = &large;
    smallVault = &small;

    // The large vault is backed up once; Apache's weak ETags then age before the timed runs.
    QElapsedTimer timer;
    // Started after both vaults are filled, so the first backup's time covers building the engine
    // and syncing, not writing the memos.
    timer.start();
    const SyncEngine::Outcome first = large.engine("/LargeVault")->sync();
    const double firstSeconds = timer.elapsed() / 1e3;
    // The no-op sync, the listing and rclone check all work on this remote copy, so an incomplete
    // backup ends the program before anything is timed.
    if (first.uploadedAudio.size() != largeVaultMemos || !first.hasNoAnomalies()) {
        std::fprintf(stderr, "the first backup of the large vault failed\n");
        return 1;
    }
    // Apache marks an ETag as weak while the file's modification is about a second old or less;
    // 1.1 seconds takes the last upload past that. The untimed sync that follows absorbs whatever
    // work the changed ETags cause, which would otherwise fall into the first iteration of
    // brivalenNoOpSync.
    QThread::msleep(1100);
    large.engine("/LargeVault")->sync();

    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    std::printf("large_vault_first_backup_s: %.1f\n", firstSeconds);
    // Figures are looked up by function name as a string, so renaming a benchmark means changing
    // it here too. One without a figure is printed as 0.0.
    std::printf("noop_sync_10000_memos_ms: %.1f\n",
                figures.milliseconds("brivalenNoOpSync").value_or(0));
    std::printf("rclone_check_ms: %.1f\n", figures.milliseconds("rcloneCheck").value_or(0));
    std::printf("noop_sync_vs_rclone_check_ratio: %.2f\n",
                figures.ratio("brivalenNoOpSync", "rcloneCheck"));
    std::printf("remote_listing_ms: %.1f\n",
                figures.milliseconds("brivalenRemoteListing").value_or(0));
    std::printf("remote_listing_vs_rclone_check_ratio: %.2f\n",
                figures.ratio("brivalenRemoteListing", "rcloneCheck"));
    std::printf("local_records_ms: %.1f\n",
                figures.milliseconds("brivalenLocalRecords").value_or(0));
    std::printf("local_records_vs_rclone_check_ratio: %.2f\n",
                figures.ratio("brivalenLocalRecords", "rcloneCheck"));
    std::printf("first_upload_2000_memos_ms: %.1f\n",
                figures.milliseconds("brivalenFirstUpload").value_or(0));
    std::printf("rclone_copy_ms: %.1f\n", figures.milliseconds("rcloneCopy").value_or(0));
    std::printf("first_upload_vs_rclone_copy_ratio: %.2f\n",
                figures.ratio("brivalenFirstUpload", "rcloneCopy"));
    benchmark::Shutdown();
    return 0;
}
